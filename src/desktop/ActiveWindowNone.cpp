#include "desktop/ActiveWindow.h"

// No window system this program can ask about other programs' windows.
DesktopWindow ActiveDesktopWindow() {
    return 0;
}

void ActivateDesktopWindow(DesktopWindow) {}
