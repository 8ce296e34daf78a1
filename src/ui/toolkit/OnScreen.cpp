#include "ui/toolkit/OnScreen.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// A frame the window manager has not drawn yet: a title bar and borders.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 32;

} // namespace

void KeepOnScreen(QWidget &window) {
    const QScreen *screen = window.screen();
    if (!screen) {
        return;
    }
    const QRect free = screen->availableGeometry();
    const QRect framed =
        window.geometry().adjusted(-kFrameWidth, -kFrameHeight, kFrameWidth, kFrameWidth);
    if (free.contains(framed)) {
        return;
    }
    const int left = free.left() + std::max(kFrameWidth, (free.width() - window.width()) / 2);
    const int top = free.top() + std::max(kFrameHeight, (free.height() - window.height()) / 2);
    window.move(left, top);
}
