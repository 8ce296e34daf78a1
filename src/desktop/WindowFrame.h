// Where the window manager has really put a top-level window, read from the X server: the
// window's own area, the frame around it and the work area, all in screen pixels. Qt's own
// idea of a framed window's place can differ from the server's (a window manager that puts
// the frame's corner where Qt asked for the window's own), so keeping the window on screen
// asks the server.
#pragma once

#include <QMargins>
#include <QRect>
#include <optional>

namespace platform {

struct WindowFrame {
    QRect own;      // the window's own area, in root coordinates
    QMargins frame; // title bar and borders (_NET_FRAME_EXTENTS)
    QRect workArea; // _NET_WORKAREA of the first desktop, else the whole screen
};

// Nothing where X is not used, the window is unknown, or no window manager frames it.
std::optional<WindowFrame> ReadWindowFrame(unsigned long window);

} // namespace platform
