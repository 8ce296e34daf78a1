/*
 * Reads a top-level window's place, its window-manager frame and the work area straight from the X
 * server, over a private connection that is opened and closed on each call. Cardinals fetches a
 * CARDINAL property as 32-bit numbers. ReadWindowFrame combines the window's geometry, its
 * translation to root coordinates, _NET_FRAME_EXTENTS and _NET_WORKAREA. Any failed request before
 * the work area gives no result, and on Windows there is never one.
 */
#include "desktop/WindowFrame.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if !defined(_WIN32)
#include <xcb/xcb.h>
#endif

namespace platform {

#if defined(_WIN32)
// No X server to ask on Windows.
std::optional<WindowFrame> ReadWindowFrame(unsigned long) {
    return std::nullopt;
}
#else
namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
struct ReplyFree {
    void operator()(void *reply) const { std::free(reply); }
};
// Every reply owned this way is freed when it leaves scope, on every early return too.
template <typename Reply> using Owned = std::unique_ptr<Reply, ReplyFree>;

// Up to `count` 32-bit numbers of a window's CARDINAL property.
std::vector<std::uint32_t> Cardinals(xcb_connection_t *connection, xcb_window_t window,
                                     const char *name, std::uint32_t count) {
    // only_if_exists is 1, so a property nobody has defined yields NONE instead of creating the
    // atom.
    const Owned<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return {};
    }
    // The length argument counts 32-bit units from offset 0, so count 4 asks for at most four
    // numbers.
    const Owned<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, count), nullptr));
    if (!property || property->format != 32) {
        return {};
    }
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(property.get()));
    // The value length is counted in bytes; four per 32-bit number.
    const int length = xcb_get_property_value_length(property.get()) / 4;
    return {values, values + length};
}

} // namespace

std::optional<WindowFrame> ReadWindowFrame(unsigned long window) {
    // A null display name connects to the display named by the DISPLAY environment variable.
    const std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(
        xcb_connect(nullptr, nullptr));
    if (!connection || xcb_connection_has_error(connection.get()) || window == 0) {
        return std::nullopt;
    }
    xcb_connection_t *c = connection.get();
    const auto id = static_cast<xcb_window_t>(window);
    const Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!geometry) {
        return std::nullopt;
    }
    // The window's corner (0, 0) translated onto its root gives its position in screen pixels, as
    // geometry alone is relative to its parent.
    const Owned<xcb_translate_coordinates_reply_t> onRoot(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, geometry->root, 0, 0), nullptr));
    const std::vector<std::uint32_t> extents = Cardinals(c, id, "_NET_FRAME_EXTENTS", 4);
    // Without all four extents the window has no frame from the window manager, and no result is
    // given.
    if (!onRoot || extents.size() < 4) {
        return std::nullopt;
    }
    WindowFrame frame;
    frame.own = QRect(onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height);
    // _NET_FRAME_EXTENTS: left, right, top, bottom.
    frame.frame = QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                           static_cast<int>(extents[1]), static_cast<int>(extents[3]));
    const Owned<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, geometry->root), nullptr));
    // The whole root stands in until a usable work area is read; an empty rectangle if even the
    // root is unknown.
    frame.workArea = root ? QRect(0, 0, root->width, root->height) : QRect();
    // _NET_WORKAREA holds four numbers per desktop, so asking for four reads only the first
    // desktop's.
    const std::vector<std::uint32_t> area = Cardinals(c, geometry->root, "_NET_WORKAREA", 4);
    // A work area with zero width or height is ignored and the whole root kept.
    if (area.size() >= 4 && area[2] > 0 && area[3] > 0) {
        frame.workArea = QRect(static_cast<int>(area[0]), static_cast<int>(area[1]),
                               static_cast<int>(area[2]), static_cast<int>(area[3]));
    }
    return frame;
}
#endif

} // namespace platform
