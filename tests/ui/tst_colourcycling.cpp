// The drifting colours: the walk rule, the colour value, the walkers' life, the paint order
// and the clock text.
#include "FakeServices.h"
#include "core/PeriodTimer.h"
#include "core/Settings.h"
#include "ui/ClockText.h"
#include "ui/ColourCycling.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/Contrast.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <map>

namespace {

struct Walk {
    int end;
    std::vector<int> values; // the component at each wait, then the end
    std::vector<int> waits;
};

// The first walk from `start`, stepped one due step at a time: it ends where the second walk
// begins (and re-seeds).
Walk RunWalk(int start, std::initializer_list<int> script) {
    FakeRandom random;
    random.answerLowestWhenUnscripted(); // the waits after the scripted ones
    for (const int value : script) {
        random.push(value);
    }
    ComponentWalk steps(random, start, 0);
    Walk walk;
    qint64 now = 0;
    while (random.seeds() == 1) {
        walk.values.push_back(steps.value());
        walk.waits.push_back(static_cast<int>(steps.nextStepAt() - now));
        now = steps.nextStepAt();
        steps.advanceTo(now);
    }
    walk.end = steps.value();
    walk.values.push_back(walk.end);
    return walk;
}

// Records, for each widget, the first time its background colour was set.
class PaintOrder : public QObject {
public:
    std::vector<QString> order;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "底色" &&
            std::find(order.begin(), order.end(), watched->objectName()) == order.end()) {
            order.push_back(watched->objectName());
        }
        return false;
    }
};

SettingsRecord EffectsOn() {
    SettingsRecord settings;
    settings.EffectsEnabled = true;
    return settings;
}

} // namespace

class TestColourCycling : public QObject {
    Q_OBJECT

private slots:
    void walkUpPastTheTarget() {
        // target 130, step 2, then the waits
        const Walk walk = RunWalk(128, {130, 2, 40, 130, 99});
        QCOMPARE(walk.values, (std::vector<int>{128, 130, 132}));
        QCOMPARE(walk.end, 132); // one step beyond the target
        QCOMPARE(walk.waits, (std::vector<int>{40, 130}));
    }

    void walkDownPastTheTarget() {
        const Walk walk = RunWalk(10, {5, 3});
        QCOMPARE(walk.values, (std::vector<int>{10, 7, 4}));
        QCOMPARE(walk.end, 4);
    }

    void aWalkCanLeaveTheRange() {
        QCOMPARE(RunWalk(255, {255, 3}).end, 258);
        QCOMPARE(RunWalk(0, {0, 2}).end, 2);
        QCOMPARE(RunWalk(1, {0, 3}).end, -2);
    }

    void aWalkAtItsTargetStillSteps() {
        const Walk walk = RunWalk(50, {50, 1});
        QCOMPARE(walk.values, (std::vector<int>{50, 51}));
    }

    void walkDrawsItsNumbersInOrder() {
        FakeRandom random;
        random.answerLowestWhenUnscripted(); // the ranges asked for are the subject
        ComponentWalk walk(random, 128, 0);
        QCOMPARE(random.seeds(), 1);
        QCOMPARE(random.ranges()[0].high, 255); // the target
        QCOMPARE(random.ranges()[1].low, 1);    // the step size
        QCOMPARE(random.ranges()[1].high, 3);
        QCOMPARE(random.ranges()[2].low, 40); // a wait
        QCOMPARE(random.ranges()[2].high, 130);
    }

    void colourValue_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("plain") << 10 << 20 << 30 << QColor(10, 20, 30);
        QTest::newRow("green keeps its low byte") << 10 << 256 + 20 << 30 << QColor(10, 20, 30);
        QTest::newRow("red past 255 carries into green") << 257 << 20 << 30 << QColor(1, 21, 30);
        QTest::newRow("blue past 255 leaves the colour") << 1 << 2 << 258 << QColor(1, 2, 2);
    }
    void colourValue() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(QColor, colour);
        QCOMPARE(ComposeColour(red, green, blue), colour);
    }

    // Steps fall due while nobody looks, and are all there when the colour is read: every
    // component moves by 1 to 3 at a time, at most one step per 40 ms.
    void aWalkTakesEveryStepDueByTheTimeItIsRead() {
        FakeRandom random;
        random.answerLowestWhenUnscripted(); // target 0, steps of 1, waits of 40 ms
        ComponentWalk walk(random, 128, 1000);
        QCOMPARE(walk.advanceTo(1039), 128);
        QCOMPARE(walk.advanceTo(1040), 127);
        QCOMPARE(walk.advanceTo(1000 + 40 * 10), 118);
        QCOMPARE(walk.advanceTo(1000 + 40 * 129), -1); // one step past the target 0
        QCOMPARE(random.seeds(), 2);                   // and the next walk began there
    }

    void theCyclingRunsAndStops() {
        ColourCycling cycling;
        cycling.start();
        QVERIFY(cycling.running());
        QTest::qWait(600);
        const int red = cycling.component(ColourCycling::Red);
        const int green = cycling.component(ColourCycling::Green);
        const int blue = cycling.component(ColourCycling::Blue);
        QVERIFY(red != 128 || green != 128 || blue != 128);
        // At most one step of at most 3 every 40 ms.
        for (const int value : {red, green, blue}) {
            QVERIFY2(std::abs(value - 128) <= 3 * (600 / 40 + 5),
                     qPrintable(QString::number(value)));
        }
        cycling.stop();
        QVERIFY(!cycling.running());
        const QColor stopped = cycling.colour();
        QTest::qWait(300);
        QCOMPARE(cycling.colour(), stopped);
    }

    void paintsTheNineControlsInOrder() {
        SettingsRecord settings = EffectsOn();
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        MainWindow window(*fakes.services, settings);
        PaintOrder order;
        const QStringList names{
            QStringLiteral("标签7"),     QStringLiteral("标签1"),    QStringLiteral("消息标签"),
            QStringLiteral("标签00123"), QStringLiteral("标签时间"), QStringLiteral("MainWindow"),
            QStringLiteral("选择夹1"),   QStringLiteral("标签5"),    QStringLiteral("分组框1")};
        window.installEventFilter(&order);
        for (const QString &name : names) {
            if (auto *widget = window.findChild<QWidget *>(name)) {
                widget->installEventFilter(&order);
            }
        }
        window.runCreationSequence();
        auto *timer = window.findChild<PeriodTimer *>(QStringLiteral("时钟渐变底色"));
        QCOMPARE(timer->period(), 80);
        QTRY_COMPARE(order.order.size(), size_t(9));
        QCOMPARE(QStringList(order.order.begin(), order.order.end()), names);
        auto *label = window.findChild<QLabel *>(QStringLiteral("标签7"));
        QVERIFY(label->autoFillBackground());
    }

    // The colour reaches the nine and nothing else: every other control keeps its palette,
    // and the window and the tab control show the colour where no control stands.
    void nothingElseChangesColour() {
        SettingsRecord settings = EffectsOn();
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        MainWindow window(*fakes.services, settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSet<QString> nine{QStringLiteral("标签7"),    QStringLiteral("标签1"),
                                 QStringLiteral("消息标签"), QStringLiteral("标签00123"),
                                 QStringLiteral("标签时间"), QStringLiteral("选择夹1"),
                                 QStringLiteral("标签5"),    QStringLiteral("分组框1")};
        std::map<QWidget *, QColor> before;
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            if (!nine.contains(widget->objectName())) {
                before[widget] = widget->palette().color(QPalette::Window);
            }
        }
        window.runCreationSequence();
        auto *label = window.findChild<QLabel *>(QStringLiteral("标签7"));
        QTRY_VERIFY(label->autoFillBackground());
        QTest::qWait(300); // a few more ticks
        int unchanged = 0;
        for (const auto &[widget, colour] : before) {
            QVERIFY2(widget->palette().color(QPalette::Window) == colour,
                     qPrintable(widget->objectName() + QStringLiteral(" changed colour")));
            ++unchanged;
        }
        QVERIFY(unchanged > 20); // buttons, lists and their headers, edit boxes, pages
        const QColor colour = label->palette().color(QPalette::Window);
        const QImage shot = window.grab().toImage();
        QCOMPARE(shot.pixelColor(20, 20), colour);   // the window, left of the tab control
        QCOMPARE(shot.pixelColor(120, 120), colour); // the tab control, above the buttons
        QVERIFY(shot.pixelColor(window.findChild<QWidget *>(QStringLiteral("超级按钮2"))
                                    ->geometry()
                                    .translated(88, 96)
                                    .center()) != colour);
    }

    // On a dark and a middle colour of the effect (where black text was unreadable) and on a
    // light one, every caption that stands on the colour, on each page, is drawn at a
    // contrast of at least 4.5 : 1: its most contrasting pixel against the colour around it.
    void captionsOnTheColourStayReadable_data() {
        QTest::addColumn<QColor>("colour");
        QTest::newRow("a dark blue") << QColor(20, 20, 90);
        QTest::newRow("a middle grey") << QColor(100, 100, 100);
        QTest::newRow("a pale yellow") << QColor(250, 240, 180);
    }
    void captionsOnTheColourStayReadable() {
        QFETCH(QColor, colour);
        SettingsRecord settings = EffectsOn();
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        MainWindow window(*fakes.services, settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("选择夹1"));
        auto *rounds = window.findChild<QLabel *>(QStringLiteral("本轮标签"));
        rounds->setText(QStringLiteral("本轮还剩 12 人")); // as with rounds switched on
        rounds->show();
        QStringList checked;
        QStringList unreadable;
        for (const int page :
             {MainWindow::kHomePage, MainWindow::kEditPage, MainWindow::kDrawPage}) {
            tabs->setCurrentIndex(page);
            window.paintEffectColour(colour);
            const QImage shot = window.grab().toImage();
            for (const QLabel *label : window.findChildren<QLabel *>()) {
                if (!label->isVisible() || label->text().trimmed().isEmpty()) {
                    continue;
                }
                const QRect box(label->mapTo(&window, QPoint(0, 0)), label->size());
                // A caption on the colour: the colour all round its box.
                const QRect inside = box.intersected(shot.rect()).adjusted(0, 0, -1, -1);
                if (inside.width() < 2 || inside.height() < 2 ||
                    shot.pixelColor(inside.topLeft()) != colour ||
                    shot.pixelColor(inside.bottomRight()) != colour) {
                    continue;
                }
                double strongest = 1;
                for (int y = inside.top(); y <= inside.bottom(); ++y) {
                    for (int x = inside.left(); x <= inside.right(); ++x) {
                        strongest =
                            std::max(strongest, ContrastRatio(shot.pixelColor(x, y), colour));
                    }
                }
                checked << label->objectName();
                if (strongest < kReadableContrast) {
                    unreadable << QStringLiteral("%1 \"%2\" at %3 : 1")
                                      .arg(label->objectName(), label->text())
                                      .arg(strongest, 0, 'f', 2);
                }
            }
        }
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
        checked.removeDuplicates();
        checked.sort();
        // The lower edge's captions, and the captions on the editing and the draw page.
        for (const char *name :
             {"标签7", "标签1", "消息标签", "标签00123", "透明标签2", "本轮标签"}) {
            QVERIFY2(checked.contains(QString::fromUtf8(name)),
                     qPrintable(checked.join(u' ') + QStringLiteral(" lacks ") +
                                QString::fromUtf8(name)));
        }
    }

    void noEffectsNoPainting() {
        SettingsRecord settings;
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        MainWindow window(*fakes.services, settings);
        window.runCreationSequence();
        QCOMPARE(window.findChild<PeriodTimer *>(QStringLiteral("时钟渐变底色"))->period(), 0);
        QVERIFY(!window.findChild<QLabel *>(QStringLiteral("标签7"))->autoFillBackground());
    }

    void clockText_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("on the hour") << QTime(8, 0, 0) << QStringLiteral("2018年6月12日8时");
        QTest::newRow("on the minute") << QTime(8, 5, 0) << QStringLiteral("2018年6月12日8时5分");
        QTest::newRow("with seconds") << QTime(8, 5, 9) << QStringLiteral("2018年6月12日8时5分9秒");
        QTest::newRow("midnight") << QTime(0, 0, 0) << QStringLiteral("2018年6月12日");
        QTest::newRow("seconds after midnight")
            << QTime(0, 0, 9) << QStringLiteral("2018年6月12日0时0分9秒");
    }
    void clockText() {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(ClockText(QDateTime(QDate(2018, 6, 12), time)), text);
    }
};

QTEST_MAIN(TestColourCycling)
#include "tst_colourcycling.moc"
