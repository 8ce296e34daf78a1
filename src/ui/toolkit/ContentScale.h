// A window whose whole content grows and shrinks with it. Its controls are placed in the
// window's own units (its design size, at which every control stands exactly where its table
// says); the window's current size gives one factor for all of them, fonts, style-sheet
// lengths and column widths included, and the content stands centred in the window.
//
// Code that moves a control at run time (slides, the ticker, a random placement) works in the
// same units through Position and MoveTo, so it behaves the same at every size.
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QString;
class QTreeView;
class QWidget;

namespace content_scale {

// Places `control` at `place`, in its window's units.
void Place(QWidget &control, const QRect &place);

// Where `control` stands, in its window's units (for a control never placed: in pixels).
QPoint Position(const QWidget &control);

// Moves `control` to (left, top) in its window's units.
void MoveTo(QWidget &control, int left, int top);

// Sets `sheet` as the control's style sheet, its pixel lengths ("14px") in window units.
void SetStyleSheet(QWidget &control, const QString &sheet);

// Sets the widths of the view's columns, in window units.
void SetColumnWidths(QTreeView &view, const QList<int> &widths);

} // namespace content_scale

class ContentScale final : public QObject {
    Q_OBJECT

public:
    // Scales the content of `window`, designed at `design`, whenever the window is resized.
    ContentScale(QWidget &window, QSize design);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QWidget &m_window;
    const QSize m_design;
};
