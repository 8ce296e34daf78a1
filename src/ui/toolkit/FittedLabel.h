// A label for a student's name: the text is drawn whole and centred in the largest pixel
// size that fits the label's rectangle, on one line while that size stays legible, else on
// two. A name too long even for two lines at a legible size is drawn at that size, shortened
// with "…", and shown whole in the label's tool tip. A long name never grows the window it
// is in, and never leaves the label.
#pragma once

#include <QLabel>

class FittedLabel final : public QLabel {
    Q_OBJECT

public:
    explicit FittedLabel(QWidget *parent = nullptr);

    // The text on one line (second empty), or broken in two where the longer line is
    // shortest: at a space, after a "·" or between ideographs, inside a word only when the
    // name has no other place.
    struct Lines {
        QString first;
        QString second;
    };
    struct Fit {
        int pixelSize = 0;
        Lines lines;
        bool shortened = false; // the lines end in "…"
    };
    // The smallest pixel size a name is drawn in within `box`, when the box's height allows
    // one line of it.
    static int LegibleFloor(const QSize &box);
    // The size and the lines `text` takes in `box` with `font`'s family and weight.
    static Fit FitText(const QFont &font, const QString &text, const QSize &box);
    // The font the text is drawn in now (its pixel size fitted).
    QFont fittedFont() const;

    // Only the height of the label's own font: the text fits whatever width it is given.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Fit currentFit() const;
};
