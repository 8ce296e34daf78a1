// The global hot key on a real X server: Shift+A pressed through the XTEST extension (as
// xdotool sends it) minimises the window and brings it back maximised, also with NumLock on.
#include "FakeServices.h"
#include "MissingTool.h"
#include "core/Settings.h"
#include "desktop/DesktopHotKey.h"
#include "ui/MainWindow.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

bool Xdotool(const QStringList &arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

// Presses keys while no window of this program has the keyboard focus: the focus follows
// the pointer, which rests on the bare root window, so the press reaches the program only
// through its grab.
bool PressElsewhere(const char *keys) {
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return Xdotool({QStringLiteral("mousemove"), QStringLiteral("1275"), QStringLiteral("1020")}) &&
           Xdotool({QStringLiteral("key"), QString::fromLatin1(keys)});
}

} // namespace

class TestHotKeyX11 : public QObject {
    Q_OBJECT

    std::unique_ptr<Services> m_services;

    // Services with the real hot key of this window system.
    void makeServices() {
        m_services = std::make_unique<Services>(
            Services::Parts{{.random = std::make_unique<FakeRandom>(),
                             .hotKey = CreateGlobalHotKey(),
                             .connectivity = std::make_unique<FakeConnectivity>(),
                             .addressOpener = std::make_unique<FakeAddressOpener>(),
                             .clock = std::make_unique<FakeClock>(),
                             .speechEngine = nullptr,
                             .deployment = TestDeployment()},
                            std::make_unique<FakeDialogs>(),
                            std::make_unique<FakeMediaPlayer>(),
                            std::make_unique<FakeHtmlView>()});
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            TALVENOR_MISSING_TOOL("needs an X server");
        }
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            TALVENOR_MISSING_TOOL("needs xdotool");
        }
    }

    void init() { makeServices(); }
    void cleanup() { m_services.reset(); }

    void shiftAMinimisesAndMaximises_data() {
        QTest::addColumn<bool>("numLock");
        QTest::newRow("plain") << false;
        QTest::newRow("with NumLock on") << true;
    }
    void shiftAMinimisesAndMaximises() {
        QFETCH(bool, numLock);
        SettingsRecord settings;
        settings.HotKeyEnabled = true;
        MainWindow window(*m_services, settings);
        window.runCreationSequence();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        if (numLock) {
            QVERIFY(PressElsewhere("Num_Lock"));
        }
        QVERIFY(PressElsewhere("shift+a"));
        QTRY_VERIFY_WITH_TIMEOUT(window.isMinimized(), 5000);
        QVERIFY(PressElsewhere("shift+a"));
        QTRY_COMPARE_WITH_TIMEOUT(window.windowState(), Qt::WindowMaximized, 5000);
        // A plain "a" is no hot key.
        QVERIFY(PressElsewhere("a"));
        QTest::qWait(300);
        QCOMPARE(window.windowState(), Qt::WindowMaximized);
        if (numLock) {
            QVERIFY(PressElsewhere("Num_Lock"));
        }
    }

    // Another program holds Shift+A: registration is refused, and the key, going to that
    // program, leaves the window as it is.
    void aKeyHeldElsewhereIsRefused() {
        xcb_connection_t *other = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(other));
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(other);
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, 'a');
        QVERIFY(codes);
        xcb_generic_error_t *error = xcb_request_check(
            other, xcb_grab_key_checked(other, 1, screen->root, XCB_MOD_MASK_SHIFT, codes[0],
                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        free(codes);
        xcb_key_symbols_free(symbols);
        QVERIFY(!error);

        SettingsRecord settings;
        settings.HotKeyEnabled = true;
        MainWindow window(*m_services, settings);
        window.runCreationSequence();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(PressElsewhere("shift+a"));
        QTest::qWait(300);
        QVERIFY(!window.isMinimized());
        QCOMPARE(m_services->hotKey().registerHotKey(GlobalHotKey::Shift, 'A'), 0);
        xcb_disconnect(other);

        // Once the other program is gone the key can be had again.
        GlobalHotKey &hotKey = m_services->hotKey();
        QTRY_VERIFY(hotKey.registerHotKey(GlobalHotKey::Shift, 'A') != 0);
    }
};

QTEST_MAIN(TestHotKeyX11)
#include "tst_hotkey_x11.moc"
