// Keeping a top-level window whole on its screen.
#pragma once

class QWidget;

// Moves the window, frame included, into its screen's free area when it would stand partly
// outside (a panel in the way), first making it as large as fits when it is larger than that
// area (a small screen), keeping its shape; a window that fits stays where it is. The frame
// is estimated before the window is shown, and the window manager's own frame, read from the
// X server, is checked again a moment after it has framed the window.
void KeepOnScreen(QWidget &window);
