// Keeping a top-level window whole on its screen.
#pragma once

#include <functional>

class QScreen;
class QWidget;

// Moves the window, frame included, into its screen's free area when it would stand partly
// outside (a panel in the way), first making it as large as fits when it is larger than that
// area (a small screen), keeping its shape; a window that fits stays where it is. Called
// before the window is shown, with a frame of the usual size. Says whether it placed the
// window.
bool KeepOnScreen(QWidget &window);

// Once the window manager has framed the shown window, places it again by its real frame
// (thinner than the usual size, say): the largest size of its shape whose frame fits the
// free area, centred there. Once; a window without a frame is left as it is.
void CorrectByRealFrame(QWidget &window);

// Calls `changed` with the window's screen whenever that screen's size or free area changes
// (a projector switched to another resolution, a panel added) or the window goes to another
// screen (Qt hands a window whose screen is unplugged to the primary one). Lives as long as the
// window; called once the window is shown.
void WatchScreen(QWidget &window, std::function<void(QScreen *)> changed);

// From now on, when the window's screen shrinks or a panel takes room (a projector switched to
// a lower resolution) and the window would stand partly outside, places it by its frame as
// above: as large as fits, centred. A maximised or full-screen window is the window
// manager's to fit. Called once the window is shown.
void FollowScreen(QWidget &window);
