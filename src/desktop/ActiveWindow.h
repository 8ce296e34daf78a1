// The window that has the desktop's keyboard focus, whichever program it belongs to, and giving
// the focus back to it: a dialog the floating draw button had to open (the class picker) hands
// the focus back to the slideshow it took it from. Where the window system tells nothing
// (Wayland, the offscreen platform) no window is known and none is activated.
#pragma once

#include <cstdint>

using DesktopWindow = std::uintptr_t;

// 0 when none is known.
DesktopWindow ActiveDesktopWindow();

// Asks the window manager to activate (focus and raise) `window`, as a pager or a task bar
// would; nothing for 0.
void ActivateDesktopWindow(DesktopWindow window);
