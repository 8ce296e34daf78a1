/*
 * Watches the X root window for changes to the window manager's active-window and stacking-list
 * properties and turns each one into the watch's changed signal. The constructor builds a Filter
 * only on the xcb platform, with a live connection and a first screen; otherwise the watch stays
 * silent. The Filter interns both names, adds property-change events to the root's event mask on
 * Qt's own connection, and installs itself as an application-wide native event filter, so every X
 * event passes through it before Qt handles it, and none is consumed.
 */
#include "desktop/StackingWatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <array>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Replies from xcb are allocated with malloc, so they are released with free.
struct FreeDeleter {
    void operator()(void *reply) const { std::free(reply); }
};

// Passing 0 as only_if_exists makes the server create the atom if it does not exist yet; NONE
// comes back only when the request fails.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name, std::uint16_t length) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

// The root window's property changes of the window manager's stacking list and active window.
class StackingWatch::Filter final : public QAbstractNativeEventFilter {
public:
    Filter(StackingWatch &watch, xcb_connection_t *connection, xcb_window_t root)
        : m_watch(watch), m_root(root) {
        static constexpr char kActive[] = "_NET_ACTIVE_WINDOW";
        static constexpr char kStacking[] = "_NET_CLIENT_LIST_STACKING";
        m_atoms = {Atom(connection, kActive, sizeof kActive - 1),
                   Atom(connection, kStacking, sizeof kStacking - 1)};
        // Property changes of the root reach this connection (Qt asks for them too); added to
        // whatever the connection already receives from it.
        const std::unique_ptr<xcb_get_window_attributes_reply_t, FreeDeleter> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root),
                                            nullptr));
        // The mask is replaced as a whole, so the bits already selected on this connection are
        // kept and only the missing property-change bit is added.
        if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
            const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(connection);
        }
        // Must come last: events can reach the filter as soon as it is installed.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // The application may already be destroyed when the watch goes, and then there is nothing to
    // remove from.
    ~Filter() override {
        if (QCoreApplication::instance()) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
        }
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The high bit marks an event sent by another client, so it is masked off to catch those
        // too.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
        // An atom that failed to intern is NONE in both slots, and that must never match.
        if (change->window == m_root &&
            (change->atom == m_atoms[0] || change->atom == m_atoms[1]) &&
            change->atom != XCB_ATOM_NONE) {
            emit m_watch.changed();
        }
        return false; // Qt sees it too
    }

private:
    StackingWatch &m_watch;
    xcb_window_t m_root;
    std::array<xcb_atom_t, 2> m_atoms{};
};

StackingWatch::StackingWatch(QObject *parent) : QObject(parent) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t *connection = x11->connection();
    // The first screen's root is the one watched.
    if (const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data) {
        m_filter = std::make_unique<Filter>(*this, connection, screen->root);
    }
}

StackingWatch::~StackingWatch() = default;
