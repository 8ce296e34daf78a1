/*
 * Computes WCAG 2 relative luminance from sRGB channels, and the contrast ratio from it.
 * ReadableTextOn uses the ratio against black to choose black or white text.
 */
#include "ui/toolkit/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(int channel) {
    const double value = channel / 255.0;
    // Undoes the sRGB curve: channel 255 gives 1.0, while channel 10 (0.039) falls in the linear
    // part and gives about 0.003.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor &colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

double ContrastRatio(const QColor &first, const QColor &second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableTextOn(const QColor &background) {
    const QColor black(Qt::black);
    return ContrastRatio(black, background) >= kReadableContrast ? black : QColor(Qt::white);
}
