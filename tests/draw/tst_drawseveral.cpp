// A draw of several students at once, as the draw page shows and calls them: every name and
// seat of the draw in the order drawn, one sentence for the group, and what a class too
// small for the count gives.
#include "DrawFixture.h"
#include "FakeServices.h"
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "draw/DrawSession.h"
#include "platform/FileSystem.h"
#include "platform/RandomSource.h"
#include "platform/TextCodec.h"

#include <QSet>
#include <QTest>

using platform::Gbk;

class TestDrawSeveral : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFiles> m_folder;
    QString m_roster; // the class drawn from

    void writeRoster(const QString &text) {
        QVERIFY(platform::WriteWholeFile(m_roster, platform::GbkFromQString(text)));
    }
    // The draw page's session on that class.
    void chooseClass(DrawFixture &draw) const { draw.session.setRosterPath(m_roster); }
    // Runs the animation up to its twelfth tick, which shows the result.
    static void drawToTheResult(DrawFixture &draw, int count) {
        DrawPage page = draw.page();
        page.count = count;
        StartDrawOfCurrentRoster(page);
        DrawAgain(page); // from the first tick, as after 再点一次
        for (int tick = 1; tick <= kFinalTick; ++tick) {
            DrawTick(page);
        }
    }

private slots:
    void init() {
        m_folder = std::make_unique<TempProgramFiles>();
        QVERIFY(EnsureDataFolders());
        m_roster = ClassFolder() + QStringLiteral("/1班.txt");
    }
    void cleanup() { m_folder.reset(); }

    // Every student of the draw is shown and called, in the order drawn, their seats beside
    // their names; the list is the roster's, so the k that the plain draw would show is not
    // one of them unless drawn again.
    void everyStudentOfTheDrawIsShownAndCalled() {
        writeRoster(QStringLiteral("甲-01\r\n乙-02\r\n丙-03\r\n丁-04\r\n戊-05\r\n"));
        FakeRandom random;
        DrawFixture draw(random);
        chooseClass(draw);
        random.answerLowestWhenUnscripted();
        DrawPage page = draw.page();
        page.count = 3;
        StartDrawOfCurrentRoster(page);
        for (int tick = 1; tick < kFinalTick; ++tick) {
            DrawTick(page);
        }
        for (const int value :
             {1 /* k: 乙, not drawn */, 90, 1, 3 /* 丁 */, 0 /* 甲 */, 2 /* of 乙丙戊: 戊 */}) {
            random.push(value);
        }
        DrawTick(page);
        QCOMPARE(draw.name.text(), QStringLiteral("丁、甲、戊"));
        QCOMPARE(draw.seat.text(), QStringLiteral("04、01、05"));
        QCOMPARE(draw.message.text(), QStringLiteral("不用惊讶，就是你啦"));
        // One sentence for the group, begun with the result on screen.
        QCOMPARE(draw.announcements, std::vector<QString>{QStringLiteral("丁、甲、戊")});
        QCOMPARE(draw.shownAtAnnouncement.back(),
                 QStringLiteral("丁、甲、戊|04、01、05|不用惊讶，就是你啦"));
    }

    // Drawn with the real random source, a draw never holds a student twice and the count is
    // kept, with rounds on and off.
    void noStudentTwiceInADraw_data() {
        QTest::addColumn<bool>("rounds");
        QTest::newRow("plain") << false;
        QTest::newRow("rounds without repeats") << true;
    }
    void noStudentTwiceInADraw() {
        QFETCH(bool, rounds);
        writeRoster(
            QStringLiteral("甲-01\r\n乙-02\r\n丙-03\r\n丁-04\r\n戊-05\r\n己-06\r\n庚-07\r\n"));
        SystemRandom random; // the program's own source, seeded from the clock
        DrawFixture draw(random);
        chooseClass(draw);
        draw.noRepeats = rounds;
        for (int run = 0; run < 40; ++run) {
            drawToTheResult(draw, 3);
            const QStringList names = draw.name.text().split(QChar(0x3001));
            QCOMPARE(names.size(), 3);
            QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 3);
            QCOMPARE(draw.seat.text().split(QChar(0x3001)).size(), 3);
        }
    }

    // A class smaller than the count gives everyone it can, and says so; one nobody can be
    // drawn from says that, as the plain draw does.
    void aClassSmallerThanTheCount_data() {
        QTest::addColumn<QString>("roster");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("two students, five asked")
            << QStringLiteral("甲-01\r\n乙-02\r\n") << 5 << 0 << 2
            << QStringLiteral("能点的同学只有2位，都在这里了");
        QTest::newRow("one student, three asked")
            << QStringLiteral("甲-01\r\n") << 3 << 0 << 1
            << QStringLiteral("能点的同学只有1位，都在这里了");
        QTest::newRow("four students, two left out, three asked")
            << QStringLiteral("甲-01\r\n乙-02\r\n丙-03\r\n丁-04\r\n") << 3 << 2 << 2
            << QStringLiteral("能点的同学只有2位，都在这里了");
        QTest::newRow("exactly as many as asked")
            << QStringLiteral("甲-01\r\n乙-02\r\n丙-03\r\n") << 3 << 0 << 3
            << QStringLiteral("不用惊讶，就是你啦");
    }
    void aClassSmallerThanTheCount() {
        QFETCH(QString, roster);
        QFETCH(int, count);
        QFETCH(int, leftOut);
        QFETCH(int, shown);
        QFETCH(QString, message);
        writeRoster(roster);
        SystemRandom random; // the program's own source, seeded from the clock
        DrawFixture draw(random);
        chooseClass(draw);
        DrawPage page = draw.page();
        page.count = count;
        StartDrawOfCurrentRoster(page);
        for (int row = 0; row < leftOut; ++row) {
            ToggleLeftOut(page, row);
        }
        for (int tick = 1; tick <= kFinalTick; ++tick) {
            DrawTick(page);
        }
        const QStringList names = draw.name.text().split(QChar(0x3001));
        QCOMPARE(names.size(), shown);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), shown);
        for (int row = 0; row < leftOut; ++row) {
            QVERIFY(!names.contains(QString::fromUtf8(row == 0 ? "甲" : "乙")));
        }
        QCOMPARE(draw.message.text(), message);
        QVERIFY(draw.dialogs.shown().empty());
    }
    void nobodyToDraw() {
        writeRoster(QStringLiteral("甲-01\r\n乙-02\r\n"));
        SystemRandom random; // the program's own source, seeded from the clock
        DrawFixture draw(random);
        chooseClass(draw);
        DrawPage page = draw.page();
        page.count = 2;
        StartDrawOfCurrentRoster(page);
        ToggleLeftOut(page, 0);
        ToggleLeftOut(page, 1);
        for (int tick = 1; tick <= kFinalTick; ++tick) {
            DrawTick(page);
        }
        QCOMPARE(draw.dialogs.shown().size(), size_t(1));
        QCOMPARE(draw.dialogs.shown()[0].text, QStringLiteral("这个班本节课没有可以点的同学了"));
        QCOMPARE(draw.timer.period(), 0);
        QVERIFY(draw.announcements.empty());
        // No flip left standing as if drawn: the result says nobody.
        QCOMPARE(draw.name.text(), QString());
        QCOMPARE(draw.seat.text(), QString());
        QCOMPARE(draw.message.text(), QStringLiteral("这个班本节课没有可以点的同学了"));
    }

    // Another class chosen while a draw stands at its result (the floating button's
    // 换一个班级) is drawn to its result too.
    void anotherClassAfterAResultIsDrawnToItsEnd() {
        writeRoster(QStringLiteral("甲-01\r\n乙-02\r\n"));
        SystemRandom random;
        DrawFixture draw(random);
        chooseClass(draw);
        drawToTheResult(draw, 1);
        QCOMPARE(draw.message.text(), QStringLiteral("不用惊讶，就是你啦"));
        const QString other = ClassFolder() + QStringLiteral("/2班.txt");
        QVERIFY(platform::WriteWholeFile(other, platform::Gbk("丙-03\r\n")));
        draw.session.setRosterPath(other);
        DrawPage page = draw.page();
        StartDrawOfCurrentRoster(page);
        QCOMPARE(draw.message.text(), QString());
        for (int tick = 1; tick <= kFinalTick; ++tick) {
            DrawTick(page);
        }
        QCOMPARE(draw.name.text(), QStringLiteral("丙"));
        QCOMPARE(draw.message.text(), QStringLiteral("不用惊讶，就是你啦"));
    }
};

QTEST_MAIN(TestDrawSeveral)
#include "tst_drawseveral.moc"
