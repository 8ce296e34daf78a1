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
    // The frame is drawn at the screen's own pixels, whatever scale the program is drawn at.
    const int side = static_cast<int>(std::ceil(kFramePixels / screen->devicePixelRatio()));
    const int title = static_cast<int>(std::ceil(kTitlePixels / screen->devicePixelRatio()));
    const QMargins frame(side, title, side, side);
    const QRect free = screen->availableGeometry();
    if (free.contains(window.geometry().marginsAdded(frame))) {
        return;
    }
    // Too large for the screen: the largest size of the same shape that fits with its frame.
    const QSize room = free.size().shrunkBy(frame);
    if (window.width() > room.width() || window.height() > room.height()) {
        window.resize(window.size().scaled(room, Qt::KeepAspectRatio));
    }
    // Centred, frame included: a top-level window is moved by its frame's corner, so the
    // frame counts once.
    const QSize outer = window.size().grownBy(frame);
    window.move(free.left() + std::max(0, (free.width() - outer.width()) / 2),
                free.top() + std::max(0, (free.height() - outer.height()) / 2));
}
