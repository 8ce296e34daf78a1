// The draw's result as the draw page shows it, copied into the larger views of it: the
// full-screen view and the floating button's card.
#pragma once

class QLabel;
class QWidget;

// The draw page's three result labels, the views' source.
struct ResultLabels {
    QLabel &name;
    QLabel &seat;
    QLabel &message;
};

// A label of a larger view, centred, in `colour` ("#rrggbb"), fitted to its width: a long
// text never makes the view wider than its screen.
QLabel *CentredResultLabel(QWidget *parent, const char *name, const char *colour);

// Lays the three labels out on `view`, one under the other in its middle.
void StackResultLabels(QWidget &view, QLabel &name, QLabel &seat, QLabel &message);

// Sets the label's font to `pixels` (at least 1), bold or not.
void SetPixelSize(QLabel &label, int pixels, bool bold);
