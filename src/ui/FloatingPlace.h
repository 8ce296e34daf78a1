// Where the floating draw button stands: its stored place read back, and kept on a screen.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// The stored text "x,y" (the button's corner, in the program's own units) as a point; nothing
// for any other text: garbage, a sign, more digits than any screen has pixels.
std::optional<QPoint> ParseFloatingPlace(const QString &text);
QString FloatingPlaceText(const QPoint &corner);

// Where a button of `size` at `corner` stands on `screens`: wholly on one, it stays; partly on
// some, it is moved onto the one it covers most; on none (or no corner at all), it goes to its
// default place on `home` (a screen's free area): at the right edge, half-way down.
QPoint KeepFloatingPlace(const std::optional<QPoint> &corner, const QSize &size,
                         const QList<QRect> &screens, const QRect &home);
