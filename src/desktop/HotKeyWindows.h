// Global hot keys on Windows: RegisterHotKey for a hidden message-only window's thread,
// WM_HOTKEY seen through a native event filter.
#pragma once

#include "platform/GlobalHotKey.h"

#include <QAbstractNativeEventFilter>
#include <set>

class HotKeyWindows final : public GlobalHotKey, private QAbstractNativeEventFilter {
public:
    HotKeyWindows();
    ~HotKeyWindows() override;

    int registerHotKey(int modifiers, char key) override;
    void unregisterHotKey(int id) override;

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    std::set<int> m_ids;
    int m_lastId = 0;
};
