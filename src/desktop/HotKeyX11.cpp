/*
 * Provides global hot keys on X11 through passive key grabs on the root window. registerHotKey
 * turns the character into a keycode and grabs it with the requested modifiers under each
 * NumLock/CapsLock combination. It records the grab under a new id, or undoes all four grabs and
 * returns 0 if any is refused. The native event filter strips the lock bits from each key press
 * and emits triggered for the first recorded grab with the same keycode and modifiers.
 * unregisterHotKey and the destructor release grabs through ungrab.
 */
#include "desktop/HotKeyX11.h"

#include "platform/Diagnostics.h"

#include <QCoreApplication>
#include <array>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

// NumLock (Mod2) and CapsLock (Lock) change the modifier state of every key press, so a
// grab must be made for each combination of them or it is missed while a lock is on.
constexpr std::array<std::uint16_t, 4> kLockVariants{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                     XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// Cleared from each press's state before it is compared, so a lock key does not stop a match.
constexpr std::uint16_t kIgnoredModifiers = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;

// Alt maps to Mod1, so Control|Alt gives CONTROL|MOD_1, and any other flag bits are dropped.
std::uint16_t XcbModifiers(int modifiers) {
    std::uint16_t mask = 0;
    if (modifiers & GlobalHotKey::Shift) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    if (modifiers & GlobalHotKey::Control) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    if (modifiers & GlobalHotKey::Alt) {
        mask |= XCB_MOD_MASK_1;
    }
    return mask;
}

struct KeySymbolsDeleter {
    void operator()(xcb_key_symbols_t *symbols) const { xcb_key_symbols_free(symbols); }
};

// Gives the first keycode producing the character's keysym, or 0 when the key table or a mapping
// is missing, fetching a fresh key table on every call.
std::uint8_t KeycodeFor(xcb_connection_t *connection, char key) {
    const std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter> symbols(
        xcb_key_symbols_alloc(connection));
    if (!symbols) {
        return 0;
    }
    // Latin keysyms equal their ASCII codes; the lower-case one names the key.
    const auto keysym = static_cast<xcb_keysym_t>(key >= 'A' && key <= 'Z' ? key + 32 : key);
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols.get(), keysym);
    if (!codes) {
        return 0;
    }
    const std::uint8_t first = codes[0];
    // The keycode list is allocated for the caller and freed here once the first entry is copied.
    std::free(codes);
    return first;
}

} // namespace

HotKeyX11::HotKeyX11(xcb_connection_t *connection, std::uint32_t rootWindow)
    : m_connection(connection), m_root(rootWindow) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

HotKeyX11::~HotKeyX11() {
    for (const auto &[id, grab] : m_grabs) {
        ungrab(grab);
    }
    // The ungrab requests are unchecked and get no reply, so they are flushed out before the
    // object goes.
    xcb_flush(m_connection);
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

int HotKeyX11::registerHotKey(int modifiers, char key) {
    const std::uint8_t keycode = KeycodeFor(m_connection, key);
    if (keycode == 0) {
        qCWarning(platform::lcHotKey) << "hot key refused: no key for" << key;
        return 0;
    }
    const Grab grab{keycode, XcbModifiers(modifiers)};
    bool refused = false;
    // xcb_request_check waits for each checked grab's outcome, so a refusal is known before
    // returning.
    for (const std::uint16_t lock : kLockVariants) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(m_connection, 1, m_root, grab.modifiers | lock, keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
            std::free(error); // BadAccess: another client holds this combination
            refused = true;
        }
    }
    if (refused) {
        // Releases whichever lock variants did succeed, so no partial grab is left behind.
        ungrab(grab);
        xcb_flush(m_connection);
        qCWarning(platform::lcHotKey)
            << "hot key refused: another program holds" << modifiers << key;
        return 0;
    }
    // Ids start at 1 and are never reused.
    m_grabs.emplace(++m_lastId, grab);
    return m_lastId;
}

void HotKeyX11::unregisterHotKey(int id) {
    const auto it = m_grabs.find(id);
    if (it == m_grabs.end()) {
        return;
    }
    ungrab(it->second);
    xcb_flush(m_connection);
    // Erased only after ungrab, which still reads the entry.
    m_grabs.erase(it);
}

void HotKeyX11::ungrab(const Grab &grab) {
    for (const std::uint16_t lock : kLockVariants) {
        xcb_ungrab_key(m_connection, grab.keycode, m_root, grab.modifiers | lock);
    }
}

bool HotKeyX11::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto *event = static_cast<xcb_generic_event_t *>(message);
    // Masking with 0x7F clears the bit that marks events sent by another client, so those key
    // presses count as well.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS) {
        return false;
    }
    const auto *press = static_cast<xcb_key_press_event_t *>(message);
    // Control+F8 pressed with NumLock on has state CONTROL|MOD_2, which becomes CONTROL and
    // matches a Control grab.
    const auto state = static_cast<std::uint16_t>(press->state & ~kIgnoredModifiers);
    for (const auto &[id, grab] : m_grabs) {
        // Equality is exact, so an extra Shift fails to match. A matched press is consumed and not
        // passed on to Qt.
        if (press->detail == grab.keycode && state == grab.modifiers) {
            emit triggered(id);
            return true;
        }
    }
    return false;
}
