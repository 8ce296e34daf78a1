// The floating draw button "悬浮点名" (our addition): a small round button over every window,
// a full-screen slideshow included, that never takes the keyboard focus, so a presentation
// clicker keeps driving the slides. A click asks for a draw, a drag moves it (its place is
// stored when the drag ends), a right click offers its menu.
#pragma once

#include <QPoint>
#include <QWidget>

class QMenu;

class FloatingButton final : public QWidget {
    Q_OBJECT

public:
    // Its diameter in the program's own units: drawn at the screen's scale like every control.
    static constexpr int kSize = 64;

    explicit FloatingButton(QWidget *owner);

    // At the stored place, or its default place when that is unusable or off every screen;
    // from then on brought back onto a screen whenever the screens change.
    void showAtStoredPlace();

    QMenu &menu() const { return *m_menu; }

signals:
    // A click (a press and release without a drag).
    void drawRequested();
    // The menu's entries: "换一个班级", "打开主窗口", "隐藏悬浮按钮".
    void otherClassRequested();
    void mainWindowRequested();
    void hideRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void keepOnScreen();
    void raiseAboveOthers();

    QMenu *m_menu;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressAt;       // where the press was, on the screen
    QPoint m_cornerAtPress; // the window's corner then
    bool m_watching = false;
};
