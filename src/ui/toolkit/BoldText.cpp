#include "ui/toolkit/BoldText.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>

namespace {

// FreeType's own emboldening widens a glyph by a 24th of its size in every direction; grown
// sideways only, a glyph needs half as much again to look as bold.
constexpr double kSidewaysShare = 1.5 / 24;

// Qt draws glyphs from its cache, emboldened where the face has no bold, up to this size in
// device pixels (QT_MAX_CACHED_GLYPH_SIZE changes it); larger it fills their outlines.
int LargestCachedGlyph() {
    const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
    return set > 0 ? set : 64;
}

// Whether the glyphs of `run` come from a face that is not itself bold, at a size where Qt
// leaves them regular.
bool NeedsEmboldening(const QPainter &painter, const QFont &font, const QGlyphRun &run) {
    if (font.weight() < QFont::DemiBold) {
        return false;
    }
    const QRawFont raw = run.rawFont();
    const double devicePixels =
        raw.pixelSize() * std::sqrt(std::abs(painter.deviceTransform().determinant()));
    return devicePixels > LargestCachedGlyph() &&
           QFontDatabase::weight(raw.familyName(), raw.styleName()) < QFont::DemiBold;
}

// The run's glyphs as outlines of the face's regular shapes, at `origin`.
QPainterPath RegularOutlines(const QFont &font, const QGlyphRun &run, const QPointF &origin) {
    QFont regular = font;
    regular.setFamilies({run.rawFont().familyName()});
    regular.setWeight(QFont::Normal);
    const QRawFont shapes = QRawFont::fromFont(regular);
    QPainterPath outlines;
    outlines.setFillRule(Qt::WindingFill); // a Chinese glyph's strokes overlap
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        outlines.addPath(shapes.pathForGlyph(glyphs[i]).translated(origin + positions[i]));
    }
    return outlines;
}

} // namespace

void DrawTextLine(QPainter &painter, const QFont &font, const QString &text, const QRect &rect,
                  Qt::Alignment alignment, const QColor &colour) {
    QTextLayout layout(text, font, painter.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        return;
    }
    const QFontMetrics metrics(font, painter.device());
    const double width = line.naturalTextWidth();
    double x = rect.left();
    if (alignment & Qt::AlignHCenter) {
        x += (rect.width() - width) / 2;
    } else if (alignment & Qt::AlignRight) {
        x += rect.width() - width;
    }
    double y = rect.top();
    if (alignment & Qt::AlignVCenter) {
        y += (rect.height() - metrics.height()) / 2.0;
    } else if (alignment & Qt::AlignBottom) {
        y += rect.height() - metrics.height();
    }
    // The line's own ascent may differ from the font's when a fallback face is taller.
    const QPointF origin(x, y + metrics.ascent() - line.ascent());
    painter.save();
    painter.setPen(colour);
    for (const QGlyphRun &run : line.glyphRuns()) {
        if (!NeedsEmboldening(painter, font, run)) {
            painter.drawGlyphRun(origin, run);
            continue;
        }
        // Widened sideways only, as by overprinting: grown in every direction as FreeType
        // does, the strokes at this size close the narrow gaps between the horizontal
        // strokes of glyphs such as 曼 and 目, and the name no longer reads. Centred, so the
        // name stays where it was laid out.
        const double thickness = run.rawFont().pixelSize() * kSidewaysShare;
        const double devicePixel = 1 / std::sqrt(std::abs(painter.deviceTransform().determinant()));
        const QPainterPath outlines =
            RegularOutlines(font, run, origin - QPointF(thickness / 2, 0));
        painter.setRenderHint(QPainter::Antialiasing);
        for (double shift = 0; shift < thickness; shift += devicePixel) {
            painter.fillPath(outlines.translated(shift, 0), colour);
        }
        painter.fillPath(outlines.translated(thickness, 0), colour);
    }
    painter.restore();
}
