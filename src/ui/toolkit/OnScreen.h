// Keeping a top-level window whole on its screen.
#pragma once

class QWidget;

// Moves the window, frame included, into its screen's free area when it would stand partly
// outside (a panel in the way), first making it as large as fits when it is larger than that
// area (a small screen), keeping its shape; a window that fits stays where it is. Called
// before the window is shown, with a frame of the usual size.
void KeepOnScreen(QWidget &window);
