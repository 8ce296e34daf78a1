// The ways out of the program: each ends it with exit code 0 and takes the tray icon away.
// Ending is once per process, so the program's runner starts this test once per way out.
#include "FakeServices.h"
#include "LocalHttpServer.h"
#include "core/Folders.h"
#include "core/GlobalState.h"
#include "core/Startup.h"
#include "platform/TextCodec.h"
#include "ui/MainWindow.h"
#include "ui/TrayIcon.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

class TestProgramExit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(EnsureDataFolders()); // as at every start, in the run's own fresh world
    }

    // A teacher ends the program while a server holds a request of the window's creation
    // (it accepts and never answers): the request is abandoned, nothing more of the creation
    // runs, and the program is done well within a second.
    void endsAtOnceWhateverTheServersDo() {
        const QString way = qEnvironmentVariable("TALVENOR_EXIT_WAY");
        if (way != QLatin1String("slow-ticker") && way != QLatin1String("slow-update")) {
            QSKIP("run through ctest, which names the way out");
        }
        LocalHttpServer silent;
        silent.setSilent(true);
        DeploymentValues deployment = TestDeployment();
        const std::string address = "http://" + silent.hostAndPort().toStdString() + "/post/x";
        const bool duringTicker = way == QLatin1String("slow-ticker");
        (duringTicker ? deployment.tickerPageUrl : deployment.updatePageUrl) = address;
        FakeServices slow(deployment);
        slow.connectivity->online = true;
        if (!duringTicker) { // the ticker's host refuses at once; the update notice is due
            slow.clock->now = QDateTime(QDate(2026, 12, 12), QTime(8, 0));
        }
        slow.dialogs->setNextAnswer(MessageAnswer::Yes); // fetch the update / close: Yes

        MainWindow window(*slow.services, Globals().AppSettings);
        window.show();
        QElapsedTimer sinceEnd;
        QTimer::singleShot(500, &window, [&] {
            sinceEnd.start();
            if (duringTicker) {
                window.close();
            } else {
                window.findChild<TrayIcon *>()->menu().actions()[1]->trigger();
            }
        });
        window.runCreationSequence();
        QCOMPARE(RunMessageLoop(), 0);
        QVERIFY(sinceEnd.isValid());
        QVERIFY2(sinceEnd.elapsed() < 1000, qPrintable(QString::number(sinceEnd.elapsed())));
        QCOMPARE(silent.targets().size(), 1); // the held request, and no other after it
        // The update question was the only one, or the close question was.
        QCOMPARE(slow.dialogs->shown().size(), size_t(1));
        if (duringTicker) {
            QCOMPARE(slow.dialogs->shown()[0].text, QStringLiteral("你确定要关闭此程序吗?"));
            QCOMPARE(slow.mediaPlayer->calls, std::vector<std::string>{"close"});
        }
        QVERIFY(!window.findChild<TrayIcon *>()->icon().isVisible());
    }

    void endsWithExitCodeZero() {
        const QString way = qEnvironmentVariable("TALVENOR_EXIT_WAY");
        FakeServices fakes;
        MainWindow window(*fakes.services, Globals().AppSettings);
        window.runCreationSequence();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *tray = window.findChild<TrayIcon *>();
        QVERIFY(tray->icon().isVisible());
        Globals().AppSettings.NoRepeats = true;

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
            MainWindow declined(*updating.services, Globals().AppSettings);
            declined.runCreationSequence();
            QVERIFY(EndRequested());
            QCOMPARE(RunMessageLoop(), 0);
            QCOMPARE(updating.dialogs->shown().size(), size_t(2));
            return;
        } else if (way == QLatin1String("tray")) {
            // "退出" asks nothing.
            QTimer::singleShot(0, &window, [tray] { tray->menu().actions()[1]->trigger(); });
        } else {
            QSKIP("run through ctest, which names this way out");
        }
        QCOMPARE(RunMessageLoop(), 0);
        QVERIFY(EndRequested());
        QVERIFY(!tray->icon().isVisible());
        QVERIFY(!Globals().AppSettings.NoRepeats); // ExitCleanup ran
        QCOMPARE(fakes.dialogs->shown().size(), size_t(way == QLatin1String("close") ? 1 : 0));
    }
};

QTEST_MAIN(TestProgramExit)
#include "tst_programexit.moc"
