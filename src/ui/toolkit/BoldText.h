// One line of text drawn bold in every script it holds. A font without a bold face of its
// own (the usual Chinese ones) is emboldened by FreeType only while Qt caches its glyphs as
// pictures, up to 64 pixels; larger, Qt draws the outlines as they are and a Chinese name
// loses its bold beside a Latin one. Here, at those sizes, such glyphs are outlined and
// thickened by the amount FreeType would add; smaller ones are drawn by Qt as before.
#pragma once

#include <Qt>

class QColor;
class QFont;
class QPainter;
class QRect;
class QString;

// Draws `text` on one line in `font`, placed in `rect` by `alignment`, in `colour`.
void DrawTextLine(QPainter &painter, const QFont &font, const QString &text, const QRect &rect,
                  Qt::Alignment alignment, const QColor &colour);
