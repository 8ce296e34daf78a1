// Text on the colour effect's backgrounds: the contrast rule against WCAG's own figures, and
// every colour the effect can paint.
#include "ui/ColourCycling.h"
#include "ui/toolkit/Contrast.h"

#include <QTest>

// Checks ContrastRatio against reference figures, ReadableTextOn's choice of text colour, and that
// choice on every colour ComposeColour can produce.
class TestContrast : public QObject {
    Q_OBJECT

private slots:
    // The expected ratios are rounded to two places, with rows on either side of 4.5.
    void contrastAsWcagMeasuresIt_data() {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white, the most there is")
            << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("a colour on itself, the least")
            << QColor(90, 160, 30) << QColor(90, 160, 30) << 1.0;
        QTest::newRow("#777777 on white, just short of 4.5")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("#767676 on white, just past it")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("pure red on black") << QColor(Qt::red) << QColor(Qt::black) << 5.25;
        QTest::newRow("pure blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    }
    void contrastAsWcagMeasuresIt() {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        // The tolerance of 0.01 matches the two-place rounding; for example, #777777 on white must
        // come out between 4.47 and 4.49.
        QVERIFY2(std::abs(ContrastRatio(first, second) - ratio) < 0.01,
                 qPrintable(QString::number(ContrastRatio(first, second))));
        // The ratio must not depend on argument order, so callers need not put the lighter colour
        // first.
        QCOMPARE(ContrastRatio(second, first), ContrastRatio(first, second));
    }

    // The rows fall on both sides of the switch from black text to white text.
    void theTextColourForABackground_data() {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("the window's own light grey keeps black")
            << QColor(239, 239, 239) << QColor(Qt::black);
        QTest::newRow("a pale yellow keeps black") << QColor(250, 240, 180) << QColor(Qt::black);
        QTest::newRow("a middle grey, where black reaches only 3.5, turns white")
            << QColor(100, 100, 100) << QColor(Qt::white);
        QTest::newRow("a dark blue turns white") << QColor(20, 20, 90) << QColor(Qt::white);
        QTest::newRow("pure blue turns white") << QColor(Qt::blue) << QColor(Qt::white);
        QTest::newRow("pure green keeps black") << QColor(Qt::green) << QColor(Qt::black);
        QTest::newRow("pure red keeps black, 5.25 against white's 4.0")
            << QColor(Qt::red) << QColor(Qt::black);
    }
    void theTextColourForABackground() {
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        // QCOMPARE on QColor needs exactly black or exactly white, not merely a dark or a light
        // colour.
        QCOMPARE(ReadableTextOn(background), text);
    }

    // The walks run to 3 past 0..255 and the colour value wraps, so the effect can paint any
    // colour at all: every one of the 16.7 million gets text of at least 4.5 : 1.
    void everyColourTheEffectCanPaintGetsReadableText() {
        // The colours the walk's ends make are colours like any other.
        for (const int edge : {-3, -1, 0, 255, 256, 258}) {
            // Component values outside 0..255, where the walks can end, must still compose into a
            // valid colour.
            QVERIFY(ComposeColour(edge, edge, edge).isValid());
        }
        // The search starts at 21, the largest possible ratio, so the first lower ratio found is
        // recorded.
        double weakest = 21;
        QColor weakestOn;
        // There are 256 × 256 × 256 = 16,777,216 backgrounds, each passed through ComposeColour as
        // the effect would paint it.
        for (int red = 0; red < 256; ++red) {
            for (int green = 0; green < 256; ++green) {
                for (int blue = 0; blue < 256; ++blue) {
                    const QColor background = ComposeColour(red, green, blue);
                    // This measures the text colour chosen for this background against the
                    // background itself.
                    const double ratio = ContrastRatio(ReadableTextOn(background), background);
                    // Because the comparison is strict, a tie keeps the colour found first, and
                    // the failure message names that colour.
                    if (ratio < weakest) {
                        weakest = ratio;
                        weakestOn = background;
                    }
                }
            }
        }
        QVERIFY2(weakest >= kReadableContrast,
                 qPrintable(QStringLiteral("%1 : 1 on %2").arg(weakest).arg(weakestOn.name())));
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
