// The scale the whole program is drawn at, chosen once before the application starts: the
// largest at which its window (and a window frame) fits the free area of the screen, so a
// 1920x1080 screen shows it larger. Qt then scales every control, text and picture evenly,
// and the program keeps working in its own units. Never below 1: Qt 6.4 draws widgets
// clipped below that, so a smaller screen gets a smaller window whose content is scaled by
// the window itself (ContentScale).
#pragma once

#include <optional>

namespace platform {

// The fitting scale for a window of `width` x `height` in a free area of `freeWidth` x
// `freeHeight` pixels, at most 3, rounded down to hundredths; nothing when it is below 1.02.
std::optional<double> FitScale(int width, int height, int freeWidth, int freeHeight);

// Sets QT_SCALE_FACTOR to the fitting scale for the X screen the program starts on (its
// work area when the window manager publishes one). Nothing is changed when the user set a
// Qt scale of their own, or where no X display is used.
void ChooseScaleFactor(int width, int height);

} // namespace platform
