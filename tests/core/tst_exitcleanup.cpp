// ExitCleanup releases the global state once, however many ways out call it.
#include "core/GlobalState.h"
#include "platform/TextCodec.h"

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
        state.HotKeyId = 7;
        state.AppSettings.VoiceEnabled = true;
        state.RosterFolderTable.set(2, "\\x\\");

        ExitCleanup();
        QCOMPARE(state.CurrentRosterPath, std::string());
        QCOMPARE(state.FoundRosterCount, 0);
        QCOMPARE(state.HotKeyId, 0);
        QVERIFY(!state.AppSettings.VoiceEnabled);
        QCOMPARE(state.RosterFolderTable.get(2), std::string());

        // A second way out finds the work done and leaves everything alone.
        state.FoundRosterCount = 5;
        ExitCleanup();
        QCOMPARE(state.FoundRosterCount, 5);
    }
};

QTEST_GUILESS_MAIN(TestExitCleanup)
#include "tst_exitcleanup.moc"
