#include "ui/toolkit/FittedLabel.h"

#include "ui/toolkit/BoldText.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <limits>

namespace {

// Below this share of the box's height a line of text is too small to read across a
// classroom, and two lines of larger text do better.
constexpr double kLegibleShare = 0.45;
constexpr int kSmallestLegible = 12;
// Between the names of a draw of several students.
constexpr QChar kListSeparator(0x3001);
// A name is never drawn smaller than this share of its box's height (two lines take at most
// about 0.4 of it), nor than the size at which twenty ideographs, the longest names class
// lists hold, fit the box's width on two lines (with room to spare for a break that is not
// in the middle): what does not fit then is shortened instead of shrunk to a few pixels.
constexpr double kFloorShare = 0.3;
constexpr int kFloorCharactersPerLine = 12;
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
        // Between the words of a name, and after each name of a list ("张三、李四").
        return at.isSpace() || before.isSpace() || before == dot || before == kListSeparator;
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

// The longest start of `text` (never half a surrogate pair) at most `width` wide.
qsizetype LongestStart(const QFontMetrics &metrics, const QString &text, int width) {
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    if (low > 0 && low < text.size() && text.at(low).isLowSurrogate()) {
        --low;
    }
    return low;
}

// `text` at `font`'s size in `box`, on as many lines (one or two) as the box's height
// takes, the last line ending in "…" where the rest does not fit.
FittedLabel::Fit Shortened(const QFont &font, const QString &text, const QSize &box) {
    const QFontMetrics metrics(font);
    const int width = box.width();
    if (metrics.lineSpacing() + metrics.height() > box.height()) {
        const QString line = metrics.elidedText(text, Qt::ElideRight, width);
        return {font.pixelSize(), {line, QString()}, line != text};
    }
    const qsizetype firstLength = std::max<qsizetype>(1, LongestStart(metrics, text, width));
    const QString first = text.left(firstLength).trimmed();
    const QString rest = text.mid(firstLength).trimmed();
    if (rest.isEmpty()) {
        return {font.pixelSize(), {first, QString()}, false};
    }
    const QString second = metrics.elidedText(rest, Qt::ElideRight, width);
    return {font.pixelSize(), {first, second}, second != rest};
}

} // namespace

int FittedLabel::LegibleFloor(const QSize &box) {
    return std::max(kSmallestLegible, std::min(static_cast<int>(box.height() * kFloorShare),
                                               box.width() / kFloorCharactersPerLine));
}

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
    const Fit best =
        twoLinesSize > oneLineSize ? Fit{twoLinesSize, twoLines} : Fit{oneLineSize, oneLine};
    // Not below the floor, nor taller than one line the box has room for. A list of names
    // shortened would lose a student: it stays whole down to the smallest legible size.
    const bool list = text.contains(kListSeparator);
    const int floor =
        std::min(list ? kSmallestLegible : LegibleFloor(box),
                 LargestFitting(font, {QStringLiteral("M"), QString()},
                                QSize(std::numeric_limits<int>::max() / 4, box.height())));
    if (best.pixelSize >= floor) {
        return best;
    }
    return Shortened(WithPixelSize(font, floor), text, box);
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

bool FittedLabel::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // Only a shortened name has more to show.
        if (currentFit().shortened) {
            // A name is shown as it was written: escaped, so markup in a roster line stays
            // text, and as a paragraph, so a long name wraps instead of running off screen.
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                               QStringLiteral("<p>%1</p>").arg(text().toHtmlEscaped()), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QLabel::event(event);
}

void FittedLabel::paintEvent(QPaintEvent *) {
    const Fit fit = currentFit();
    QPainter painter(this);
    const QFont fitted = WithPixelSize(font(), fit.pixelSize);
    const QRect box = contentsRect();
    const QColor colour =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole());
    if (fit.lines.second.isEmpty()) {
        DrawTextLine(painter, fitted, fit.lines.first, box, alignment(), colour);
        return;
    }
    // Two lines, each centred, together centred in the box.
    const QFontMetrics metrics(fitted);
    const int height = metrics.lineSpacing() + metrics.height();
    const QRect first(box.left(), box.top() + (box.height() - height) / 2, box.width(),
                      metrics.height());
    const Qt::Alignment horizontal = (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    DrawTextLine(painter, fitted, fit.lines.first, first, horizontal, colour);
    DrawTextLine(painter, fitted, fit.lines.second, first.translated(0, metrics.lineSpacing()),
                 horizontal, colour);
}
