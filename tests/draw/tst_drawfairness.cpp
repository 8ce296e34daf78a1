// Over many draws every row is picked equally often, and a pick says nothing about the
// next. The real random source and the real tick code are used, the final tick invoked
// directly. The significance level of 1e-6 makes a false alarm a one-in-a-million event,
// while a biased draw at these sample sizes gives p-values far below it (shown by the
// checks at the end, which feed the same statistics deliberately biased sources).
#include "BiasedRandom.h"
#include "ChiSquare.h"
#include "DrawFixture.h"
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "platform/FileSystem.h"
#include "platform/RandomSource.h"

#include <QTest>
#include <map>

namespace {

constexpr double kSignificance = 1e-6;
constexpr int kDraws = 100000;

struct Results {
    std::vector<long> rows;  // how often each row was picked
    std::vector<long> pairs; // non-overlapping consecutive pairs (first * n + second)
};

} // namespace

class TestDrawFairness : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFiles> m_folder;

    Results draw(RandomSource &random, int rows, int draws) {
        const QString rosterFile = ClassFolder() + QStringLiteral("/fair.txt");
        std::string roster;
        for (int i = 0; i < rows; ++i) {
            roster += "S" + std::to_string(i) + "-" + std::to_string(i) + "\r\n";
        }
        if (!platform::WriteWholeFile(rosterFile, roster)) {
            return {};
        }
        DrawFixture fixture(random);
        fixture.session.setRosterPath(rosterFile);
        StartDrawOfCurrentRoster(fixture.page());
        std::map<QString, int> rowOf;
        for (int i = 0; i < rows; ++i) {
            rowOf[QStringLiteral("S%1").arg(i)] = i;
        }
        Results results{std::vector<long>(static_cast<size_t>(rows)),
                        std::vector<long>(static_cast<size_t>(rows * rows))};
        int previous = -1;
        for (int i = 0; i < draws; ++i) {
            fixture.session.setTickCount(kFinalTick - 1);
            DrawTick(fixture.page());
            const int picked = rowOf.at(fixture.announcements.back());
            ++results.rows[static_cast<size_t>(picked)];
            if (i % 2 == 1) {
                ++results.pairs[static_cast<size_t>(previous * rows + picked)];
            }
            previous = picked;
        }
        return results;
    }

private slots:
    void init() {
        m_folder = std::make_unique<TempProgramFiles>();
        QVERIFY(EnsureDataFolders());
    }
    void cleanup() { m_folder.reset(); }

    void picksAreUniformAndIndependent_data() {
        QTest::addColumn<int>("rows");
        for (const int rows : {1, 2, 7, 45, 120}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 rows").arg(rows))) << rows;
        }
    }
    void picksAreUniformAndIndependent() {
        QFETCH(int, rows);
        SystemRandom random;
        const Results results = draw(random, rows, kDraws);
        if (rows == 1) {
            QCOMPARE(results.rows[0], long(kDraws));
            return;
        }
        const double uniform = UniformityPValue(results.rows);
        qInfo("rows p = %g", uniform);
        QVERIFY2(uniform > kSignificance, qPrintable(QString::number(uniform)));
        if (rows <= 45) {
            const double pairs = UniformityPValue(results.pairs);
            qInfo("pairs p = %g", pairs);
            QVERIFY2(pairs > kSignificance, qPrintable(QString::number(pairs)));
        }
    }

    // The same checks reject draws that are biased in the ways a draw goes wrong.
    void theChecksCatchABiasedDraw() {
        ModuloBiasedRandom modulo;
        const double biased = UniformityPValue(draw(modulo, 45, kDraws).rows);
        qInfo("modulo-biased rows p = %g", biased);
        QVERIFY(biased < kSignificance);

        CoarseSeedRandom coarse;
        const double repeated = UniformityPValue(draw(coarse, 7, 20000).pairs);
        qInfo("second-seeded pairs p = %g", repeated);
        QVERIFY(repeated < kSignificance);

        // A source that repeats its last pick more often than chance.
        StickyRandom sticky;
        const double leaning = UniformityPValue(draw(sticky, 7, 20000).pairs);
        qInfo("sticky pairs p = %g", leaning);
        QVERIFY(leaning < kSignificance);
    }

    void theStatisticItself() {
        // Known values: Q(1, 1) = e^-1; a perfectly even count has p = 1.
        QVERIFY(std::fabs(UpperIncompleteGammaQ(1, 1) - std::exp(-1.0)) < 1e-12);
        QCOMPARE(UniformityPValue({100, 100, 100}), 1.0);
        // Chi-square with 1 degree of freedom at 23.93 is about 1e-6.
        QVERIFY(std::fabs(UpperIncompleteGammaQ(0.5, 23.93 / 2) / 1e-6 - 1) < 0.02);
    }
};

QTEST_MAIN(TestDrawFairness)
#include "tst_drawfairness.moc"
