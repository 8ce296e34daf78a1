// The floating button's draw shown as a large card over the centre of the button's screen (our
// addition): the name, the seat and the draw's message, copied from the draw page's labels
// while it is shown, so it follows the animation. Like the button it never takes the focus from
// the window in front (a slideshow): a click or a key closes it, or it closes by itself a few
// seconds after the result.
#pragma once

#include "ui/ResultLabels.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;

class DrawCard final : public QWidget {
    Q_OBJECT

public:
    using Source = ResultLabels;
    // How long the result stays once the draw has stopped.
    static constexpr int kResultMilliseconds = 6000;

    // `drawing` says whether the draw's animation still runs.
    DrawCard(Source source, std::function<bool()> drawing, QWidget *owner);

    // Over the centre of the screen `near` is on (the primary one without it).
    void present(const QWidget *near);
    // Gone, and the keyboard released.
    void dismiss();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow();

    Source m_source;
    std::function<bool()> m_drawing;
    QLabel *m_name;
    QLabel *m_seat;
    QLabel *m_message;
    QTimer m_follow;
    QTimer m_closing;
};
