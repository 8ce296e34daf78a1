// Global hot keys on X11: a passive key grab on the root window, seen through a native
// event filter.
#pragma once

#include "platform/GlobalHotKey.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <map>

struct xcb_connection_t;

class HotKeyX11 final : public GlobalHotKey, private QAbstractNativeEventFilter {
public:
    explicit HotKeyX11(xcb_connection_t *connection, std::uint32_t rootWindow);
    ~HotKeyX11() override;

    int registerHotKey(int modifiers, char key) override;
    void unregisterHotKey(int id) override;

private:
    struct Grab {
        std::uint8_t keycode;
        std::uint16_t modifiers;
    };

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    void ungrab(const Grab &grab);

    xcb_connection_t *m_connection;
    std::uint32_t m_root;
    std::map<int, Grab> m_grabs;
    int m_lastId = 0;
};
