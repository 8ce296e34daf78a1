// The current draw shown full screen in large type, for the back of a classroom (our
// addition): the name, the seat under it and the draw's message below, copied from the draw
// page's labels while the view is shown.
#pragma once

#include "ui/ResultLabels.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;

class PresentationView final : public QWidget {
    Q_OBJECT

public:
    using Source = ResultLabels;
    // `drawAgain` is what the clicker keys do (the draw page's "再点一次").
    PresentationView(Source source, std::function<void()> drawAgain, QWidget *owner);

    // Full screen on the screen `near` is on; while shown it follows that screen's size, and
    // goes to the primary screen when its own is unplugged.
    void present(QWidget *near);

    // Space, Enter, PageDown and Right draw again; Esc and F11 leave the view. Held keys
    // repeat nothing.
    static bool IsDrawAgainKey(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void copyTexts();
    // Full screen over `area`, while shown.
    void cover(const QRect &area);

    Source m_source;
    std::function<void()> m_drawAgain;
    QLabel *m_name;
    QLabel *m_seat;
    QLabel *m_message;
    QTimer m_follow;
    bool m_watchingScreen = false;
};
