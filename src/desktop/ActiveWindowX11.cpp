/*
 * Reads and changes the X11 active window through the window manager's _NET_ACTIVE_WINDOW
 * property. Both public functions first call X11Root for the Qt application's xcb connection, the
 * first listed screen's root window and the interned atom. A Root without a connection means not
 * on X11 or a failed lookup, and each function then returns 0 or does nothing. ActiveDesktopWindow
 * reads the property off the root, and ActivateDesktopWindow sends a client message there for the
 * window manager to act on.
 */
#include "desktop/ActiveWindow.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// xcb hands replies to the caller, who must release them with free.
struct FreeDeleter {
    void operator()(void *reply) const { std::free(reply); }
};

// A default Root, with a null connection, marks failure, and callers test only the connection.
struct Root {
    xcb_connection_t *connection = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t activeAtom = XCB_ATOM_NONE;
};

// The X server's root window and the atom _NET_ACTIVE_WINDOW; no connection off X11.
Root X11Root() {
    Root root;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return root;
    }
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        return root;
    }
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
    // Only-if-exists 0 creates the atom when the server lacks it, and sizeof minus 1 leaves out
    // the terminating null.
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr));
    if (!screen || !atom) {
        return root;
    }
    return {connection, screen->root, atom->atom};
}

} // namespace

DesktopWindow ActiveDesktopWindow() {
    const Root root = X11Root();
    if (!root.connection) {
        return 0;
    }
    // Offset 0 and length 1, counted in 32-bit units, ask for a single window id of type WINDOW,
    // and delete 0 leaves the property in place.
    const std::unique_ptr<xcb_get_property_reply_t, FreeDeleter> reply(xcb_get_property_reply(
        root.connection,
        xcb_get_property(root.connection, 0, root.window, root.activeAtom, XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    // A missing property has format 0 and no value, so 0 here also means no active window.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
        return 0;
    }
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
}

void ActivateDesktopWindow(DesktopWindow window) {
    const Root root = X11Root();
    if (!root.connection || window == 0) {
        return;
    }
    // Zero-initialised, so the unused data words stay 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = root.activeAtom;
    // Source 2, a pager: the teacher's own choice, which no focus-stealing rule holds back.
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(root.connection, 0, root.window,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    // Nothing waits for a reply, so without the flush the request could stay in the client's
    // buffer.
    xcb_flush(root.connection);
}
