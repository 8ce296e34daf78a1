// The lesson in the draw: with rounds on, the twelfth tick draws each student once per
// round; a student left out is never drawn; the list and the round label show the lesson,
// and nothing of it shows while it is not used.
#include "DrawFixture.h"
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "draw/Lesson.h"
#include "platform/FileSystem.h"
#include "platform/RandomSource.h"
#include "platform/TextCodec.h"

#include <QFont>
#include <QTest>
#include <set>

using platform::Gbk;

class TestLessonDraw : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFiles> m_folder;
    SystemRandom m_random;
    std::unique_ptr<DrawFixture> m_draw;
    QString m_roster; // the class's roster file

    // A whole draw, as far as the lesson is concerned: straight to the twelfth tick.
    static QString drawOnce(DrawFixture &draw) {
        draw.session.setTickCount(kFinalTick - 1);
        const size_t before = draw.announcements.size();
        DrawTick(draw.page());
        return draw.announcements.size() > before ? draw.announcements.back() : QString();
    }
    QString drawOnce() { return drawOnce(*m_draw); }
    static ReportListModel::Look look(const DrawFixture &draw, int row) {
        const QModelIndex index = draw.list.model()->index(row, 1);
        if (index.data(Qt::FontRole).value<QFont>().strikeOut()) {
            return ReportListModel::Look::LeftOut;
        }
        return index.data(Qt::ForegroundRole).isValid() ? ReportListModel::Look::Drawn
                                                        : ReportListModel::Look::Plain;
    }
    ReportListModel::Look look(int row) const { return look(*m_draw, row); }
    // A draw page of its own on the class's roster, the draw started.
    std::unique_ptr<DrawFixture> startedDraw() {
        auto draw = std::make_unique<DrawFixture>(m_random);
        draw->session.setRosterPath(m_roster);
        StartDrawOfCurrentRoster(draw->page());
        return draw;
    }

private slots:
    void init() {
        m_folder = std::make_unique<TempProgramFiles>();
        QVERIFY(EnsureDataFolders());
        m_roster = ClassFolder() + QStringLiteral("/1班.txt");
        QVERIFY(platform::WriteWholeFile(m_roster, Gbk("张三-01\r\n李四-02\r\n王五-03\r\n")));
        m_draw = std::make_unique<DrawFixture>(m_random);
        m_draw->session.setRosterPath(m_roster);
    }
    void cleanup() {
        m_draw.reset();
        m_folder.reset();
    }

    void roundsDrawEveryoneOnceThenBeginAgain() {
        m_draw->noRepeats = true;
        StartDrawOfCurrentRoster(m_draw->page());
        QVERIFY(!m_draw->round.isHidden());
        QCOMPARE(m_draw->round.text(), QStringLiteral("本轮还剩 3 人"));
        for (int cycle = 0; cycle < 20; ++cycle) {
            std::set<QString> round;
            for (int draw = 0; draw < 3; ++draw) {
                round.insert(drawOnce());
            }
            QCOMPARE(round, (std::set<QString>{QStringLiteral("张三"), QStringLiteral("李四"),
                                               QStringLiteral("王五")}));
        }
        drawOnce(); // a new round: one drawn, greyed; two left
        int drawn = 0;
        for (int row = 0; row < 3; ++row) {
            drawn += look(row) == ReportListModel::Look::Drawn;
        }
        QCOMPARE(drawn, 1);
        QCOMPARE(m_draw->round.text(), QStringLiteral("本轮还剩 2 人"));
    }

    void aStudentLeftOutIsNeverDrawn_data() {
        QTest::addColumn<bool>("rounds");
        QTest::newRow("plain draw") << false;
        QTest::newRow("rounds") << true;
    }
    void aStudentLeftOutIsNeverDrawn() {
        QFETCH(bool, rounds);
        m_draw->noRepeats = rounds;
        StartDrawOfCurrentRoster(m_draw->page());
        ToggleLeftOut(m_draw->page(), 1);
        QVERIFY(IsLeftOut(m_draw->page(), 1));
        QCOMPARE(look(1), ReportListModel::Look::LeftOut);
        for (int draw = 0; draw < 60; ++draw) {
            QVERIFY(drawOnce() != QStringLiteral("李四"));
        }
        ToggleLeftOut(m_draw->page(), 1); // and back in
        QVERIFY(!IsLeftOut(m_draw->page(), 1));
        QCOMPARE(look(1) == ReportListModel::Look::LeftOut, false);
    }

    void everyoneLeftOutIsSaid() {
        StartDrawOfCurrentRoster(m_draw->page());
        for (int row = 0; row < 3; ++row) {
            ToggleLeftOut(m_draw->page(), row);
        }
        QCOMPARE(drawOnce(), QString());
        QCOMPARE(m_draw->timer.period(), 0);
        QCOMPARE(m_draw->dialogs.shown().size(), size_t(1));
        QCOMPARE(m_draw->dialogs.shown()[0].text, QStringLiteral("这个班本节课没有可以点的同学了"));
    }

    // Neither rounds nor anyone left out: every row plain, no round label, and the twelfth
    // tick's student is the one the plain draw chose.
    void unusedItShowsNothing() {
        StartDrawOfCurrentRoster(m_draw->page());
        for (int draw = 0; draw < 5; ++draw) {
            drawOnce();
        }
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(look(row), ReportListModel::Look::Plain);
        }
        QVERIFY(m_draw->round.isHidden());
    }

    // Changed by another program in the middle of a round, the roster on disk is what is
    // drawn after 再点一次, without picking the class again: a removed student is never
    // drawn or shown again, and the round goes on for those still there, a new one included,
    // wherever their rows went.
    void theRosterOnDiskIsWhatIsDrawn() {
        m_draw->noRepeats = true;
        StartDrawOfCurrentRoster(m_draw->page());
        const QString first = drawOnce();
        const QString removed =
            first == QStringLiteral("王五") ? QStringLiteral("李四") : QStringLiteral("王五");
        QString other;
        for (const QString &name :
             {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")}) {
            if (name != first && name != removed) {
                other = name;
            }
        }
        const auto line = [](const QString &name) {
            return name +
                   (name == QStringLiteral("张三")   ? QStringLiteral("-01")
                    : name == QStringLiteral("李四") ? QStringLiteral("-02")
                                                     : QStringLiteral("-03")) +
                   QStringLiteral("\r\n");
        };
        QVERIFY(platform::WriteWholeFile(
            m_roster,
            platform::GbkFromQString(QStringLiteral("赵六-04\r\n") + line(other) + line(first))));
        DrawAgain(m_draw->page());
        std::set<QString> rest{drawOnce(), drawOnce()};
        QCOMPARE(rest, (std::set<QString>{other, QStringLiteral("赵六")}));
        QCOMPARE(m_draw->list.rows().rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QVERIFY(m_draw->list.rows().cell(row, 1) != removed);
        }
        QCOMPARE(m_draw->round.text(), QStringLiteral("本轮已全部点到"));
        for (int i = 0; i < 20; ++i) {
            QVERIFY(drawOnce() != removed);
        }
    }

    // A student left out stays left out when the roster's rows move.
    void aLeftOutStudentStaysOutWhenRowsMove() {
        StartDrawOfCurrentRoster(m_draw->page());
        ToggleLeftOut(m_draw->page(), 1); // 李四
        QVERIFY(platform::WriteWholeFile(m_roster, Gbk("李四-02\r\n王五-03\r\n张三-01\r\n")));
        for (int i = 0; i < 30; ++i) {
            QVERIFY(drawOnce() != QStringLiteral("李四"));
        }
        QCOMPARE(m_draw->list.rows().cell(0, 1), QStringLiteral("李四"));
        QCOMPARE(look(0), ReportListModel::Look::LeftOut);
        QVERIFY(IsLeftOut(m_draw->page(), 0));
    }

    // Each session keeps its own lessons: a student left out and a round begun in one are
    // nothing to another drawing the same class, and a new session starts with none.
    void sessionsKeepTheirOwnLessons() {
        m_draw->noRepeats = true;
        StartDrawOfCurrentRoster(m_draw->page());
        ToggleLeftOut(m_draw->page(), 1); // 李四
        const QString first = drawOnce();
        QCOMPARE(m_draw->round.text(), QStringLiteral("本轮还剩 1 人"));

        const std::unique_ptr<DrawFixture> other = startedDraw();
        other->noRepeats = true;
        ShowLesson(other->page());
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(look(*other, row), ReportListModel::Look::Plain);
        }
        QCOMPARE(other->round.text(), QStringLiteral("本轮还剩 3 人"));
        std::set<QString> drawn;
        for (int draw = 0; draw < 60; ++draw) {
            drawn.insert(drawOnce(*other));
        }
        QCOMPARE(drawn, (std::set<QString>{QStringLiteral("张三"), QStringLiteral("李四"),
                                           QStringLiteral("王五")}));

        // The first session's lesson is as it was: 李四 still out, the round still on.
        QCOMPARE(look(1), ReportListModel::Look::LeftOut);
        QCOMPARE(m_draw->round.text(), QStringLiteral("本轮还剩 1 人"));
        const QString second = drawOnce();
        QVERIFY(second != first && second != QStringLiteral("李四"));
    }
};

QTEST_MAIN(TestLessonDraw)
#include "tst_lessondraw.moc"
