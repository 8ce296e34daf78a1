/*
 * Chooses the global hot-key implementation. Windows builds always use HotKeyWindows. Elsewhere it
 * is HotKeyX11, bound to the first screen's root when Qt runs on xcb, else NullHotKey. The caller
 * owns the result.
 */
#include "desktop/DesktopHotKey.h"

#include <QGuiApplication>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "desktop/HotKeyWindows.h"
#else
#include "desktop/HotKeyX11.h"

#include <xcb/xcb.h>
#endif

namespace {

// Where the window system offers no global keys.
class NullHotKey final : public GlobalHotKey {
public:
    // 0 is the failure id, so every registration fails here.
    int registerHotKey(int, char) override { return 0; }
    void unregisterHotKey(int) override {}
};

} // namespace

std::unique_ptr<GlobalHotKey> CreateGlobalHotKey() {
#ifdef Q_OS_WIN
    return std::make_unique<HotKeyWindows>();
#else
    // Checked at run time, since one build may run on other Qt platforms.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t *connection = x11->connection();
            const xcb_setup_t *setup = xcb_get_setup(connection);
            const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
            if (screen) {
                return std::make_unique<HotKeyX11>(connection, screen->root);
            }
        }
    }
    return std::make_unique<NullHotKey>();
#endif
}
