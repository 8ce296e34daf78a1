// The ways out of the program: each ends it with exit code 0 and takes the tray icon away.
// Ending is once per process, so the program's runner starts this test once per way out.
#include "FakeServices.h"
#include "app/GlobalState.h"
#include "app/Startup.h"
#include "platform/TextCodec.h"
#include "ui/MainWindow.h"
#include "ui/TrayIcon.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

class TestProgramExit : public QObject {
    Q_OBJECT

private slots:
    void endsWithExitCodeZero() {
        const QString way = qEnvironmentVariable("TALVENOR_EXIT_WAY");
        FakeServices fakes;
        MainWindow window(*fakes.services);
        window.runCreationSequence();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *tray = window.findChild<TrayIcon *>();
        QVERIFY(tray->icon().isVisible());
        Globals().FoundRosterCount = 5;

        if (way == QLatin1String("close")) {
            fakes.dialogs->setNextAnswer(MessageAnswer::Yes);
            QTimer::singleShot(0, &window, [&window] { window.close(); });
        } else if (way == QLatin1String("update")) {
            // The update notice declined twice ends the program before the loop starts.
            FakeServices updating;
            updating.clock->now = QDateTime(QDate(2026, 12, 12), QTime(8, 0));
            updating.connectivity->online = true;
            updating.dialogs->setNextAnswer(MessageAnswer::No);
            updating.dialogs->setNextAnswer(MessageAnswer::No);
            MainWindow declined(*updating.services);
            declined.runCreationSequence();
            QVERIFY(EndRequested());
            QCOMPARE(RunMessageLoop(), 0);
            QCOMPARE(updating.dialogs->shown().size(), size_t(2));
            return;
        } else if (way == QLatin1String("tray")) {
            // "退出" asks nothing.
            QTimer::singleShot(0, &window, [tray] { tray->menu().actions()[1]->trigger(); });
        } else {
            QSKIP("run through ctest, which names the way out");
        }
        QCOMPARE(RunMessageLoop(), 0);
        QVERIFY(EndRequested());
        QVERIFY(!tray->icon().isVisible());
        QCOMPARE(Globals().FoundRosterCount, 0); // ExitCleanup ran
        QCOMPARE(fakes.dialogs->shown().size(), size_t(way == QLatin1String("close") ? 1 : 0));
    }
};

QTEST_MAIN(TestProgramExit)
#include "tst_programexit.moc"
