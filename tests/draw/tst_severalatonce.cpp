// Several students drawn at once: every set equally likely, nobody twice in a draw, a draw
// that says nothing about the next, and rounds and left-out students kept as in the single
// draw. The fair cases use the real random source, re-seeded from the clock before every
// draw as every tick of the draw is; the same statistics fed biased sources must reject
// them. Significance 1e-6, as in the single draw's checks: a false alarm is a
// one-in-a-million event.
#include "BiasedRandom.h"
#include "ChiSquare.h"
#include "FakeServices.h"
#include "draw/DrawSession.h"
#include "draw/Lesson.h"
#include "platform/RandomSource.h"

#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <numeric>

namespace {

constexpr double kSignificance = 1e-6;
constexpr int kDraws = 100000;

enum class Source { Fair, ModuloBiased, Sticky };

std::unique_ptr<RandomSource> Make(Source source, int students) {
    switch (source) {
    case Source::Fair:
        return std::make_unique<SystemRandom>();
    case Source::ModuloBiased:
        // A byte's bias is too slight to see in a class of 7 at these sample sizes.
        return std::make_unique<ModuloBiasedRandom>(students < 10 ? 32 : 256);
    case Source::Sticky:
        return std::make_unique<StickyRandom>();
    }
    return nullptr;
}

std::vector<QString> Students(int count) {
    std::vector<QString> students;
    for (int i = 0; i < count; ++i) {
        students.push_back(StudentKey(QStringLiteral("S%1").arg(i), QString::number(i)));
    }
    return students;
}

// Every set of `size` rows among the first `rows`, numbered: the cells of the statistics.
std::map<std::vector<int>, size_t> SetCells(int rows, int size) {
    std::map<std::vector<int>, size_t> cells;
    std::vector<int> set(static_cast<size_t>(size));
    std::iota(set.begin(), set.end(), 0);
    while (true) {
        cells.emplace(set, cells.size());
        int i = size - 1;
        while (i >= 0 && set[static_cast<size_t>(i)] == rows - size + i) {
            --i;
        }
        if (i < 0) {
            return cells;
        }
        ++set[static_cast<size_t>(i)];
        for (int j = i + 1; j < size; ++j) {
            set[static_cast<size_t>(j)] = set[static_cast<size_t>(j) - 1] + 1;
        }
    }
}

// Whether `picks` holds no row twice.
bool AllDifferent(std::vector<int> picks) {
    std::sort(picks.begin(), picks.end());
    return std::adjacent_find(picks.begin(), picks.end()) == picks.end();
}

} // namespace

Q_DECLARE_METATYPE(Source)

class TestSeveralAtOnce : public QObject {
    Q_OBJECT

    DrawSession m_session; // the lessons, forgotten before each test

    // The set drawn, as its cell; -1 (and a failed check) for a draw that breaks the rules.
    // Re-seeded from the clock first, as the tick that picks is.
    static long drawSet(LessonClass &lesson, int students, int count, RandomSource &random,
                        const std::map<std::vector<int>, size_t> &cells) {
        random.seedFromClock();
        std::vector<int> picks = PickSeveralForLesson(lesson, students, count, false, random);
        std::sort(picks.begin(), picks.end());
        const auto cell = cells.find(picks);
        return cell == cells.end() ? -1 : static_cast<long>(cell->second);
    }

private slots:
    void init() { m_session.forgetLessons(); }

    // The last `leftOut` students are left out; the sets are counted over the others.
    void everySetIsEquallyLikely_data() {
        QTest::addColumn<int>("students");
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<int>("count");
        QTest::addColumn<Source>("source");
        const struct {
            const char *name;
            int students, leftOut, count;
        } cases[] = {{"pairs of 7", 7, 0, 2},
                     {"triples of 7", 7, 0, 3},
                     {"pairs of 45", 45, 0, 2},
                     {"triples of 7, 2 left out", 7, 2, 3}};
        for (const auto &c : cases) {
            QTest::newRow(c.name) << c.students << c.leftOut << c.count << Source::Fair;
            QTest::newRow(
                qPrintable(QStringLiteral("%1, modulo-biased").arg(QLatin1StringView(c.name))))
                << c.students << c.leftOut << c.count << Source::ModuloBiased;
        }
    }
    void everySetIsEquallyLikely() {
        QFETCH(int, students);
        QFETCH(int, leftOut);
        QFETCH(int, count);
        QFETCH(Source, source);
        const std::unique_ptr<RandomSource> random = Make(source, students);
        LessonClass &lesson = m_session.lessonFor(QStringLiteral("class"), QStringLiteral("roster"),
                                                  Students(students));
        for (int row = students - leftOut; row < students; ++row) {
            lesson.setLeftOut(row, true);
        }
        const std::map<std::vector<int>, size_t> cells = SetCells(students - leftOut, count);
        std::vector<long> counts(cells.size(), 0);
        for (int i = 0; i < kDraws; ++i) {
            const long cell = drawSet(lesson, students, count, *random, cells);
            QVERIFY2(cell >= 0, "a student twice, one left out, or too few in a draw");
            ++counts[static_cast<size_t>(cell)];
        }
        const double p = UniformityPValue(counts);
        qInfo("sets p = %g", p);
        if (source == Source::Fair) {
            QVERIFY2(p > kSignificance, qPrintable(QString::number(p)));
        } else {
            QVERIFY2(p < kSignificance, qPrintable(QString::number(p)));
        }
    }

    // (previous set, next set) over non-overlapping pairs of consecutive draws: the pairs
    // are then independent of each other by chance, so the plain chi-square holds (counting
    // overlapping pairs would need a serial statistic of its own).
    void aDrawSaysNothingAboutTheNext_data() {
        QTest::addColumn<Source>("source");
        QTest::newRow("fair") << Source::Fair;
        QTest::newRow("sticky") << Source::Sticky;
    }
    void aDrawSaysNothingAboutTheNext() {
        QFETCH(Source, source);
        constexpr int students = 7;
        const std::unique_ptr<RandomSource> random = Make(source, students);
        LessonClass &lesson = m_session.lessonFor(QStringLiteral("class"), QStringLiteral("roster"),
                                                  Students(students));
        const std::map<std::vector<int>, size_t> cells = SetCells(students, 2);
        std::vector<long> pairs(cells.size() * cells.size(), 0);
        long previous = -1;
        for (int i = 0; i < kDraws; ++i) {
            const long cell = drawSet(lesson, students, 2, *random, cells);
            QVERIFY(cell >= 0);
            if (i % 2 == 1) {
                ++pairs[static_cast<size_t>(previous) * cells.size() + static_cast<size_t>(cell)];
            }
            previous = cell;
        }
        const double p = UniformityPValue(pairs);
        qInfo("consecutive sets p = %g", p);
        if (source == Source::Fair) {
            QVERIFY2(p > kSignificance, qPrintable(QString::number(p)));
        } else {
            QVERIFY2(p < kSignificance, qPrintable(QString::number(p)));
        }
    }

    // Rounds, three at a time in a class of 7 (less those left out): nobody twice in a
    // draw, and the picks, one after the other, fall into rounds of the whole class, each
    // student once per round, also where a round ends in the middle of a draw.
    void roundsHoldAcrossDraws_data() {
        QTest::addColumn<int>("leftOut");
        QTest::newRow("7 students") << 0;
        QTest::newRow("1 left out (rounds of 6)") << 1;
        QTest::newRow("2 left out (rounds of 5)") << 2;
    }
    void roundsHoldAcrossDraws() {
        QFETCH(int, leftOut);
        constexpr int students = 7;
        constexpr int count = 3;
        const int open = students - leftOut;
        SystemRandom random;
        LessonClass &lesson = m_session.lessonFor(QStringLiteral("class"), QStringLiteral("roster"),
                                                  Students(students));
        for (int row = 0; row < leftOut; ++row) {
            lesson.setLeftOut(row * 3, true); // spread over the list
        }
        std::vector<int> round; // the current round's picks so far
        int crossings = 0;      // draws that ended a round and began the next
        for (int draw = 0; draw < 3000; ++draw) {
            random.seedFromClock();
            const std::vector<int> picks =
                PickSeveralForLesson(lesson, students, count, true, random);
            QCOMPARE(static_cast<int>(picks.size()), count);
            QVERIFY2(AllDifferent(picks), "a student twice in one draw");
            const bool crosses = static_cast<int>(round.size()) + count > open;
            crossings += crosses ? 1 : 0;
            for (const int row : picks) {
                QVERIFY(row >= 0 && row < students && !lesson.isLeftOut(row));
                round.push_back(row);
                if (static_cast<int>(round.size()) == open) {
                    QVERIFY2(AllDifferent(round), "a student twice in one round");
                    round.clear();
                }
            }
            QVERIFY2(AllDifferent(round), "a student twice in one round");
            // Those of the old round drawn in this draw are still to come in the new one.
            QCOMPARE(LeftInRound(lesson, students),
                     round.empty() ? 0 : open - static_cast<int>(round.size()));
        }
        // Rounds of 6 end with a draw of three; rounds of 7 and 5 end in the middle of one.
        QCOMPARE(crossings > 0, open % count != 0);
    }

    // Fewer open students than asked for: all of them, each once, and nothing where
    // nobody can be drawn; rounds or not.
    void fewerThanAskedFor_data() {
        QTest::addColumn<int>("students");
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("drawn");
        QTest::newRow("2 students, 3 asked") << 2 << 0 << 3 << 2;
        QTest::newRow("a class of one, 10 asked") << 1 << 0 << 10 << 1;
        QTest::newRow("5 students, 3 left out, 4 asked") << 5 << 3 << 4 << 2;
        QTest::newRow("everybody left out") << 4 << 4 << 2 << 0;
        QTest::newRow("an empty class") << 0 << 0 << 2 << 0;
        QTest::newRow("none asked") << 5 << 0 << 0 << 0;
    }
    void fewerThanAskedFor() {
        QFETCH(int, students);
        QFETCH(int, leftOut);
        QFETCH(int, count);
        QFETCH(int, drawn);
        SystemRandom random;
        for (const bool rounds : {false, true}) {
            LessonClass &lesson = m_session.lessonFor(QStringLiteral("class"),
                                                      QStringLiteral("roster"), Students(students));
            for (int row = 0; row < leftOut; ++row) {
                lesson.setLeftOut(row, true);
            }
            for (int draw = 0; draw < 20; ++draw) {
                const std::vector<int> picks =
                    PickSeveralForLesson(lesson, students, count, rounds, random);
                QCOMPARE(static_cast<int>(picks.size()), drawn);
                QVERIFY(AllDifferent(picks));
                for (const int row : picks) {
                    QVERIFY(row >= leftOut && row < students);
                }
            }
            m_session.forgetLessons();
        }
    }

    // What the source is asked: one index among the students still open, in list order,
    // per pick. A single pick asks exactly what the single draw always asked, so a draw of
    // one is the single draw; the scripted values show whom each index means.
    void theSourceIsAskedOnceAPick() {
        FakeRandom random;
        LessonClass &lesson =
            m_session.lessonFor(QStringLiteral("class"), QStringLiteral("roster"), Students(6));
        lesson.setLeftOut(1, true);
        lesson.drawnThisRound = {true}; // row 0 drawn: open are 2, 3, 4, 5
        random.push(3);
        QCOMPARE(PickForLesson(lesson, 6, true, random), std::optional<int>(5));
        // Open now: 2, 3, 4, all three drawn (3, 4, 2); then a new round, open but for
        // those three of this draw: 0, 5.
        for (const int value : {1, 1, 0, 1}) {
            random.push(value);
        }
        QCOMPARE(PickSeveralForLesson(lesson, 6, 4, true, random), (std::vector<int>{3, 4, 2, 5}));
        const std::vector<std::pair<int, int>> asked{{0, 3}, {0, 2}, {0, 1}, {0, 0}, {0, 1}};
        QCOMPARE(random.ranges().size(), asked.size());
        for (size_t i = 0; i < asked.size(); ++i) {
            QCOMPARE(std::make_pair(random.ranges()[i].low, random.ranges()[i].high), asked[i]);
        }
        QCOMPARE(random.seeds(), 0);
        QCOMPARE(LeftInRound(lesson, 6), 4); // 0, 2, 3, 4: only 5 drawn in the new round
    }
};

QTEST_GUILESS_MAIN(TestSeveralAtOnce)
#include "tst_severalatonce.moc"
