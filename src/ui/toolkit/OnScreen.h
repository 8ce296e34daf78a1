// Keeping a top-level window whole on its screen.
#pragma once

class QWidget;

// Moves the window, frame included, into its screen's free area when it would stand partly
// outside (a small screen, a panel in the way); a window that fits stays where it is.
void KeepOnScreen(QWidget &window);
