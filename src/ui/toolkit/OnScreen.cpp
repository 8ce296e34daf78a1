#include "ui/toolkit/OnScreen.h"

#include "desktop/WindowFrame.h"

#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// A frame the window manager has not drawn yet, in screen pixels: a title bar and borders.
constexpr double kFramePixels = 8;
constexpr double kTitlePixels = 32;
// Long enough for a window manager to have framed a window it has just mapped.
constexpr int kFramedAfterMilliseconds = 400;

// Before the window is shown: its size and place for a frame of the usual size.
void PlaceForAnEstimatedFrame(QWidget &window) {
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
    const int left = free.left() + std::max(0, (free.width() - window.width()) / 2 - frameWidth);
    const int top =
        free.top() + std::max(0, (free.height() - window.height() - frameWidth) / 2 - frameHeight);
    window.move(left, top);
}

// Once the window manager has framed the window: moves it by what its frame, as the X server
// has it, stands outside the work area (making it smaller first when it cannot fit). The
// move is relative: a window manager that places the frame's corner where Qt asks for the
// window's own does the same to both positions, so the shift comes out right.
void KeepFrameInWorkArea(QWidget &window) {
    const std::optional<platform::WindowFrame> placed = platform::ReadWindowFrame(window.winId());
    if (!placed || !placed->workArea.isValid() || window.isMaximized() || window.isFullScreen()) {
        return;
    }
    const QRect framed = placed->own.marginsAdded(placed->frame);
    const QRect free = placed->workArea;
    if (free.contains(framed)) {
        return;
    }
    const double ratio = window.devicePixelRatioF();
    const QSize room = free.size().shrunkBy(placed->frame);
    QSize own = placed->own.size();
    if (own.width() > room.width() || own.height() > room.height()) {
        own = own.scaled(room, Qt::KeepAspectRatio);
        window.resize(QSizeF(own.width() / ratio, own.height() / ratio).toSize());
    }
    const QSize outer = own.grownBy(placed->frame);
    const QPoint corner(free.left() + std::max(0, (free.width() - outer.width()) / 2),
                        free.top() + std::max(0, (free.height() - outer.height()) / 2));
    const QPoint shift = corner - framed.topLeft();
    window.move(window.pos() + QPointF(shift.x() / ratio, shift.y() / ratio).toPoint());
}

} // namespace

void KeepOnScreen(QWidget &window) {
    PlaceForAnEstimatedFrame(window);
    QTimer::singleShot(kFramedAfterMilliseconds, &window, [&window] {
        if (window.isVisible()) {
            KeepFrameInWorkArea(window);
        }
    });
}
