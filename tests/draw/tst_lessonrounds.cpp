// Rounds without repeats and students left out: every round is a fair order of the class,
// a new round does not depend on how the last one ended, and nobody left out is drawn.
#include "ChiSquare.h"
#include "draw/Lesson.h"
#include "platform/RandomSource.h"

#include <QTest>
#include <algorithm>

namespace {

// Never flaky in practice, and still far from what a biased shuffle gives.
constexpr double kLevel = 1e-6;
constexpr int kRounds = 100000;

} // namespace

class TestLessonRounds : public QObject {
    Q_OBJECT

private slots:
    void init() { ForgetLesson(); }

    void everyRoundIsAFairOrder_data() {
        QTest::addColumn<int>("students");
        QTest::newRow("2 students") << 2;
        QTest::newRow("7 students") << 7;
        QTest::newRow("45 students") << 45;
    }
    void everyRoundIsAFairOrder() {
        QFETCH(int, students);
        SystemRandom random;
        LessonClass &lesson = LessonFor("class", "roster");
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

    // Left out: never drawn, in rounds or not; all left out: nobody, and said so.
    void leftOutStudentsAreNeverDrawn() {
        SystemRandom random;
        LessonClass &lesson = LessonFor("class", "roster");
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

    // A roster that changes starts afresh; another class keeps its own round.
    void aChangedRosterStartsAfresh() {
        SystemRandom random;
        LessonClass &first = LessonFor("a", "A-1\r\nB-2\r\n");
        const int drawn = PickForLesson(first, 2, true, random).value_or(0);
        first.setLeftOut(1 - drawn, true); // the other one: nobody is left in the round
        LessonClass &other = LessonFor("b", "C-1\r\n");
        QCOMPARE(LeftInRound(other, 1), 1);
        QCOMPARE(LeftInRound(LessonFor("a", "A-1\r\nB-2\r\n"), 2), 0);
        QCOMPARE(LeftInRound(LessonFor("a", "A-1\r\nB-2\r\nD-3\r\n"), 3), 3);
    }

    void aClassOfOneAndAnEmptyClass() {
        SystemRandom random;
        LessonClass &lesson = LessonFor("one", "A-1\r\n");
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(PickForLesson(lesson, 1, true, random), std::optional<int>(0));
        }
        QVERIFY(!PickForLesson(LessonFor("none", ""), 0, true, random));
    }
};

QTEST_GUILESS_MAIN(TestLessonRounds)
#include "tst_lessonrounds.moc"
