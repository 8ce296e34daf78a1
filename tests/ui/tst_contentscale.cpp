// The main window's content grows and shrinks evenly with the window, and whatever moves at
// run time keeps to the same places at every size.
#include "MainWindowFixture.h"
#include "core/PeriodTimer.h"
#include "online/Ticker.h"
#include "ui/PageViews.h"
#include "ui/toolkit/ContentScale.h"
#include "ui/toolkit/ReportList.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <functional>

namespace {

// Some controls of each kind and depth: on the window, in the group box, on each page.
struct Design {
    const char *name;
    QRect place;
};
constexpr Design kDesign[] = {
    {"选择夹1", {88, 96, 960, 336}},     {"分组框1", {912, 576, 248, 32}},
    {"标签时间", {976, 608, 184, 24}},   {"标签1", {0, 0, 88, 32}},
    {"超级按钮2", {272, 152, 216, 32}},  {"编辑框1", {808, 120, 124, 24}},
    {"超级列表框2", {8, 168, 264, 112}}, {"透明标签3", {440, 162, 312, 46}},
    {"标签6", {432, 160, 328, 120}},     {"图片框2", {280, 168, 120, 112}},
};

QString Describe(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestContentScale : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_main;

    template <typename T = QWidget> T *find(const char *name) const {
        return m_main->find<T>(name);
    }
    QWidget &window() const { return m_main->window; }

    void open(bool effects = false) {
        SettingsRecord settings;
        settings.EffectsEnabled = effects;
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // where the list starts, whom it draws
        m_main = std::make_unique<MainWindowFixture>(settings, std::move(fakes));
        QVERIFY(QTest::qWaitForWindowExposed(&m_main->window));
    }

    // Where a control of the window's units stands in pixels at `factor`, centred in the
    // window when the window's shape differs from the design's.
    QRect expected(const Design &design, double factor) const {
        QWidget *control = find(design.name);
        const QRect &p = design.place;
        const auto s = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
        QPoint offset;
        if (control->parentWidget() == &window()) {
            offset = {(window().width() - s(1189)) / 2, (window().height() - s(749)) / 2};
        }
        return QRect(s(p.x()), s(p.y()), s(p.x() + p.width()) - s(p.x()),
                     s(p.y() + p.height()) - s(p.y()))
            .translated(offset);
    }

    void showEveryPage(const std::function<void()> &check) {
        for (int page = 0; page < 3; ++page) {
            find<QTabWidget>("选择夹1")->setCurrentIndex(page);
            check();
        }
    }

private slots:
    void cleanup() { m_main.reset(); }

    void theWholeContentScalesEvenly_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("factor");
        QTest::newRow("twice") << QSize(2378, 1498) << 2.0;
        QTest::newRow("half") << QSize(595, 375) << 0.5;
        QTest::newRow("1024x768 free area") << QSize(1008, 635) << 1008.0 / 1189;
        QTest::newRow("wide and low") << QSize(1920, 749) << 1.0;
        QTest::newRow("200x150") << QSize(200, 150) << 200.0 / 1189;
        QTest::newRow("7680x4320") << QSize(7680, 4320) << 4320.0 / 749;
    }
    void theWholeContentScalesEvenly() {
        QFETCH(QSize, size);
        QFETCH(double, factor);
        open();
        const QFont plain = find("按钮1")->font();
        const int nameSize = find("透明标签3")->font().pixelSize();
        QCOMPARE(nameSize, 24);
        window().resize(size);
        QCOMPARE(window().size(), size);

        for (const Design &design : kDesign) {
            QCOMPARE(find(design.name)->geometry(), expected(design, factor));
        }
        // Fonts, style-sheet lengths and columns grow with the controls.
        QVERIFY(std::abs(find("按钮1")->font().pointSizeF() -
                         std::max(1.0, plain.pointSizeF() * factor)) < 0.01);
        QCOMPARE(find("透明标签3")->font().pixelSize(),
                 std::max(1, static_cast<int>(std::lround(24 * factor))));
        QCOMPARE(find<ReportList>("超级列表框2")->columnWidth(1),
                 static_cast<int>(std::lround(124 * factor)));

        // Nothing the teacher can see stands outside the window.
        showEveryPage([&] {
            for (QWidget *control : window().findChildren<QWidget *>()) {
                if (!control->isVisible() || control->objectName().isEmpty() ||
                    control->objectName().startsWith(QStringLiteral("qt_"))) {
                    continue;
                }
                const QRect onWindow(control->mapTo(&window(), QPoint(0, 0)), control->size());
                QVERIFY2(window().rect().contains(onWindow),
                         qPrintable(control->objectName() + QLatin1Char(' ') + Describe(onWindow)));
            }
        });

        // Back at its own size every control stands exactly where its table says.
        window().resize(1189, 749);
        for (const Design &design : kDesign) {
            QCOMPARE(find(design.name)->geometry(), design.place);
        }
        QCOMPARE(find("按钮1")->font(), plain);
        QCOMPARE(find("透明标签3")->font().pixelSize(), 24);
        QCOMPARE(find<ReportList>("超级列表框2")->columnWidth(1), 124);
    }

    // The slide to the editing page ends where the list stands in the window's units, one unit
    // per step, however large the window is drawn.
    void theSlideKeepsToTheWindowsUnits() {
        open(true);
        window().resize(2378, 1498);
        ReportList *list = find<ReportList>("超级列表框1");
        content_scale::MoveTo(*list, 340, 200);
        QCOMPARE(list->pos(), QPoint(680, 400));
        find<QAbstractButton>("超级按钮3")->click();
        QCOMPARE(content_scale::Position(*list), QPoint(344, 208));
        QCOMPARE(list->geometry(), QRect(688, 416, 784, 352));

        // Made smaller afterwards, it stays at the same place of the content.
        window().resize(1189 * 3 / 4, 749 * 3 / 4);
        QCOMPARE(content_scale::Position(*list), QPoint(344, 208));
        QCOMPARE(list->pos(), QPoint(258, 156));
    }

    // The ticker's caption rises through its box and comes back in at the same units.
    void theTickerRisesInTheWindowsUnits() {
        open();
        window().resize(2378, 1498);
        auto *label = find<QLabel>("消息标签");
        PeriodTimer show, slide, wait;
        TickerLabelView caption(*label);
        Ticker ticker(TickerControls{caption, show, slide, wait});
        content_scale::MoveTo(*label, 88, 1);
        ticker.TickerSlideTick();
        QCOMPARE(label->pos(), QPoint(176, 0));
        QCOMPARE(wait.period(), 3000); // stopped at the top, as at its own size
        content_scale::MoveTo(*label, 88, -15);
        ticker.TickerSlideTick();
        QCOMPARE(content_scale::Position(*label), QPoint(88, 16)); // back below the box
        QCOMPARE(label->pos(), QPoint(176, 32));
    }
};

QTEST_MAIN(TestContentScale)
#include "tst_contentscale.moc"
