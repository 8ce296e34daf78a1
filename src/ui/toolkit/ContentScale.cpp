/*
 * Scales a window's whole content by one factor. Controls are placed, styled and given column
 * widths in design units, and those values are kept as dynamic properties on each control.
 * ContentScale watches the window's resize events and works out the factor and a centring offset.
 * It stores both as properties on the window and rebuilds every kept geometry, style sheet and
 * column width from them. The content_scale functions read the same window properties, so a
 * control placed before or after a resize lands at the same spot.
 */
#include "ui/toolkit/ContentScale.h"

#include <QApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// What each control keeps in window units, and what the window keeps of its scale.
constexpr const char *kPlace = "talvenorDesignPlace";
constexpr const char *kStyleSheet = "talvenorDesignStyleSheet";
constexpr const char *kColumnWidths = "talvenorDesignColumnWidths";
// Set only by ContentScale::apply; until then FactorOf reads 1.0 and the offset reads (0, 0).
constexpr const char *kFactor = "talvenorContentFactor";
constexpr const char *kOffset = "talvenorContentOffset";

// Far enough apart that a window dragged to almost nothing or across a wall of screens still
// gets fonts Qt can draw.
constexpr double kSmallestFactor = 0.05;
constexpr double kLargestFactor = 8.0;

double FactorOf(const QWidget &window) {
    bool ok = false;
    const double factor = window.property(kFactor).toDouble(&ok);
    // An unset property fails the conversion, so a window never scaled counts as being at its
    // design size.
    return ok ? factor : 1.0;
}

int Scaled(int length, double factor) {
    // Rounded to the nearest pixel: 15 at factor 1.5 is 22.5, which lround makes 23.
    return static_cast<int>(std::lround(length * factor));
}

QRect ToPixels(const QWidget &control, const QRect &place) {
    const QWidget *window = control.window();
    const double factor = FactorOf(*window);
    // Only direct children of the window carry the centring offset; a nested control is placed
    // relative to its parent, which already carries it.
    const QPoint offset =
        control.parentWidget() == window ? window->property(kOffset).toPoint() : QPoint();
    // Both edges are scaled, so controls that meet in the table still meet.
    const int left = Scaled(place.left(), factor);
    const int top = Scaled(place.top(), factor);
    // Left 1 and width 1 at factor 1.5 give left lround(1.5)=2 and right lround(3)=3, so width 1,
    // and a neighbour starting at 2 also begins at 3. Scaling the width alone would give 2 and
    // overlap it.
    return {left + offset.x(), top + offset.y(),
            Scaled(place.left() + place.width(), factor) - left,
            Scaled(place.top() + place.height(), factor) - top};
}

QString ScaledStyleSheet(const QString &sheet, double factor) {
    // Only whole numbers directly followed by "px" are rescaled; everything between matches is
    // copied unchanged.
    static const QRegularExpression length(QStringLiteral("(\\d+)px"));
    QString scaled;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &match : length.globalMatch(sheet)) {
        const int pixels = match.captured(1).toInt();
        // A line or a letter never vanishes altogether.
        const int at = pixels == 0 ? 0 : std::max(1, Scaled(pixels, factor));
        scaled += sheet.mid(done, match.capturedStart() - done) + QStringLiteral("%1px").arg(at);
        done = match.capturedEnd();
    }
    return scaled + sheet.mid(done);
}

// The largest factor at which content of `design` size fits in `size`.
double FactorFor(QSize design, QSize size) {
    // Design 800x600 in a 1600x900 window gives 2 and 1.5; the smaller, 1.5, keeps all the content
    // inside.
    const double factor = std::min(static_cast<double>(size.width()) / design.width(),
                                   static_cast<double>(size.height()) / design.height());
    return std::clamp(factor, kSmallestFactor, kLargestFactor);
}

void ApplyColumnWidths(QWidget &control, double factor) {
    auto *view = qobject_cast<QTreeView *>(&control);
    const QVariantList widths = control.property(kColumnWidths).toList();
    // A control that is not a tree view makes view null and ends the loop at once, so apply() can
    // pass every child here.
    for (int column = 0; view && column < widths.size(); ++column) {
        view->setColumnWidth(column, Scaled(widths[column].toInt(), factor));
    }
}

} // namespace

namespace content_scale {

void Place(QWidget &control, const QRect &place) {
    control.setProperty(kPlace, place);
    control.setGeometry(ToPixels(control, place));
}

QPoint Position(const QWidget &control) {
    const QVariant place = control.property(kPlace);
    // The kept place is used only while the control still stands where it put it; after a move in
    // pixels, the pixel position wins.
    if (place.isValid() && ToPixels(control, place.toRect()).topLeft() == control.pos()) {
        return place.toRect().topLeft();
    }
    // Moved in pixels since it was placed (or never placed): where that is in window units.
    const QWidget *window = control.window();
    const double factor = FactorOf(*window);
    const QPoint pixels = control.parentWidget() == window
                              ? control.pos() - window->property(kOffset).toPoint()
                              : control.pos();
    // Dividing by the factor inverts Scaled: pixel x 150 at factor 1.5 is 100 in window units.
    return {static_cast<int>(std::lround(pixels.x() / factor)),
            static_cast<int>(std::lround(pixels.y() / factor))};
}

void MoveTo(QWidget &control, int left, int top) {
    const QVariant kept = control.property(kPlace);
    // A control never placed takes its current pixel size as its size in window units.
    QRect place = kept.isValid() ? kept.toRect() : QRect(Position(control), control.size());
    place.moveTo(left, top);
    Place(control, place);
}

void SetStyleSheet(QWidget &control, const QString &sheet) {
    // The unscaled sheet is kept, so each later resize rescales the original instead of an already
    // rounded sheet.
    control.setProperty(kStyleSheet, sheet);
    control.setStyleSheet(ScaledStyleSheet(sheet, FactorOf(*control.window())));
}

void SetColumnWidths(QTreeView &view, const QList<int> &widths) {
    QVariantList kept;
    for (int width : widths) {
        kept.append(width);
    }
    // Kept in window units for apply() to rescale on every resize.
    view.setProperty(kColumnWidths, kept);
    ApplyColumnWidths(view, FactorOf(*view.window()));
}

} // namespace content_scale

ContentScale::ContentScale(QWidget &window, QSize design)
    : QObject(&window), m_window(window), m_design(design) {
    // From now on, resize events of the window reach eventFilter.
    window.installEventFilter(this);
    // At design size nothing needs doing: factor 1 and offset (0, 0) are what the unset properties
    // already read.
    if (window.size() != design) {
        apply();
    }
}

bool ContentScale::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &m_window && event->type() == QEvent::Resize) {
        apply();
    }
    // The event is never consumed, so the window still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void ContentScale::apply() {
    const double factor = FactorFor(m_design, m_window.size());
    // The space the limiting side leaves over is split evenly on both sides: design 800x600 in a
    // 1600x900 window at factor 1.5 gives content of 1200x900 and offset (200, 0).
    const QPoint offset(std::max(0, (m_window.width() - Scaled(m_design.width(), factor)) / 2),
                        std::max(0, (m_window.height() - Scaled(m_design.height(), factor)) / 2));
    // When the factor and offset are unchanged every control is already right, so such a resize
    // does no work.
    if (factor == FactorOf(m_window) && offset == m_window.property(kOffset).toPoint()) {
        return;
    }
    m_window.setProperty(kFactor, factor);
    m_window.setProperty(kOffset, offset);

    if (factor == 1.0) {
        // An empty QFont resolves nothing, so the window takes the inherited font again.
        m_window.setFont(QFont());
    } else {
        // Scaled from the application's font for this window, not from the window's current font,
        // so repeated resizes do not compound.
        QFont font = QApplication::font(&m_window);
        if (font.pointSizeF() > 0) {
            font.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
        } else {
            // A font set in pixels has no point size (pointSizeF is -1), so its pixel size is
            // scaled instead.
            font.setPixelSize(std::max(1, Scaled(font.pixelSize(), factor)));
        }
        m_window.setFont(font);
    }
    // findChildren is recursive, so nested controls are redone too; each child's own kept
    // properties decide what is reapplied.
    for (QWidget *control : m_window.findChildren<QWidget *>()) {
        const QVariant place = control->property(kPlace);
        if (place.isValid()) {
            control->setGeometry(ToPixels(*control, place.toRect()));
        }
        const QVariant sheet = control->property(kStyleSheet);
        if (sheet.isValid()) {
            control->setStyleSheet(ScaledStyleSheet(sheet.toString(), factor));
        }
        ApplyColumnWidths(*control, factor);
    }
}
