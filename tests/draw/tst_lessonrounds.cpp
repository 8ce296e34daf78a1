// Rounds without repeats and students left out: every round is a fair order of the class,
// a new round does not depend on how the last one ended, and nobody left out is drawn.
#include "ChiSquare.h"
#include "draw/DrawSession.h"
#include "draw/Lesson.h"
#include "platform/RandomSource.h"

#include <QTest>
#include <algorithm>

namespace {

// Never flaky in practice, and still far from what a biased shuffle gives.
constexpr double kLevel = 1e-6;
constexpr int kRounds = 100000;

// `count` students, as the lesson knows them.
std::vector<QString> Students(int count) {
    std::vector<QString> students;
    for (int i = 0; i < count; ++i) {
        students.push_back(StudentKey(QStringLiteral("S%1").arg(i), QString::number(i)));
    }
    return students;
}

} // namespace

class TestLessonRounds : public QObject {
    Q_OBJECT

    DrawSession m_session; // the lessons, forgotten before each test

private slots:
    void init() { m_session.forgetLessons(); }

    void everyRoundIsAFairOrder_data() {
        QTest::addColumn<int>("students");
        QTest::newRow("2 students") << 2;
        QTest::newRow("7 students") << 7;
        QTest::newRow("45 students") << 45;
    }
    void everyRoundIsAFairOrder() {
        QFETCH(int, students);
        SystemRandom random;
        LessonClass &lesson = m_session.lessonFor(QStringLiteral("class"), QStringLiteral("roster"),
                                                  Students(students));
        // (position, student) over all rounds; (last of a round, first of the next).
        std::vector<long> atPosition(static_cast<size_t>(students * students), 0);
        std::vector<long> firstAfterLast(static_cast<size_t>(students * students), 0);
        int last = -1;
        for (int round = 0; round < kRounds; ++round) {
            std::vector<bool> seen(static_cast<size_t>(students), false);
            for (int position = 0; position < students; ++position) {
                const std::optional<int> pick = PickForLesson(lesson, students, true, random);
                QVERIFY(pick && *pick >= 0 && *pick < students);
                QVERIFY2(!seen[static_cast<size_t>(*pick)], "a student drawn twice in a round");
                seen[static_cast<size_t>(*pick)] = true;
                ++atPosition[static_cast<size_t>(position * students + *pick)];
                if (position == 0 && last >= 0) {
                    ++firstAfterLast[static_cast<size_t>(last * students + *pick)];
                }
                if (position == students - 1) {
                    last = *pick;
                }
            }
        }
        const double positions = UniformityPValue(atPosition);
        const double independence = UniformityPValue(firstAfterLast);
        QVERIFY2(positions > kLevel, qPrintable(QString::number(positions)));
        QVERIFY2(independence > kLevel, qPrintable(QString::number(independence)));
    }

    // Rounds switched off in the middle of a lesson: whoever the round had drawn is drawn
    // again like everyone else (here with a student left out, so the lesson still picks).
    void roundsSwitchedOffMidLessonDrawEveryone() {
        SystemRandom random;
        LessonClass &lesson =
            m_session.lessonFor(QStringLiteral("class"), QStringLiteral("roster"), Students(4));
        lesson.setLeftOut(3, true);
        std::vector<int> drawnInRound;
        for (int i = 0; i < 2; ++i) {
            drawnInRound.push_back(PickForLesson(lesson, 4, true, random).value_or(-1));
        }
        std::vector<int> times(4, 0);
        for (int i = 0; i < 300; ++i) {
            const std::optional<int> pick = PickForLesson(lesson, 4, false, random);
            QVERIFY(pick && *pick >= 0 && *pick < 3);
            ++times[static_cast<size_t>(*pick)];
        }
        for (const int student : drawnInRound) {
            QVERIFY2(times[static_cast<size_t>(student)] > 0,
                     "a student of the round stays out after rounds are off");
        }
        QCOMPARE(times[3], 0);
    }

    // Left out: never drawn, in rounds or not; all left out: nobody, and said so.
    void leftOutStudentsAreNeverDrawn() {
        SystemRandom random;
        LessonClass &lesson =
            m_session.lessonFor(QStringLiteral("class"), QStringLiteral("roster"), Students(5));
        lesson.setLeftOut(1, true);
        lesson.setLeftOut(3, true);
        for (const bool rounds : {true, false}) {
            for (int i = 0; i < 1000; ++i) {
                const std::optional<int> pick = PickForLesson(lesson, 5, rounds, random);
                QVERIFY(pick && *pick != 1 && *pick != 3);
            }
        }
        QCOMPARE(LeftInRound(lesson, 5),
                 3 - static_cast<int>(std::count(lesson.drawnThisRound.begin(),
                                                 lesson.drawnThisRound.end(), true)));
        lesson.setLeftOut(3, false); // undone
        for (const int row : {0, 2, 3, 4}) {
            lesson.setLeftOut(row, true);
        }
        QVERIFY(!PickForLesson(lesson, 5, true, random));
        QVERIFY(!PickForLesson(lesson, 5, false, random));
    }

    // A roster that changes keeps each student's marks with the student, found by name and
    // seat wherever the row went; a student new to it has none; another class keeps its own.
    void marksFollowStudentsWhenTheRosterChanges() {
        const std::vector<QString> before{StudentKey(QStringLiteral("A"), QStringLiteral("1")),
                                          StudentKey(QStringLiteral("B"), QStringLiteral("2")),
                                          StudentKey(QStringLiteral("C"), QStringLiteral("3"))};
        LessonClass &first = m_session.lessonFor(QStringLiteral("a"),
                                                 QStringLiteral("A-1\r\nB-2\r\nC-3\r\n"), before);
        first.drawnThisRound = {true, false, false}; // A drawn
        first.setLeftOut(1, true);                   // B left out
        QCOMPARE(
            LeftInRound(m_session.lessonFor(QStringLiteral("b"), QStringLiteral("C-1\r\n"),
                                            {StudentKey(QStringLiteral("C"), QStringLiteral("1"))}),
                        1),
            1);
        const std::vector<QString> after{StudentKey(QStringLiteral("D"), QStringLiteral("4")),
                                         StudentKey(QStringLiteral("C"), QStringLiteral("3")),
                                         StudentKey(QStringLiteral("B"), QStringLiteral("2")),
                                         StudentKey(QStringLiteral("A"), QStringLiteral("1"))};
        LessonClass &moved = m_session.lessonFor(
            QStringLiteral("a"), QStringLiteral("D-4\r\nC-3\r\nB-2\r\nA-1\r\n"), after);
        QVERIFY(!moved.drawn(0) && !moved.isLeftOut(0)); // D, new
        QVERIFY(!moved.drawn(1) && !moved.isLeftOut(1)); // C
        QVERIFY(!moved.drawn(2) && moved.isLeftOut(2));  // B
        QVERIFY(moved.drawn(3) && !moved.isLeftOut(3));  // A
        QCOMPARE(LeftInRound(moved, 4), 2);
        // B gone: nobody takes B's mark, and A keeps A's.
        LessonClass &gone =
            m_session.lessonFor(QStringLiteral("a"), QStringLiteral("A-1\r\nC-3\r\n"),
                                {StudentKey(QStringLiteral("A"), QStringLiteral("1")),
                                 StudentKey(QStringLiteral("C"), QStringLiteral("3"))});
        QVERIFY(gone.drawn(0) && !gone.isLeftOut(0) && !gone.isLeftOut(1));
        QCOMPARE(LeftInRound(m_session.lessonOf(QStringLiteral("b")), 1), 1);
    }

    void aClassOfOneAndAnEmptyClass() {
        SystemRandom random;
        LessonClass &lesson =
            m_session.lessonFor(QStringLiteral("one"), QStringLiteral("A-1\r\n"),
                                {StudentKey(QStringLiteral("A"), QStringLiteral("1"))});
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(PickForLesson(lesson, 1, true, random), std::optional<int>(0));
        }
        QVERIFY(!PickForLesson(m_session.lessonFor(QStringLiteral("none"), QStringLiteral(""), {}),
                               0, true, random));
    }
};

QTEST_GUILESS_MAIN(TestLessonRounds)
#include "tst_lessonrounds.moc"
