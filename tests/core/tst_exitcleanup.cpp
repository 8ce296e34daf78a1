// ExitCleanup releases the global state once, however many ways out call it.
#include "TempProgramFiles.h"
#include "core/GlobalState.h"
#include "platform/TextCodec.h"

#include <QProcess>
#include <QTest>

class TestExitCleanup : public QObject {
    Q_OBJECT

private slots:
    void tablesHaveOneHundredTwentySlotsFromOne() {
        GlobalState &state = Globals();
        QCOMPARE(state.RosterFolderTable.slotCount(), 120);
        QVERIFY(state.RosterNameTable.set(1, "first"));
        QVERIFY(state.RosterNameTable.set(120, "last"));
        QVERIFY(!state.RosterNameTable.set(0, "before"));
        QVERIFY(!state.RosterNameTable.set(121, "after"));
        QCOMPARE(state.RosterNameTable.get(1), std::string("first"));
        QCOMPARE(state.RosterNameTable.get(120), std::string("last"));
        QCOMPARE(state.RosterNameTable.get(121), std::string());
        QCOMPARE(state.RosterNameTable.get(-5), std::string());
    }

    void releasesOnceOnly() {
        GlobalState &state = Globals();
        state.CurrentRosterPath = platform::Gbk("\\x\\班级数据\\1班.txt");
        state.FoundRosterCount = 3;
        state.AppSettings.VoiceEnabled = true;
        state.RosterFolderTable.set(2, "\\x\\");

        ExitCleanup();
        QCOMPARE(state.CurrentRosterPath, std::string());
        QCOMPARE(state.FoundRosterCount, 0);
        QVERIFY(!state.AppSettings.VoiceEnabled);
        QCOMPARE(state.RosterFolderTable.get(2), std::string());

        // A second way out finds the work done and leaves everything alone.
        state.FoundRosterCount = 5;
        ExitCleanup();
        QCOMPARE(state.FoundRosterCount, 5);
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
