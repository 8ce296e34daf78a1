#include "ui/toolkit/OnScreen.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// A frame the window manager has not drawn yet, in screen pixels: a title bar and borders.
constexpr double kFramePixels = 8;
constexpr double kTitlePixels = 32;
// A window manager frames a new window at once; one that has not after this long never will.
constexpr int kFrameWaitMilliseconds = 5000;

// The largest size of the window's shape whose frame fits `free`, centred there: a top-level
// window is moved by its frame's corner, so the frame counts once.
void PlaceInside(QWidget &window, const QRect &free, const QMargins &frame, bool grow) {
    const QSize room = free.size().shrunkBy(frame);
    if (grow || window.width() > room.width() || window.height() > room.height()) {
        window.resize(window.size().scaled(room, Qt::KeepAspectRatio));
    }
    const QSize outer = window.size().grownBy(frame);
    window.move(free.left() + std::max(0, (free.width() - outer.width()) / 2),
                free.top() + std::max(0, (free.height() - outer.height()) / 2));
}

// The frame around the window as the window manager drew it; none before it is framed.
QMargins FrameOf(const QWidget &window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Waits for the window's frame and places the window by it, then goes.
class FrameCorrection final : public QObject {
public:
    explicit FrameCorrection(QWidget &window) : QObject(&window), m_window(window) {
        window.installEventFilter(this);
        QTimer::singleShot(kFrameWaitMilliseconds, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (watched != &m_window || m_done ||
            (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Paint)) {
            return false;
        }
        const QMargins frame = FrameOf(m_window);
        const QScreen *screen = m_window.screen();
        if (frame.isNull() || !screen || !m_window.isVisible() ||
            (m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            return false;
        }
        m_done = true;
        // Drawn scaled, window pixels round to screen pixels: a pixel to spare on each side.
        const int spare = screen->devicePixelRatio() > 1 ? 1 : 0;
        const QRect free = screen->availableGeometry().adjusted(spare, spare, -spare, -spare);
        // Later: the window manager's own handling of this event comes first.
        QTimer::singleShot(0, this, [this, frame, free] {
            PlaceInside(m_window, free, frame, true);
            deleteLater();
        });
        return false;
    }

private:
    QWidget &m_window;
    bool m_done = false;
};

// Calls back with the window's screen whenever that screen's size or free area changes, or
// the window goes to another screen.
class ScreenWatch final : public QObject {
public:
    ScreenWatch(QWidget &window, std::function<void(QScreen *)> changed)
        : QObject(&window), m_changed(std::move(changed)) {
        follow(window.screen());
        if (QWindow *handle = window.windowHandle()) {
            connect(handle, &QWindow::screenChanged, this, [this](QScreen *to) {
                follow(to);
                m_changed(to);
            });
        }
    }

private:
    void follow(QScreen *screen) {
        disconnect(m_size);
        disconnect(m_free);
        if (screen) {
            const auto tell = [this, screen] { m_changed(screen); };
            m_size = connect(screen, &QScreen::geometryChanged, this, tell);
            m_free = connect(screen, &QScreen::availableGeometryChanged, this, tell);
        }
    }

    std::function<void(QScreen *)> m_changed;
    QMetaObject::Connection m_size;
    QMetaObject::Connection m_free;
};

} // namespace

void WatchScreen(QWidget &window, std::function<void(QScreen *)> changed) {
    new ScreenWatch(window, std::move(changed)); // a child of the window
}

void FollowScreen(QWidget &window) {
    WatchScreen(window, [&window](QScreen *screen) {
        const QMargins frame = FrameOf(window);
        if (!screen || !window.isVisible() ||
            (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) ||
            screen->availableGeometry().contains(window.geometry().marginsAdded(frame))) {
            return;
        }
        PlaceInside(window, screen->availableGeometry(), frame, false);
    });
}

void CorrectByRealFrame(QWidget &window) {
    new FrameCorrection(window); // a child of the window, gone once it has placed it
}

bool KeepOnScreen(QWidget &window) {
    const QScreen *screen = window.screen();
    if (!screen) {
        return false;
    }
    // The frame is drawn at the screen's own pixels, whatever scale the program is drawn at.
    const int side = static_cast<int>(std::ceil(kFramePixels / screen->devicePixelRatio()));
    const int title = static_cast<int>(std::ceil(kTitlePixels / screen->devicePixelRatio()));
    const QMargins frame(side, title, side, side);
    const QRect free = screen->availableGeometry();
    if (free.contains(window.geometry().marginsAdded(frame))) {
        return false;
    }
    // Too large for the screen: the largest size of the same shape that fits with its frame,
    // centred.
    PlaceInside(window, free, frame, false);
    return true;
}
