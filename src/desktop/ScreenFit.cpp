#include "desktop/ScreenFit.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#if !defined(_WIN32)
#include <xcb/xcb.h>
#endif

namespace platform {
namespace {

// A title bar and borders around the window's own area.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;

#if !defined(_WIN32)
struct ConnectionCloser {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
struct ReplyFree {
    void operator()(void *reply) const { std::free(reply); }
};

// The free area of the default screen: the window manager's work area for the first
// desktop, else the whole screen.
std::optional<std::pair<int, int>> FreeArea() {
    int number = 0;
    const std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(
        xcb_connect(nullptr, &number));
    if (!connection || xcb_connection_has_error(connection.get())) {
        return std::nullopt;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < number && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return std::nullopt;
    }
    const xcb_screen_t *screen = screens.data;
    std::pair<int, int> area{screen->width_in_pixels, screen->height_in_pixels};
    static constexpr char kWorkArea[] = "_NET_WORKAREA";
    const std::unique_ptr<xcb_intern_atom_reply_t, ReplyFree> atom(xcb_intern_atom_reply(
        connection.get(), xcb_intern_atom(connection.get(), 1, sizeof kWorkArea - 1, kWorkArea),
        nullptr));
    if (atom && atom->atom != XCB_ATOM_NONE) {
        const std::unique_ptr<xcb_get_property_reply_t, ReplyFree> property(
            xcb_get_property_reply(connection.get(),
                                   xcb_get_property(connection.get(), 0, screen->root, atom->atom,
                                                    XCB_ATOM_CARDINAL, 0, 4),
                                   nullptr));
        if (property && property->format == 32 &&
            xcb_get_property_value_length(property.get()) >= 16) {
            const auto *values =
                static_cast<const std::uint32_t *>(xcb_get_property_value(property.get()));
            if (values[2] > 0 && values[3] > 0) {
                area = {static_cast<int>(values[2]), static_cast<int>(values[3])};
            }
        }
    }
    return area;
}
#endif

} // namespace

std::optional<double> FitScale(int width, int height, int freeWidth, int freeHeight) {
    if (width <= 0 || height <= 0 || freeWidth <= kFrameWidth || freeHeight <= kFrameHeight) {
        return std::nullopt;
    }
    double scale = std::min(static_cast<double>(freeWidth - kFrameWidth) / width,
                            static_cast<double>(freeHeight - kFrameHeight) / height);
    // Only up: Qt 6.4 draws widgets clipped and without their texts and pictures at a
    // scale below 1, so a smaller screen gets the window at its own size.
    scale = std::min(std::floor(scale * 100) / 100, 3.0);
    if (scale < 1.02) {
        return std::nullopt;
    }
    return scale;
}

void ChooseScaleFactor(int width, int height) {
#if !defined(_WIN32)
    // Qt 6.4 draws widgets clipped below a scale of 1: a smaller scale of the user's is drawn
    // at 1, and the window makes its content smaller itself to fit the screen.
    bool parsed = false;
    const double userScale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&parsed);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") && (!parsed || userScale < 1.0)) {
        qputenv("QT_SCALE_FACTOR", "1");
    }
    for (const char *own :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"}) {
        if (qEnvironmentVariableIsSet(own)) {
            return; // the user's own choice
        }
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((!platform.isEmpty() && !platform.startsWith("xcb")) ||
        !qEnvironmentVariableIsSet("DISPLAY")) {
        return;
    }
    const std::optional<std::pair<int, int>> area = FreeArea();
    if (!area) {
        return;
    }
    if (const std::optional<double> scale = FitScale(width, height, area->first, area->second)) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*scale, 'f', 2));
    }
#else
    (void)width;
    (void)height;
#endif
}

} // namespace platform
