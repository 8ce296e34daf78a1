#include "ui/PresentationView.h"

#include "ui/ResultLabels.h"
#include "ui/toolkit/OnScreen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace {

// Often enough that a flip of the animation shows at once, and nothing runs while hidden.
constexpr int kFollowMilliseconds = 30;

} // namespace

PresentationView::PresentationView(Source source, std::function<void()> drawAgain, QWidget *owner)
    : QWidget(owner, Qt::Window), m_source(source), m_drawAgain(std::move(drawAgain)),
      m_name(CentredResultLabel(this, "大字姓名", "#1a3f8a")),
      m_seat(CentredResultLabel(this, "大字座号", "#1a3f8a")),
      m_message(CentredResultLabel(this, "大字提示", "#d0421b")) {
    setObjectName(QStringLiteral("PresentationView"));
    setWindowTitle(QStringLiteral("随机点名-Talvenor"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    StackResultLabels(*this, *m_name, *m_seat, *m_message);
    m_follow.setInterval(kFollowMilliseconds);
    connect(&m_follow, &QTimer::timeout, this, &PresentationView::copyTexts);
}

bool PresentationView::IsDrawAgainKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_PageDown || key == Qt::Key_Right;
}

void PresentationView::present(QWidget *near) {
    if (QScreen *screen = near ? near->screen() : nullptr) {
        setGeometry(screen->geometry());
    }
    copyTexts();
    m_follow.start();
    showFullScreen();
    raise();
    activateWindow();
    setFocus();
    if (!m_watchingScreen && windowHandle()) { // the native window exists once shown
        m_watchingScreen = true;
        WatchScreen(*this, [this](QScreen *screen) {
            if (screen) {
                cover(screen->geometry());
            }
        });
    }
}

void PresentationView::cover(const QRect &area) {
    // Shown, the view is always full screen; a new geometry would end that state, so it is
    // asked for again.
    if (isVisible() && geometry() != area) {
        setGeometry(area);
        showFullScreen();
    }
}

void PresentationView::copyTexts() {
    m_name->setText(m_source.name.text());
    m_seat->setText(m_source.seat.text());
    m_message->setText(m_source.message.text());
}

void PresentationView::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_F11) {
        m_follow.stop();
        hide();
    } else if (IsDrawAgainKey(key)) {
        if (!event->isAutoRepeat()) {
            m_drawAgain();
        }
    } else {
        QWidget::keyPressEvent(event);
    }
}

void PresentationView::mouseDoubleClickEvent(QMouseEvent *event) {
    m_follow.stop();
    hide();
    event->accept();
}

void PresentationView::resizeEvent(QResizeEvent *event) {
    // The name a fifth of the screen's height, the seat half that, the message a third.
    const int unit = height() / 5;
    SetPixelSize(*m_name, unit, true);
    SetPixelSize(*m_seat, unit / 2, false);
    SetPixelSize(*m_message, unit / 3, true);
    QWidget::resizeEvent(event);
}
