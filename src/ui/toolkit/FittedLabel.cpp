#include "ui/toolkit/FittedLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

// Below this share of the box's height a line of text is too small to read across a
// classroom, and two lines of larger text do better.
constexpr double kLegibleShare = 0.45;
constexpr int kSmallestLegible = 12;

QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(std::max(pixels, 1));
    return font;
}

bool Fits(const QFont &font, const QString &text, const QSize &box, int lines) {
    const QFontMetrics metrics(font);
    if (lines == 1) {
        return metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
    }
    const QRect needed = metrics.boundingRect(QRect(QPoint(0, 0), box),
                                              Qt::AlignCenter | Qt::TextWrapAnywhere, text);
    return needed.width() <= box.width() && needed.height() <= box.height() &&
           needed.height() <= metrics.lineSpacing() * lines + metrics.descent();
}

// The largest pixel size in 1..box height at which the text fits on `lines` lines.
int LargestFitting(const QFont &font, const QString &text, const QSize &box, int lines) {
    int low = 1;
    int high = std::max(box.height(), 1);
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (Fits(WithPixelSize(font, middle), text, box, lines)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

} // namespace

FittedLabel::FittedLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText); // a student's name, never markup
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

FittedLabel::Fit FittedLabel::FitText(const QFont &font, const QString &text, const QSize &box) {
    if (text.isEmpty() || box.isEmpty()) {
        return {font.pixelSize(), 1};
    }
    const int oneLine = LargestFitting(font, text, box, 1);
    const int legible = std::max(kSmallestLegible, static_cast<int>(box.height() * kLegibleShare));
    if (oneLine >= legible || text.size() < 2) {
        return {oneLine, 1};
    }
    const int twoLines = LargestFitting(font, text, box, 2);
    return twoLines > oneLine ? Fit{twoLines, 2} : Fit{oneLine, 1};
}

FittedLabel::Fit FittedLabel::currentFit() const {
    return FitText(font(), text(), contentsRect().size());
}

QFont FittedLabel::fittedFont() const {
    return WithPixelSize(font(), currentFit().pixelSize);
}

int FittedLabel::fittedLines() const {
    return currentFit().lines;
}

QSize FittedLabel::sizeHint() const {
    return {0, QFontMetrics(font()).height()};
}

QSize FittedLabel::minimumSizeHint() const {
    return {0, 0};
}

void FittedLabel::paintEvent(QPaintEvent *) {
    const Fit fit = currentFit();
    QPainter painter(this);
    painter.setFont(WithPixelSize(font(), fit.pixelSize));
    const int flags = alignment() | (fit.lines > 1 ? Qt::TextWrapAnywhere : 0);
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(),
                          foregroundRole());
}
