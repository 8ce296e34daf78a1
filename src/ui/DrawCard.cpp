#include "ui/DrawCard.h"

#include "desktop/StackingWatch.h"
#include "ui/ResultLabels.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScreen>

namespace {

// As often as the full-screen view copies: each flip of the animation shows at once.
constexpr int kFollowMilliseconds = 30;

} // namespace

DrawCard::DrawCard(Source source, std::function<bool()> drawing, QWidget *owner)
    // Unmanaged like the floating button, for the same reasons: above a full-screen slideshow,
    // and never focused.
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus),
      m_source(source), m_drawing(std::move(drawing)),
      m_name(CentredResultLabel(this, "卡片姓名", "#1a3f8a")),
      m_seat(CentredResultLabel(this, "卡片座号", "#1a3f8a")),
      m_message(CentredResultLabel(this, "卡片提示", "#d0421b")) {
    setObjectName(QStringLiteral("点名卡片"));
    setWindowTitle(QStringLiteral("点名卡片"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    StackResultLabels(*this, *m_name, *m_seat, *m_message);
    m_follow.setInterval(kFollowMilliseconds);
    connect(&m_follow, &QTimer::timeout, this, &DrawCard::follow);
    m_closing.setSingleShot(true);
    m_closing.setInterval(kResultMilliseconds);
    connect(&m_closing, &QTimer::timeout, this, &DrawCard::dismiss);
    // Lifted above by another window while shown, it passes it again, as the button does.
    connect(new StackingWatch(this), &StackingWatch::changed, this, [this] {
        if (isVisible()) {
            raise();
        }
    });
}

void DrawCard::present(const QWidget *near) {
    QScreen *screen = near ? near->screen() : nullptr;
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen) {
        // Large enough to read from the back of the room, small enough to leave the slide's
        // edges in view.
        const QRect area = screen->geometry();
        const QSize size(area.width() * 3 / 5, area.height() * 9 / 20);
        setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    }
    m_closing.stop();
    follow();
    m_follow.start();
    show();
    raise();
    // Keys come here while the card is shown (a clicker's key closes it) without moving the
    // focus: the slideshow keeps it, and gets the keys again once the card is gone.
    grabKeyboard();
}

void DrawCard::dismiss() {
    m_follow.stop();
    m_closing.stop();
    releaseKeyboard();
    hide();
}

void DrawCard::follow() {
    m_name->setText(m_source.name.text());
    m_seat->setText(m_source.seat.text());
    m_message->setText(m_source.message.text());
    if (!m_drawing() && !m_closing.isActive()) {
        m_follow.stop();
        m_closing.start();
    }
}

void DrawCard::keyPressEvent(QKeyEvent *event) {
    dismiss();
    event->accept();
}

void DrawCard::mousePressEvent(QMouseEvent *event) {
    dismiss();
    event->accept();
}

void DrawCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor(0x1a, 0x3f, 0x8a), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
}

void DrawCard::resizeEvent(QResizeEvent *event) {
    // The name a third of the card's height, the seat half that, the message a fifth.
    const int unit = height() / 3;
    SetPixelSize(*m_name, unit, true);
    SetPixelSize(*m_seat, unit / 2, false);
    SetPixelSize(*m_message, unit * 3 / 5, true);
    // The longest text stays clear of the border.
    const int margin = width() / 20;
    layout()->setContentsMargins(margin, margin / 2, margin, margin / 2);
    QWidget::resizeEvent(event);
}
