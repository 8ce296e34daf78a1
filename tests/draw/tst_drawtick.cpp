// One tick of the draw at a time, with a scripted random source.
#include "DrawFixture.h"
#include "FakeServices.h"
#include "MissingTool.h"
#include "PlainUser.h"
#include "TempProgramFiles.h"
#include "core/FileProblemText.h"
#include "core/Folders.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/resource.h>
#include <sys/stat.h>

using platform::Gbk;

namespace {

// The most memory this process has held at once.
long PeakResidentKilobytes() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace
using namespace std::string_literals;

class TestDrawTick : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFiles> m_folder;
    std::unique_ptr<FakeRandom> m_random;
    std::unique_ptr<DrawFixture> m_draw;
    QString m_roster; // the class's roster file

    void writeRoster(const std::string &text) { QVERIFY(platform::WriteWholeFile(m_roster, text)); }
    // Scripts the twelfth tick, which shows the row k itself: k, period, picture.
    void scriptFinalTick(int k, int period, int picture) {
        for (int value : {k, period, picture}) {
            m_random->push(value);
        }
    }
    // Scripts one ordinary tick: k, period, picture, shown row.
    void scriptTick(int k, int period, int picture, int shown) {
        for (int value : {k, period, picture, shown}) {
            m_random->push(value);
        }
    }

private slots:
    void init() {
        m_folder = std::make_unique<TempProgramFiles>();
        QVERIFY(EnsureDataFolders());
        m_roster = ClassFolder() + QStringLiteral("/1班.txt");
        m_random = std::make_unique<FakeRandom>();
        m_draw = std::make_unique<DrawFixture>(*m_random);
        m_draw->session.setRosterPath(m_roster);
        writeRoster(Gbk("张三-01\r\n李四-02\r\n王五-03\r\n"));
        m_random->push(200); // the first period
        StartDrawOfCurrentRoster(m_draw->page());
    }
    void cleanup() {
        m_draw.reset();
        m_random.reset();
        m_folder.reset();
    }

    void startLoadsTheRosterAndStartsTheTimer() {
        QCOMPARE(m_draw->list.rows().rowCount(), 3);
        QCOMPARE(m_random->ranges().size(), size_t(1));
        QCOMPARE(m_random->ranges()[0].low, 200);
        QCOMPARE(m_random->ranges()[0].high, 600);
        QCOMPARE(m_draw->timer.period(), 200);
    }

    void anOrdinaryTick() {
        scriptTick(2, 321, 7, 1);
        DrawTick(m_draw->page());
        QCOMPARE(m_draw->session.tickCount(), 1);
        QCOMPARE(m_random->seeds(), 1);
        const auto &ranges = m_random->ranges();
        QCOMPARE(ranges.size(), size_t(5)); // the start period, then k, period, picture, row
        QCOMPARE(ranges[1].high, 2);        // k over the rows, before the re-seed
        QCOMPARE(ranges[1].seedsBefore, 0);
        QCOMPARE(ranges[2].seedsBefore, 1); // the period after it
        QCOMPARE(ranges[2].low, 90);
        QCOMPARE(ranges[2].high, 500);
        QCOMPARE(ranges[3].low, 1);
        QCOMPARE(ranges[3].high, 10);
        QCOMPARE(ranges[4].high, 2);
        QCOMPARE(m_draw->timer.period(), 321);
        QCOMPARE(m_draw->name.text(), QStringLiteral("李四"));
        QCOMPARE(m_draw->seat.text(), QStringLiteral("02"));
        QVERIFY(!m_draw->picture.pixmap().isNull());
        QVERIFY(m_draw->announcements.empty());
    }

    void theTwelfthTickShowsAndAnnouncesRowK() {
        for (int tick = 1; tick <= 11; ++tick) {
            scriptTick(0, 100, tick % 10 + 1, 0);
            DrawTick(m_draw->page());
        }
        const QPixmap pictureBefore = m_draw->picture.pixmap();
        m_random->push(2);   // k: 王五
        m_random->push(400); // period, replaced by the result's
        m_random->push(5);   // picture, unused
        DrawTick(m_draw->page());
        QCOMPARE(m_draw->session.tickCount(), 12);
        QCOMPARE(m_draw->timer.period(), 1000000);
        QCOMPARE(m_draw->announcements, std::vector<QString>{QStringLiteral("王五")});
        QCOMPARE(m_draw->shownAtAnnouncement[0], QStringLiteral("王五|03|不用惊讶，就是你啦"));
        QCOMPARE(m_draw->picture.pixmap().cacheKey(), pictureBefore.cacheKey());

        // After the result's 1000 s the animation resumes and never stops by itself.
        scriptTick(0, 150, 3, 1);
        DrawTick(m_draw->page());
        QCOMPARE(m_draw->session.tickCount(), 13);
        QCOMPARE(m_draw->timer.period(), 150);
        QCOMPARE(m_draw->announcements.size(), size_t(1));
    }

    // A name GBK lacks, as a save writes it (GB18030: 𠮷 is 95 34 B2 35), is shown and
    // announced whole.
    void aNameOutsideGbkIsShownAndAnnouncedWhole() {
        writeRoster("\xD5\xC5\x95\x34\xB2\x35-01\r\n");
        m_random->push(200);
        StartDrawOfCurrentRoster(m_draw->page());
        for (int tick = 1; tick <= 11; ++tick) {
            scriptTick(0, 100, tick % 10 + 1, 0);
            DrawTick(m_draw->page());
        }
        QCOMPARE(m_draw->name.text(), QStringLiteral("张𠮷"));
        scriptFinalTick(0, 400, 5);
        DrawTick(m_draw->page());
        QCOMPARE(m_draw->announcements, std::vector<QString>{QStringLiteral("张𠮷")});
        QCOMPARE(m_draw->shownAtAnnouncement[0], QStringLiteral("张𠮷|01|不用惊讶，就是你啦"));
    }

    // A roster emptied, or left with lines that hold no name, stops the draw before anyone
    // is shown: no result under nobody.
    void aRosterWithoutStudentsStopsTheDraw_data() {
        QTest::addColumn<QString>("roster");
        QTest::addColumn<QString>("message");
        QTest::newRow("emptied") << QString() << QStringLiteral("文本为空白");
        QTest::newRow("lines without a dash")
            << QStringLiteral("no names here\r\n")
            << QStringLiteral("名单里没有读出同学的姓名，请在“编辑录入”里检查这个班的名单");
        QTest::newRow("names of spaces and dots")
            << QStringLiteral("   -\r\n　·　-05\r\n-\r\n")
            << QStringLiteral("名单里没有读出同学的姓名，请在“编辑录入”里检查这个班的名单");
    }
    void aRosterWithoutStudentsStopsTheDraw() {
        QFETCH(QString, roster);
        QFETCH(QString, message);
        writeRoster(platform::GbkFromQString(roster));
        m_random->push(0);   // k
        m_random->push(100); // the period; the empty list is found before a picture is drawn
        DrawTick(m_draw->page());
        QCOMPARE(m_draw->timer.period(), 0);
        QCOMPARE(m_draw->dialogs.shown().size(), size_t(1));
        QCOMPARE(m_draw->dialogs.shown()[0].text, message);
        QCOMPARE(m_draw->message.text(), QString());
        QCOMPARE(m_draw->dialogs.shown()[0].title, QStringLiteral("信息："));
        QCOMPARE(m_draw->tabs.currentIndex(), 0);
        QCOMPARE(m_draw->announcements, std::vector<QString>{QStringLiteral("silence")});
        // The list is emptied as on leaving the page, so the class chosen next is drawn
        // from its own students only, over the whole animation.
        QCOMPARE(m_draw->list.rows().rowCount(), 0);
        QCOMPARE(m_draw->session.tickCount(), 0);
        writeRoster("X-1\r\n");
        m_random->push(200);
        StartDrawOfCurrentRoster(m_draw->page());
        QCOMPARE(m_draw->list.rows().rowCount(), 1);
        QCOMPARE(m_draw->list.rows().cell(0, kNameColumn), QStringLiteral("X"));
    }

    // A roster the teacher's account may not read is named as such, not called blank.
    void anUnreadableRosterIsNamed() {
        const QString native = m_draw->session.rosterPath();
        QVERIFY(QFile::setPermissions(native, QFile::Permissions()));
        PlainUser user(QFileInfo(native).absolutePath());
        if (!user.active()) {
            TALVENOR_MISSING_TOOL("cannot act as an ordinary user here");
        }
        m_random->push(0);   // k
        m_random->push(100); // the period
        DrawTick(m_draw->page());
        QCOMPARE(m_draw->timer.period(), 0);
        QCOMPARE(m_draw->dialogs.shown().size(), size_t(1));
        QCOMPARE(m_draw->dialogs.shown()[0].text, RosterUnreadableText(native));
        QVERIFY(m_draw->dialogs.shown()[0].text.contains(QStringLiteral("读不出来")));
    }

    // A roster moved away or deleted since the class was chosen is named as gone, not blank.
    void aRosterGoneIsNamed() {
        const QString path = m_draw->session.rosterPath();
        QVERIFY(QFile::remove(path));
        m_random->push(0);   // k
        m_random->push(100); // the period
        DrawTick(m_draw->page());
        QCOMPARE(m_draw->timer.period(), 0);
        QCOMPARE(m_draw->dialogs.shown().size(), size_t(1));
        QCOMPARE(m_draw->dialogs.shown()[0].text,
                 QStringLiteral("这个班级的名单文件不见了（可能被移走、改名或删除），请重新选择"
                                "班级：\n") +
                     path);
    }

    // Something in the class folder that no class list can be (a huge file, say a disk
    // image copied there, a pipe, a folder with a roster's name) is named at the first tick
    // and never read: the memory the draw takes stays small.
    void aFileNoClassListCouldBeIsRefusedUnread_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("size");
        QTest::newRow("a sparse 2 GB file") << QStringLiteral("file") << (qint64(2) << 30);
        QTest::newRow("one byte over 16 MB") << QStringLiteral("file") << (qint64(16) << 20) + 1;
        QTest::newRow("a pipe") << QStringLiteral("pipe") << qint64(0);
        QTest::newRow("a folder") << QStringLiteral("folder") << qint64(0);
    }
    void aFileNoClassListCouldBeIsRefusedUnread() {
        QFETCH(QString, kind);
        QFETCH(qint64, size);
        QVERIFY(QFile::remove(m_roster));
        if (kind == QLatin1String("file")) {
            QFile huge(m_roster);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(size)); // sparse: no disk taken
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(m_roster).constData(), 0644), 0);
        } else {
            QVERIFY(QDir().mkdir(m_roster));
        }
        const long peakBefore = PeakResidentKilobytes();
        m_random->push(200); // the first period; chosen so, the class has no students to draw
        StartDrawOfCurrentRoster(m_draw->page());
        m_random->push(100); // the period
        DrawTick(m_draw->page());
        QCOMPARE(m_draw->timer.period(), 0);
        QCOMPARE(m_draw->dialogs.shown().size(), size_t(1));
        const QString expected = kind == QLatin1String("file")
                                     ? RosterTooLargeText(m_roster, kMostRosterBytes)
                                     : RosterNotAFileText(m_roster);
        QCOMPARE(m_draw->dialogs.shown()[0].text, expected);
        QVERIFY(expected.contains(QDir::toNativeSeparators(m_roster)));
        QVERIFY2(PeakResidentKilobytes() - peakBefore < 100 * 1024,
                 qPrintable(QString::number(PeakResidentKilobytes() - peakBefore)));
    }

    // A flip never looks like a result: the message goes when an animation starts, by
    // 再点一次 or for another class, and comes back with the twelfth tick only.
    void theResultMessageShowsOnlyWithTheResult() {
        m_draw->session.setTickCount(kFinalTick - 1);
        scriptFinalTick(0, 90, 1);
        DrawTick(m_draw->page());
        QCOMPARE(m_draw->message.text(), QStringLiteral("不用惊讶，就是你啦"));
        m_random->push(200);
        DrawAgain(m_draw->page());
        for (int tick = 1; tick < kFinalTick; ++tick) {
            scriptTick(tick % 3, 90, 1, (tick + 1) % 3);
            DrawTick(m_draw->page());
            QCOMPARE(m_draw->message.text(), QString());
        }
        scriptFinalTick(2, 90, 1);
        DrawTick(m_draw->page());
        QCOMPARE(m_draw->message.text(), QStringLiteral("不用惊讶，就是你啦"));
        LeaveDraw(m_draw->page());
        m_random->push(200);
        StartDrawOfCurrentRoster(m_draw->page());
        QCOMPARE(m_draw->message.text(), QString());
    }

    void drawAgainRestartsTheCount() {
        m_draw->session.setTickCount(7);
        m_random->push(555);
        DrawAgain(m_draw->page());
        QCOMPARE(m_draw->session.tickCount(), 0);
        QCOMPARE(m_draw->timer.period(), 555);
        // The earlier student is no longer called up once the new animation runs.
        QCOMPARE(m_draw->announcements, std::vector<QString>{QStringLiteral("silence")});
    }

    void leavingClearsAndStops() {
        m_draw->session.setTickCount(5);
        LeaveDraw(m_draw->page());
        QCOMPARE(m_draw->tabs.currentIndex(), 0);
        QCOMPARE(m_draw->list.rows().rowCount(), 0);
        QCOMPARE(m_draw->timer.period(), 0);
        QCOMPARE(m_draw->session.tickCount(), 0);
        QCOMPARE(m_draw->announcements, std::vector<QString>{QStringLiteral("silence")});
    }

    void picturesAreScaledIntoTheBox() {
        for (int number = 1; number <= 10; ++number) {
            ShowDrawPicture(m_draw->picture, number);
            const QSize size = m_draw->picture.pixmap().size();
            QVERIFY2(size.width() <= 120 && size.height() <= 112 &&
                         (size.width() == 120 || size.height() == 112),
                     qPrintable(QString::number(number)));
        }
    }
};

QTEST_MAIN(TestDrawTick)
#include "tst_drawtick.moc"
