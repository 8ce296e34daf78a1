#include "ui/toolkit/FittedLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

// Below this share of the box's height a line of text is too small to read across a
// classroom, and two lines of larger text do better.
constexpr double kLegibleShare = 0.45;
constexpr int kSmallestLegible = 12;
// Measured at this size, the widths of the two lines are in proportion at every size.
constexpr int kMeasuringPixels = 100;

QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(std::max(pixels, 1));
    return font;
}

bool IsIdeograph(QChar c) {
    return c.script() == QChar::Script_Han || c.isPunct();
}

// Where a name may be broken, best first: at a space or a "·" (between the parts of a
// name), then between ideographs, then inside a word of letters.
enum class BreakKind { BetweenParts, BetweenIdeographs, InsideAWord };

bool MayBreakBefore(const QString &text, qsizetype i, BreakKind kind) {
    const QChar before = text.at(i - 1);
    const QChar at = text.at(i);
    if (at.isLowSurrogate()) {
        return false;
    }
    const QChar dot(0x00B7);
    switch (kind) {
    case BreakKind::BetweenParts:
        return at.isSpace() || before.isSpace() || before == dot;
    case BreakKind::BetweenIdeographs:
        return IsIdeograph(before) || IsIdeograph(at) || before.isHighSurrogate();
    case BreakKind::InsideAWord:
        return true;
    }
    return false;
}

// The two lines of `text` broken at the best kind of place it has, where the longer of
// them is shortest.
FittedLabel::Lines BalancedLines(const QFont &font, const QString &text) {
    const QFontMetrics metrics(WithPixelSize(font, kMeasuringPixels));
    for (const BreakKind kind :
         {BreakKind::BetweenParts, BreakKind::BetweenIdeographs, BreakKind::InsideAWord}) {
        FittedLabel::Lines best;
        int bestWidth = 0;
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (!MayBreakBefore(text, i, kind)) {
                continue;
            }
            const QString first = text.left(i).trimmed();
            const QString second = text.mid(i).trimmed();
            if (first.isEmpty() || second.isEmpty()) {
                continue;
            }
            const int width =
                std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
            if (best.second.isEmpty() || width < bestWidth) {
                bestWidth = width;
                best = {first, second};
            }
        }
        if (!best.second.isEmpty()) {
            return best;
        }
    }
    return {text, QString()};
}

bool Fits(const QFont &font, const FittedLabel::Lines &lines, const QSize &box) {
    const QFontMetrics metrics(font);
    if (lines.second.isEmpty()) {
        return metrics.horizontalAdvance(lines.first) <= box.width() &&
               metrics.height() <= box.height();
    }
    return std::max(metrics.horizontalAdvance(lines.first),
                    metrics.horizontalAdvance(lines.second)) <= box.width() &&
           metrics.lineSpacing() + metrics.height() <= box.height();
}

// The largest pixel size in 1..box height at which the lines fit.
int LargestFitting(const QFont &font, const FittedLabel::Lines &lines, const QSize &box) {
    int low = 1;
    int high = std::max(box.height(), 1);
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (Fits(WithPixelSize(font, middle), lines, box)) {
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
        return {font.pixelSize(), {text, QString()}};
    }
    const Lines oneLine{text, QString()};
    const int oneLineSize = LargestFitting(font, oneLine, box);
    const int legible = std::max(kSmallestLegible, static_cast<int>(box.height() * kLegibleShare));
    if (oneLineSize >= legible) {
        return {oneLineSize, oneLine};
    }
    const Lines twoLines = BalancedLines(font, text);
    if (twoLines.second.isEmpty()) {
        return {oneLineSize, oneLine};
    }
    const int twoLinesSize = LargestFitting(font, twoLines, box);
    return twoLinesSize > oneLineSize ? Fit{twoLinesSize, twoLines} : Fit{oneLineSize, oneLine};
}

FittedLabel::Fit FittedLabel::currentFit() const {
    return FitText(font(), text(), contentsRect().size());
}

QFont FittedLabel::fittedFont() const {
    return WithPixelSize(font(), currentFit().pixelSize);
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
    const QFont fitted = WithPixelSize(font(), fit.pixelSize);
    painter.setFont(fitted);
    const QRect box = contentsRect();
    if (fit.lines.second.isEmpty()) {
        style()->drawItemText(&painter, box, alignment(), palette(), isEnabled(), fit.lines.first,
                              foregroundRole());
        return;
    }
    // Two lines, each centred, together centred in the box.
    const QFontMetrics metrics(fitted);
    const int height = metrics.lineSpacing() + metrics.height();
    const QRect first(box.left(), box.top() + (box.height() - height) / 2, box.width(),
                      metrics.height());
    const int horizontal = static_cast<int>(alignment() & Qt::AlignHorizontal_Mask);
    style()->drawItemText(&painter, first, horizontal | Qt::AlignTop, palette(), isEnabled(),
                          fit.lines.first, foregroundRole());
    style()->drawItemText(&painter, first.translated(0, metrics.lineSpacing()),
                          horizontal | Qt::AlignTop, palette(), isEnabled(), fit.lines.second,
                          foregroundRole());
}
