// The real program started a second time on a real X server under a window manager: the one
// already running comes forward and no second one stays; a program that was killed holds
// nothing; a program on another data folder runs beside it.
#include "../e2e/XSession.h"
#include "MissingTool.h"
#include "TempProgramFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace xsession;

namespace {

const QString kTitle = QStringLiteral("随机点名-Talvenor");

// How long a start may take to show its window on a loaded machine.
constexpr int kStartMs = 60000;

// Whether the window manager has taken over the screen (it publishes its check window).
bool ManagerReady() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    xprop.waitForFinished(5000);
    return xprop.readAllStandardOutput().contains("window id");
}

} // namespace

class TestSecondStartX11 : public QObject {
    Q_OBJECT

    QProcess m_manager;

    static void Start(QProcess &program, const TempProgramFiles &folder) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ProgramFiles"), folder.path());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALVENOR_BINARY), {});
    }
    static void End(QProcess &program) {
        program.kill();
        program.waitForFinished();
    }

private slots:
    void initTestCase() {
        if (Xdotool({QStringLiteral("version")}).isEmpty()) {
            TALVENOR_MISSING_TOOL("needs xdotool");
        }
        m_manager.start(QStringLiteral("openbox"), {});
        if (!m_manager.waitForStarted()) {
            TALVENOR_MISSING_TOOL("needs openbox");
        }
        // A window mapped while the manager still starts may be minimised by nobody.
        QTRY_VERIFY_WITH_TIMEOUT(ManagerReady(), 10000);
    }
    void cleanupTestCase() { End(m_manager); }

    // Minimised, then started again from the menu: the window comes back, and the second
    // start ends at once without a window of its own.
    void theRunningProgramComesForward() {
        TempProgramFiles folder;
        QProcess first;
        Start(first, folder);
        const XWindow window = WaitForWindow(kTitle, kStartMs, first.processId());
        QVERIFY(window);
        // Minimised once the window manager has it (before, the request could be lost).
        QTRY_VERIFY_WITH_TIMEOUT(
            (Xdotool({QStringLiteral("windowminimize"), QString::number(window)}),
             WaitForNoWindow(kTitle, 1000, first.processId())),
            10000);

        QProcess second;
        Start(second, folder);
        QVERIFY(second.waitForFinished(kStartMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(WaitForWindow(kTitle, 10000, first.processId()));
        QCOMPARE(VisibleWindows(kTitle).size(), 1);
        QCOMPARE(first.state(), QProcess::Running);
        End(first);
    }

    // A program ended by a kill leaves nothing that keeps the next start away, and that
    // one is found again by the start after it.
    void aKilledProgramHoldsNothing() {
        TempProgramFiles folder;
        QProcess killed;
        Start(killed, folder);
        QVERIFY(WaitForWindow(kTitle, kStartMs, killed.processId()));
        End(killed);
        QProcess next;
        Start(next, folder);
        QVERIFY(WaitForWindow(kTitle, kStartMs, next.processId()));
        QProcess again;
        Start(again, folder);
        QVERIFY(again.waitForFinished(kStartMs));
        QCOMPARE(again.exitCode(), 0);
        QCOMPARE(VisibleWindows(kTitle).size(), 1);
        End(next);
    }

    // The same data folder reached another way (through a link, or relative to where the
    // program starts) is the same program.
    void theSameFolderByAnotherPathIsOneProgram_data() {
        QTest::addColumn<bool>("relative"); // else through a link
        QTest::newRow("through a link") << false;
        QTest::newRow("relative") << true;
    }
    void theSameFolderByAnotherPathIsOneProgram() {
        QFETCH(bool, relative);
        TempProgramFiles folder;
        QProcess first;
        Start(first, folder);
        QVERIFY(WaitForWindow(kTitle, kStartMs, first.processId()));
        const QTemporaryDir beside;
        const QString link = beside.filePath(QStringLiteral("链接"));
        QVERIFY(QFile::link(folder.path(), link));
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (relative) {
            second.setWorkingDirectory(QFileInfo(folder.path()).path());
            environment.insert(QStringLiteral("ProgramFiles"), QFileInfo(folder.path()).fileName());
        } else {
            environment.insert(QStringLiteral("ProgramFiles"), link);
        }
        second.setProcessEnvironment(environment);
        second.start(QStringLiteral(TALVENOR_BINARY), {});
        QVERIFY(second.waitForFinished(kStartMs));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(VisibleWindows(kTitle).size(), 1);
        End(first);
    }

    // Another data folder is another program: both run.
    void anotherDataFolderRunsBeside() {
        TempProgramFiles one;
        TempProgramFiles other;
        QProcess first;
        QProcess second;
        Start(first, one);
        QVERIFY(WaitForWindow(kTitle, kStartMs, first.processId()));
        Start(second, other);
        QVERIFY(WaitForWindow(kTitle, kStartMs, second.processId()));
        QCOMPARE(first.state(), QProcess::Running);
        End(second);
        End(first);
    }
};

QTEST_MAIN(TestSecondStartX11)
#include "tst_secondstart_x11.moc"
