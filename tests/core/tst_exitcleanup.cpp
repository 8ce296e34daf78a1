// ExitCleanup releases the global state once, however many ways out call it.
#include "TempProgramFiles.h"
#include "core/GlobalState.h"

#include <QProcess>
#include <QTest>

class TestExitCleanup : public QObject {
    Q_OBJECT

private slots:
    void releasesOnceOnly() {
        GlobalState &state = Globals();
        state.AppSettings.VoiceEnabled = true;

        ExitCleanup();
        QVERIFY(!state.AppSettings.VoiceEnabled);

        // A second way out finds the work done and leaves everything alone.
        state.AppSettings.NoRepeats = true;
        ExitCleanup();
        QVERIFY(state.AppSettings.NoRepeats);
    }

    // Without the message loop the exit routine runs among the exit handlers; the global
    // state must still be there then (under the sanitizers a released state is reported).
    void theExitRoutineFindsTheStateAtExit() {
        TempProgramFiles folder; // the probe's settings and data folders go here
        QProcess probe;
        probe.start(QStringLiteral(TALVENOR_EXIT_PROBE), QStringList{});
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QVERIFY2(probe.exitCode() == 0, probe.readAllStandardError().constData());
    }
};

QTEST_GUILESS_MAIN(TestExitCleanup)
#include "tst_exitcleanup.moc"
