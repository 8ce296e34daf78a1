#include "ui/FloatingButton.h"

#include "core/Folders.h"
#include "core/Settings.h"
#include "desktop/StackingWatch.h"
#include "ui/FloatingPlace.h"
#include "ui/toolkit/OnScreen.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// Seen through until the pointer is on it, so it hides little of the slide beneath (where a
// compositing window manager draws window opacity).
constexpr double kRestingOpacity = 0.6;

QList<QRect> ScreenAreas() {
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens()) {
        areas << screen->geometry();
    }
    return areas;
}

QRect HomeArea() {
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect(0, 0, 800, 600);
}

} // namespace

FloatingButton::FloatingButton(QWidget *owner)
    // Outside the window manager's stacking: window managers put a focused full-screen window
    // above the windows that ask to stay on top (openbox does: measured), while a window they do
    // not manage stays above the ones openbox restacks. Such a window is never given the focus
    // either.
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus),
      m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("悬浮点名"));
    setWindowTitle(QStringLiteral("悬浮点名"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kSize, kSize);
    // Round without a compositor too: the window's own shape.
    setMask(QRegion(rect(), QRegion::Ellipse));
    setWindowOpacity(kRestingOpacity);
    setToolTip(QStringLiteral("点名；拖动可以移开，右键有更多选项"));
    setCursor(Qt::PointingHandCursor);

    m_menu->setObjectName(QStringLiteral("悬浮菜单"));
    connect(m_menu->addAction(QStringLiteral("换一个班级")), &QAction::triggered, this,
            &FloatingButton::otherClassRequested);
    connect(m_menu->addAction(QStringLiteral("打开主窗口")), &QAction::triggered, this,
            &FloatingButton::mainWindowRequested);
    connect(m_menu->addAction(QStringLiteral("隐藏悬浮按钮")), &QAction::triggered, this,
            &FloatingButton::hideRequested);
}

void FloatingButton::showAtStoredPlace() {
    const QString stored = ReadSetting(SettingsFilePath(), kFloatingPlaceKey.section,
                                       kFloatingPlaceKey.key, QString());
    move(KeepFloatingPlace(ParseFloatingPlace(stored), size(), ScreenAreas(), HomeArea()));
    show();
    raiseAboveOthers();
    if (!m_watching && windowHandle()) {
        m_watching = true;
        WatchScreen(*this, [this](QScreen *) { keepOnScreen(); });
        connect(qApp, &QGuiApplication::screenRemoved, this, [this] { keepOnScreen(); });
        connect(qApp, &QGuiApplication::screenAdded, this, [this] { keepOnScreen(); });
        // Whatever another window's raise or activation lifted above it, it passes again.
        connect(new StackingWatch(this), &StackingWatch::changed, this,
                &FloatingButton::raiseAboveOthers);
    }
}

// A screen unplugged or made smaller leaves nothing of the button out of reach; the stored
// place stays the teacher's, for the screen it was chosen on.
void FloatingButton::keepOnScreen() {
    move(KeepFloatingPlace(pos(), size(), ScreenAreas(), HomeArea()));
    raiseAboveOthers();
}

void FloatingButton::raiseAboveOthers() {
    if (isVisible()) {
        raise();
    }
}

void FloatingButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const QColor fill = m_pressed   ? QColor(0x12, 0x2f, 0x6b)
                        : m_hovered ? QColor(0x24, 0x56, 0xb8)
                                    : QColor(0x1a, 0x3f, 0x8a);
    painter.setPen(QPen(QColor(0xff, 0xff, 0xff), 3));
    painter.setBrush(fill);
    painter.drawEllipse(disc);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(kSize * 5 / 16);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("点名"));
}

void FloatingButton::enterEvent(QEnterEvent *event) {
    m_hovered = true;
    setWindowOpacity(1.0);
    update();
    QWidget::enterEvent(event);
}

void FloatingButton::leaveEvent(QEvent *event) {
    m_hovered = false;
    setWindowOpacity(kRestingOpacity);
    update();
    QWidget::leaveEvent(event);
}

void FloatingButton::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_pressAt = event->globalPosition().toPoint();
    m_cornerAtPress = pos();
    update();
}

void FloatingButton::mouseMoveEvent(QMouseEvent *event) {
    if (!m_pressed) {
        return;
    }
    const QPoint moved = event->globalPosition().toPoint() - m_pressAt;
    // A hand that shakes a little while clicking still clicks.
    if (!m_dragging && moved.manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    m_dragging = true;
    move(m_cornerAtPress + moved);
}

void FloatingButton::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    update();
    if (!m_dragging) {
        emit drawRequested();
        return;
    }
    m_dragging = false;
    // Dropped half off a screen, it comes back whole before its place is kept.
    keepOnScreen();
    // A place that cannot be stored is logged; the button stays where the teacher put it.
    WriteSetting(SettingsFilePath(), kFloatingPlaceKey.section, kFloatingPlaceKey.key,
                 FloatingPlaceText(pos()));
}

void FloatingButton::contextMenuEvent(QContextMenuEvent *event) {
    m_menu->popup(event->globalPos());
    event->accept();
}
