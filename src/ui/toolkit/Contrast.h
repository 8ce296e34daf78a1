// Text that stays readable on a coloured background: relative luminance and contrast ratio as
// WCAG 2 defines them, and the text colour to use on a background.
#pragma once

#include <QColor>

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor &colour);

// (L1 + 0.05) / (L2 + 0.05), the lighter colour's luminance over the darker's: 1 to 21.
double ContrastRatio(const QColor &first, const QColor &second);

// The contrast that body text needs (WCAG level AA).
constexpr double kReadableContrast = 4.5;

// Black while black text stands out at the readable contrast, else white: on every colour one
// of the two reaches it (the weaker of the two is at least 4.58 : 1).
QColor ReadableTextOn(const QColor &background);
