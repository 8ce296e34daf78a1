/*
 * Registers thread-wide global hot keys with RegisterHotKey and reports them through Qt's native
 * Windows messages. Each registration takes a fresh id from m_lastId and is kept in m_ids. The
 * filter emits triggered only for a WM_HOTKEY whose id is in that set, and the destructor releases
 * every id still held.
 */
#include "desktop/HotKeyWindows.h"

#include <QCoreApplication>
#include <windows.h>

HotKeyWindows::HotKeyWindows() {
    // Needs the application object to exist already.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

HotKeyWindows::~HotKeyWindows() {
    for (const int id : m_ids) {
        UnregisterHotKey(nullptr, id);
    }
    // The application may already be gone when this object is destroyed.
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

int HotKeyWindows::registerHotKey(int modifiers, char key) {
    // MOD_NOREPEAT keeps a held key from firing again and again.
    UINT mods = MOD_NOREPEAT;
    if (modifiers & Shift) {
        mods |= MOD_SHIFT;
    }
    if (modifiers & Control) {
        mods |= MOD_CONTROL;
    }
    if (modifiers & Alt) {
        mods |= MOD_ALT;
    }
    // Lower-case letters become their upper-case codes, which are the letter keys' virtual-key
    // codes: 'k' (107) becomes 75 ('K').
    const UINT virtualKey = static_cast<UINT>(key >= 'a' && key <= 'z' ? key - 32 : key);
    const int id = ++m_lastId; // application hot-key ids lie in 0x0000..0xBFFF
    // A null window posts WM_HOTKEY to this (the GUI) thread's message queue.
    if (!RegisterHotKey(nullptr, id, mods, virtualKey)) {
        // A failed id is never stored, but m_lastId stays advanced.
        return 0;
    }
    m_ids.insert(id);
    return id;
}

void HotKeyWindows::unregisterHotKey(int id) {
    // Unknown or already released ids are ignored.
    if (m_ids.erase(id) > 0) {
        UnregisterHotKey(nullptr, id);
    }
}

bool HotKeyWindows::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "windows_generic_MSG" && eventType != "windows_dispatcher_MSG") {
        return false;
    }
    const auto *msg = static_cast<MSG *>(message);
    if (msg->message != WM_HOTKEY || m_ids.count(static_cast<int>(msg->wParam)) == 0) {
        return false;
    }
    emit triggered(static_cast<int>(msg->wParam));
    // True consumes the message, so Qt does not dispatch it further.
    return true;
}
