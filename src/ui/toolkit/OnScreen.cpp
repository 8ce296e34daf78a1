#include "ui/toolkit/OnScreen.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// A frame the window manager has not drawn yet, in screen pixels: a title bar and borders.
constexpr double kFramePixels = 8;
constexpr double kTitlePixels = 32;

} // namespace

void KeepOnScreen(QWidget &window) {
    const QScreen *screen = window.screen();
    if (!screen) {
        return;
    }
    const QRect free = screen->availableGeometry();
    // The frame is drawn at the screen's own pixels, whatever scale the program is drawn at.
    const int frameWidth = static_cast<int>(std::ceil(kFramePixels / screen->devicePixelRatio()));
    const int frameHeight = static_cast<int>(std::ceil(kTitlePixels / screen->devicePixelRatio()));
    const QRect framed =
        window.geometry().adjusted(-frameWidth, -frameHeight, frameWidth, frameWidth);
    if (free.contains(framed)) {
        return;
    }
    // Too large for the screen: the largest size of the same shape that fits with its frame.
    const QSize room(free.width() - 2 * frameWidth, free.height() - frameHeight - frameWidth);
    if (window.width() > room.width() || window.height() > room.height()) {
        window.resize(window.size().scaled(room, Qt::KeepAspectRatio));
    }
    const int left = free.left() + std::max(frameWidth, (free.width() - window.width()) / 2);
    const int top = free.top() + std::max(frameHeight, (free.height() - window.height()) / 2);
    window.move(left, top);
}
