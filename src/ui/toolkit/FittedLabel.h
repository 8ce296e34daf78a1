// A label for a student's name: the text is drawn whole and centred in the largest pixel
// size that fits the label's rectangle, on one line while that size stays legible, else on
// two. A long name never grows the window it is in, and never leaves the label.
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
    };
    // The size and the lines `text` takes in `box` with `font`'s family and weight.
    static Fit FitText(const QFont &font, const QString &text, const QSize &box);
    // The font the text is drawn in now (its pixel size fitted).
    QFont fittedFont() const;

    // Only the height of the label's own font: the text fits whatever width it is given.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Fit currentFit() const;
};
