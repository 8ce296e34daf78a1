// The main window: its controls, navigation, creation sequence, slide, tray and hot key.
#include "FakeServices.h"
#include "MainWindowFixture.h"
#include "core/Folders.h"
#include "core/GlobalState.h"
#include "core/PeriodTimer.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "ui/MainWindow.h"
#include "ui/TrayIcon.h"
#include "ui/toolkit/ReportList.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using platform::Gbk;

namespace {

// Records every new position a widget moves to.
class MoveRecorder : public QObject {
public:
    // Starts from the widget's position when the recorder is built, so a later Move event back to
    // that same point is not recorded as a change.
    explicit MoveRecorder(QWidget &widget) : m_last(widget.pos()) {
        // Every event the widget receives passes through eventFilter first, for as long as this
        // recorder exists.
        widget.installEventFilter(this);
    }
    // The positions, in arrival order, each differing from the one before; tests clear this
    // between phases to check a later click alone.
    std::vector<QPoint> positions;

protected:
    // Returning false always lets the event go on to the widget, so recording never changes how
    // the widget moves or paints.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Move) {
            const QPoint pos = static_cast<QMoveEvent *>(event)->pos();
            // Repeated Move events to one point count once, so an empty list means the widget
            // never went anywhere new.
            if (pos != m_last) {
                positions.push_back(pos);
                m_last = pos;
            }
        }
        return false;
    }

private:
    QPoint m_last;
};

// The text a control shows, tried as label, button, line edit and then spin box; any other widget,
// such as a tab widget, group box or list, yields an empty string, which is what the controls
// table expects for those.
QString TextOf(QWidget *widget) {
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        return label->text();
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        return button->text();
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        return edit->text();
    }
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
        return spin->text();
    }
    return {};
}

} // namespace

// Each slot starts from a fresh window built by init and destroyed by cleanup; slots that need
// other settings call openWindow again or build their own MainWindow on local fakes.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_main;

    // Looks a child up by object name through the fixture; T defaults to QWidget, so callers name
    // the type only when they need its members.
    template <typename T = QWidget> T *find(const char *name) const {
        return m_main->find<T>(name);
    }
    // The edit list's parent is the main window itself, not the 第二页 page, as
    // editListIsOnTheWindowOnlyOnTheEditPage checks.
    ReportList *editList() const { return find<ReportList>("超级列表框1"); }
    QTabWidget *tabs() const { return find<QTabWidget>("选择夹1"); }

    // The old window is destroyed before the new one is built, and the fakes are moved into the
    // fixture, so tests reach them afterwards as m_main->fakes. A failing QVERIFY here returns
    // from this helper only, not from the calling test.
    void openWindow(const SettingsRecord &settings = {}) {
        m_main.reset();
        FakeServices fakes;
        // Unscripted draws return the lowest value of their range, which keeps the list's starting
        // place and the drawn student repeatable.
        fakes.random->answerLowestWhenUnscripted(); // where the list starts, whom it draws
        m_main = std::make_unique<MainWindowFixture>(settings, std::move(fakes));
        QVERIFY(QTest::qWaitForWindowExposed(&m_main->window));
    }
    // 随机抽号, and the first class in the picker, as a teacher chooses it.
    void pickFirstClass() {
        // The picker is modal, so the click below does not return until it closes; this zero-delay
        // shot runs inside the picker's event loop, chooses index 0 of 组合框1 and presses 按钮1. A
        // failing QVERIFY only leaves the lambda.
        QTimer::singleShot(0, this, [] {
            auto *picker = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(picker);
            picker->findChild<QComboBox *>(QStringLiteral("组合框1"))->setCurrentIndex(0);
            picker->findChild<QAbstractButton *>(QStringLiteral("按钮1"))->click();
        });
        // Must come after the timer is scheduled, since it blocks while the picker is open.
        find<QAbstractButton>("超级按钮2")->click();
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { m_main.reset(); }

    void window() {
        QCOMPARE(m_main->window.windowTitle(), QStringLiteral("随机点名-Talvenor"));
        QCOMPARE(m_main->window.pos(), QPoint(50, 50));
        QCOMPARE(m_main->window.size(), QSize(1189, 749));
        QCOMPARE(tabs()->count(), 3);
        QCOMPARE(tabs()->tabText(0), QStringLiteral("第一页"));
        QCOMPARE(tabs()->tabText(1), QStringLiteral("第二页"));
        QCOMPARE(tabs()->tabText(2), QStringLiteral("第三页"));
        QCOMPARE(tabs()->currentIndex(), 0);
    }

    // One row per control, named after it: its parent by object name, its geometry in that
    // parent's coordinates, and the text TextOf reads.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent"); // object name of the parent
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        // Names and texts are UTF-8 literals, hence fromUtf8 for each column.
        auto row = [](const char *name, const char *parent, QRect place, const char *text) {
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(parent) << place
                                << QString::fromUtf8(text);
        };
        row("选择夹1", "MainWindow", {88, 96, 960, 336}, "");
        row("标签7", "MainWindow", {912, 544, 240, 32}, "使用人数统计：");
        row("标签00123", "MainWindow", {912, 608, 64, 24}, "运行时间：");
        row("标签时间", "MainWindow", {976, 608, 184, 24}, "");
        row("分组框1", "MainWindow", {912, 576, 248, 32}, "");
        // Children of 分组框1 use the group box's coordinates; 消息标签 starts at x 88, just where 标签1's
        // 88 px width ends.
        row("标签1", "分组框1", {0, 0, 88, 32}, "其他软件推荐：");
        // Offline at creation, so the ticker shows the announcement.
        row("消息标签", "分组框1", {88, 0, 160, 32}, "【公告】12月12日全面更新");
        row("标签注册热键", "MainWindow", {32, 296, 40, 32}, "");
        row("超级按钮2", "第一页", {272, 152, 216, 32}, "随机抽号");
        row("超级按钮3", "第一页", {272, 208, 216, 32}, "编辑录入");
        row("超级按钮1", "第一页", {272, 264, 216, 32}, "设置属性");
        row("透明标签1", "第一页", {736, 184, 88, 56}, "目前只支持window～谢谢支持");
        row("图片框1", "第一页", {600, 176, 120, 112}, "");
        // 标签2, 标签3 and 图片框1 nest: x 576–832 holds 592–728, which holds 600–720, and likewise
        // vertically 144–312, 168–296, 176–288, so each frames the next.
        row("标签3", "第一页", {592, 168, 136, 128}, "");
        row("标签2", "第一页", {576, 144, 256, 168}, "");
        row("按钮1", "第二页", {688, 120, 104, 32}, "批量添加");
        row("按钮2", "第二页", {688, 160, 104, 32}, "单个添加");
        row("按钮3", "第二页", {688, 200, 104, 32}, "删除全部");
        row("按钮4", "第二页", {688, 240, 104, 32}, "删除选中");
        row("编辑框1", "第二页", {808, 120, 124, 24}, "保存名称如-3年9班");
        row("按钮5", "第二页", {808, 152, 104, 32}, "保存修改");
        row("透明标签2", "第二页", {416, 296, 504, 48}, "欢迎使用本软件～");
        row("标签5", "第二页", {808, 192, 128, 88}, "");
        row("标签4", "第二页", {664, 112, 272, 168}, "");
        row("超级按钮4", "第二页", {256, 296, 144, 48}, "返回上一页");
        row("超级列表框2", "第三页", {8, 168, 264, 112}, "");
        row("图片框2", "第三页", {280, 168, 120, 112}, "");
        row("标签6", "第三页", {432, 160, 328, 120}, "");
        // Centred across the whole panel (our change), the name in a box of its own size.
        row("透明标签3", "第三页", {440, 162, 312, 46}, "即将开始抽号");
        // 透明标签3 to 5 share x 440 and width 312, which leaves 8 px on each side inside 标签6's span
        // from 432 to 760, and stack downward to y 276, inside 标签6's bottom at 280.
        row("透明标签4", "第三页", {440, 206, 312, 36}, "");
        row("透明标签5", "第三页", {440, 242, 312, 34}, "");
        row("超级按钮6", "第三页", {432, 288, 144, 48}, "再点一次");
        row("超级按钮5", "第三页", {616, 288, 144, 48}, "返回上一页");
        // Our addition beside 再点一次: one student per draw until the teacher asks for more.
        row("人数标签", "第三页", {280, 300, 88, 24}, "每次点几人");
        // The count box starts at x 368, right where 人数标签 (280 + 88) ends.
        row("点名人数", "第三页", {368, 300, 56, 24}, "1");
    }
    // findChild searches the whole tree, so the parent comparison is what pins each control to its
    // page or group box.
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        auto *control = m_main->window.findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), place);
        QCOMPARE(TextOf(control), text);
    }

    // The run-time label reads the program's clock each second.
    void theClockLabelShowsTheProgramsClock() {
        // The expected text has no zero padding: 9时41分7秒, not 09时41分07秒.
        m_main->fakes.clock->now = QDateTime(QDate(2026, 12, 13), QTime(9, 41, 7));
        auto *timer = find<PeriodTimer>("时钟时间");
        QCOMPARE(timer->period(), 1000);
        // Emits the timer's signal directly instead of waiting a second, so the slot runs before
        // the next line and reads the fake clock.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
        QCOMPARE(find<QLabel>("标签时间")->text(), QStringLiteral("2026年12月13日9时41分7秒"));
    }

    // A MainWindow whose runCreationSequence was never called still shows the placeholder; after
    // creation, offline, the ticker holds the announcement from the controls table.
    void theTickerSaysLoadingUntilCreation() {
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        SettingsRecord settings;
        MainWindow window(*fakes.services, settings);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("消息标签"))->text(),
                 QStringLiteral("loading"));
    }

    // Labels that show names, file text and server replies show them as written: markup is
    // not rendered (a name in <font size=7> would otherwise fill the page, and shown as
    // plain text it is as wide as its characters).
    void labelsShowTextAsWritten_data() {
        QTest::addColumn<QString>("label");
        // (The drawn name and seat are FittedLabels, which draw plain text only: see
        // tst_fittedlabel.)
        for (const char *name : {"消息标签", "标签7", "本轮标签"}) {
            QTest::newRow(name) << QString::fromUtf8(name);
        }
    }
    void labelsShowTextAsWritten() {
        QFETCH(QString, label);
        auto *shown = m_main->window.findChild<QLabel *>(label);
        QVERIFY(shown);
        const QString markup = QStringLiteral("<font size=7><b>X</b></font>");
        // With wrapping off, sizeHint is the width of the text on one line.
        shown->setWordWrap(false);
        shown->setText(markup);
        // Drawn as rich text, the hint would be the width of one large bold X; as plain text it is
        // the width of all the tag characters. Two pixels of slack allow for rounding.
        const int literal = shown->fontMetrics().horizontalAdvance(markup);
        QVERIFY2(std::abs(shown->sizeHint().width() - literal) <= 2,
                 qPrintable(QStringLiteral("%1 px wide, the text as written %2 px")
                                .arg(shown->sizeHint().width())
                                .arg(literal)));
    }

    void homePictureIsShown() { QVERIFY(!find<QLabel>("图片框1")->pixmap().isNull()); }

    // Our addition: a right click on a student of the draw list leaves the student out of
    // this lesson, and a second one takes that back.
    void theDrawListLeavesAStudentOut() {
        // The class file is GBK with CRLF line ends; 李四 becomes row 1 of the draw list.
        QVERIFY(platform::WriteWholeFile(ClassFolder() + QStringLiteral("/1班.txt"),
                                         platform::Gbk("张三-01\r\n李四-02\r\n")));
        pickFirstClass();
        auto *list = find<ReportList>("超级列表框2");
        QCOMPARE(list->rows().rowCount(), 2);
        // Column 1 holds the name; a struck-out font there marks a student left out of this
        // lesson.
        const auto struckOut = [list](int row) {
            return list->model()->index(row, 1).data(Qt::FontRole).value<QFont>().strikeOut();
        };
        auto *menu = find<QMenu>("本节课");
        // The centre of 李四's name cell, passed as the right-click position.
        const QPoint onLiSi = list->visualRect(list->model()->index(1, 1)).center();
        // The first right click offers to leave 李四 out and triggering it does so; the second
        // offers to take that back and triggering restores, so after the loop 李四 is in again.
        for (const char *offered : {"本节课不点他/她", "本节课恢复点他/她"}) {
            emit list->customContextMenuRequested(onLiSi);
            QCOMPARE(menu->actions().first()->text(), QString::fromUtf8(offered));
            menu->actions().first()->trigger();
            menu->hide();
        }
        QVERIFY(!struckOut(1));
        // A third toggle leaves 李四 out once more; only that row is struck out.
        emit list->customContextMenuRequested(onLiSi);
        menu->actions().first()->trigger();
        menu->hide();
        QVERIFY(struckOut(1));
        QVERIFY(!struckOut(0));
        // The menu now offers to restore; hiding it without triggering leaves 李四 out.
        emit list->customContextMenuRequested(onLiSi);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("本节课恢复点他/她"));
        menu->hide();
    }

    // The draw goes in rounds as the setting says when a class is chosen, also after the
    // setting changed during the run.
    void theDrawFollowsTheRoundsSetting() {
        // Rounds on from the start, so the round label shows as soon as a class is picked.
        openWindow(SettingsRecord{.NoRepeats = true});
        QVERIFY(platform::WriteWholeFile(ClassFolder() + QStringLiteral("/1班.txt"),
                                         platform::Gbk("张三-01\r\n李四-02\r\n")));
        auto *round = find<QLabel>("本轮标签");
        pickFirstClass();
        QCOMPARE(tabs()->currentIndex(), MainWindow::kDrawPage);
        QVERIFY(round->isVisible());
        // Two students in the class and none drawn yet.
        QCOMPARE(round->text(), QStringLiteral("本轮还剩 2 人"));
        find<QAbstractButton>("超级按钮5")->click(); // 返回上一页
        // Switched off in 设置.
        QTimer::singleShot(0, this, [] {
            auto *settings = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(settings);
            auto *noRepeats = settings->findChild<QCheckBox *>(QStringLiteral("选择框4"));
            QVERIFY(noRepeats && noRepeats->isChecked());
            QTest::mouseClick(noRepeats, Qt::LeftButton);
            settings->reject();
        });
        find<QAbstractButton>("超级按钮1")->click();
        // Nothing modal is left open, so the next picker is the one found as the active modal
        // widget.
        QVERIFY(!QApplication::activeModalWidget());
        pickFirstClass();
        QCOMPARE(tabs()->currentIndex(), MainWindow::kDrawPage);
        QVERIFY(!round->isVisible());
    }

    // Period 0 marks a timer that is not running; only 时钟内存优化 and 时钟时间 run right after creation,
    // each once a second.
    void timersStartStopped_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("period");
        for (const char *name : {"时钟渐变底色", "时钟_不定时自检", "消息显示时钟", "消息等待时钟",
                                 "消息滑动时钟", "时钟抽号"}) {
            QTest::newRow(name) << QString::fromUtf8(name) << 0;
        }
        QTest::newRow("时钟内存优化 started") << QStringLiteral("时钟内存优化") << 1000;
        QTest::newRow("时钟时间 started") << QStringLiteral("时钟时间") << 1000;
    }
    void timersStartStopped() {
        QFETCH(QString, name);
        QFETCH(int, period);
        auto *timer = m_main->window.findChild<PeriodTimer *>(name);
        QVERIFY(timer);
        QCOMPARE(timer->period(), period);
    }

    // The list is 392×176 and shows only while tab 1 is current, whether the page is reached by
    // its buttons or by setting the tab index.
    void editListIsOnTheWindowOnlyOnTheEditPage() {
        QCOMPARE(editList()->parentWidget(), &m_main->window);
        QCOMPARE(editList()->geometry().size(), QSize(392, 176));
        QVERIFY(!editList()->isVisible());
        find<QAbstractButton>("超级按钮3")->click();
        QCOMPARE(tabs()->currentIndex(), 1);
        QVERIFY(editList()->isVisible());
        find<QAbstractButton>("超级按钮4")->click();
        QCOMPARE(tabs()->currentIndex(), 0);
        QVERIFY(!editList()->isVisible());
        tabs()->setCurrentIndex(2);
        QVERIFY(!editList()->isVisible());
        tabs()->setCurrentIndex(1);
        QVERIFY(editList()->isVisible());
    }

    // 0 maps to the default 190; 1 to 255 stay as given; anything above 255 or below 0 becomes
    // 255, fully opaque.
    void opacity_data() {
        QTest::addColumn<int>("transparency");
        QTest::addColumn<int>("alpha");
        QTest::newRow("0 means the default 190") << 0 << 190;
        QTest::newRow("250 stays") << 250 << 250;
        QTest::newRow("255 stays") << 255 << 255;
        QTest::newRow("1 stays") << 1 << 1;
        QTest::newRow("300 is opaque") << 300 << 255;
        QTest::newRow("a negative value is opaque") << -5 << 255;
    }
    void opacity() {
        QFETCH(int, transparency);
        QFETCH(int, alpha);
        SettingsRecord settings;
        settings.Transparency = transparency;
        openWindow(settings);
        QCOMPARE(MainWindow::OpacityFromTransparency(transparency), alpha);
        // windowOpacity is a 0–1 fraction, so it is scaled back by 255 and rounded: 190 gives
        // about 0.745, which rounds back to 190.
        QCOMPARE(qRound(m_main->window.windowOpacity() * 255), alpha);
    }

    // Without effects the list sits at the fixed place 344,208 and the random source is never
    // seeded or asked for a range.
    void placementWithoutEffects() {
        QCOMPARE(editList()->pos(), QPoint(344, 208));
        QCOMPARE(m_main->fakes.random->seeds(), 0);
        QVERIFY(m_main->fakes.random->ranges().empty());
    }

    // The first scripted value answers the first range asked, 8–256, and becomes the top; the
    // second answers 32–552 and becomes the left. So 100 and 500 give the point (500, 100), x
    // first.
    void placementWithEffectsIsRandomTopFirst() {
        SettingsRecord settings;
        settings.EffectsEnabled = true;
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        fakes.random->push(100);                    // top
        fakes.random->push(500);                    // left
        MainWindow window(*fakes.services, settings);
        window.runCreationSequence();
        QCOMPARE(fakes.random->seeds(), 2); // for the placement, then for the colour cycling
        QCOMPARE(fakes.random->ranges().size(), size_t(2));
        QCOMPARE(fakes.random->ranges()[0].low, 8);
        QCOMPARE(fakes.random->ranges()[0].high, 256);
        QCOMPARE(fakes.random->ranges()[1].low, 32);
        QCOMPARE(fakes.random->ranges()[1].high, 552);
        QCOMPARE(window.findChild<ReportList *>(QStringLiteral("超级列表框1"))->pos(),
                 QPoint(500, 100));
    }

    // The list already stands at its edit place, so opening the page moves it nowhere.
    void editPageWithoutEffectsDoesNotMove() {
        MoveRecorder moves(*editList());
        find<QAbstractButton>("超级按钮3")->click();
        QVERIFY(moves.positions.empty());
        QCOMPARE(editList()->pos(), QPoint(344, 208));
    }

    // One pixel per step, all of the horizontal way first, while events keep being served.
    void slideGlidesToTheEditPlace() {
        SettingsRecord settings;
        settings.EffectsEnabled = true;
        openWindow(settings);
        // Six pixels right of and eight pixels above the target: 350 to 344 takes 6 steps and 200
        // to 208 takes 8, 14 in all.
        editList()->move(350, 200);
        MoveRecorder moves(*editList());
        // A 5 ms timer counts its timeouts during the click; a count above zero shows the slide
        // serves events as it goes.
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(5);
        // The click returns only after the slide has finished.
        find<QAbstractButton>("超级按钮3")->click();
        QCOMPARE(editList()->pos(), QPoint(344, 208));
        QCOMPARE(moves.positions.size(), size_t(6 + 8));
        QPoint previous(350, 200);
        for (size_t i = 0; i < moves.positions.size(); ++i) {
            const QPoint step = moves.positions[i] - previous;
            QCOMPARE(step.manhattanLength(), 1);
            // The first six steps change only x and the last eight only y.
            QCOMPARE(step.y() != 0, i >= 6); // left first, then top
            previous = moves.positions[i];
        }
        QVERIFY(ticks > 0);

        moves.positions.clear();
        // Back to page 0 and again to the edit page: the list is already in place, so no move
        // follows.
        find<QAbstractButton>("超级按钮4")->click();
        find<QAbstractButton>("超级按钮3")->click(); // already there: no movement
        QVERIFY(moves.positions.empty());
    }

    // The second click, 200 ms into the slide, arrives while the first is still running; the list
    // still ends at 344,208, and every point stays within the box from 300,208 to 344,230, so
    // nothing overshoots.
    void aSecondClickDuringTheSlideSlidesToTheSamePlace() {
        SettingsRecord settings;
        settings.EffectsEnabled = true;
        openWindow(settings);
        editList()->move(300, 230);
        MoveRecorder moves(*editList());
        QTimer::singleShot(200, &m_main->window,
                           [this] { find<QAbstractButton>("超级按钮3")->click(); });
        find<QAbstractButton>("超级按钮3")->click();
        QCOMPARE(editList()->pos(), QPoint(344, 208));
        for (const QPoint &p : moves.positions) {
            QVERIFY(p.x() >= 300 && p.x() <= 344 && p.y() >= 208 && p.y() <= 230);
        }
    }

    void editMenuOpensOnRightClick() {
        find<QAbstractButton>("超级按钮3")->click();
        auto *menu = find<QMenu>("编辑班级");
        QVERIFY(menu);
        QStringList captions;
        // Separators are listed as "-" so that their place in the menu is checked too.
        for (QAction *action : menu->actions()) {
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        QCOMPARE(captions, (QStringList{QStringLiteral("批量添加"), QStringLiteral("单个添加"),
                                        QStringLiteral("删除全部"), QStringLiteral("删除选中"),
                                        QStringLiteral("-"), QStringLiteral("保存修改")}));
        // The signal is emitted directly with a point; QTRY_VERIFY waits until the popup is shown.
        emit editList()->customContextMenuRequested({10, 10});
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        // An item does what the button of the same caption does.
        editList()->rows().appendRows(
            {{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("1")}});
        menu->actions()[2]->trigger();
        QCOMPARE(editList()->rows().rowCount(), 0);
        QCOMPARE(find<QLabel>("透明标签2")->text(), QStringLiteral("记得保存修改哦"));
    }

    // granted is the id the fake hands out next, 0 meaning refused; hotKeyId is the id the window
    // should treat as its own, 0 for none.
    void hotKeyRegistration_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("granted");
        QTest::addColumn<int>("registrations");
        QTest::addColumn<int>("hotKeyId");
        QTest::newRow("enabled and granted") << true << 7 << 1 << 7;
        QTest::newRow("enabled but refused") << true << 0 << 1 << 0;
        QTest::newRow("disabled") << false << 7 << 0 << 0;
    }
    void hotKeyRegistration() {
        QFETCH(bool, enabled);
        QFETCH(int, granted);
        QFETCH(int, registrations);
        QFETCH(int, hotKeyId);
        SettingsRecord settings;
        settings.HotKeyEnabled = enabled;
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        fakes.hotKey->nextId = granted;
        MainWindow window(*fakes.services, settings);
        window.runCreationSequence();
        window.show();
        QCOMPARE(fakes.hotKey->registrations, registrations);
        // The key the registration gave minimises the window exactly when it is the
        // window's own.
        fakes.hotKey->press(granted);
        QCOMPARE(window.isMinimized(), hotKeyId != 0);
    }

    // Each press of the window's own key toggles between minimised and maximised, starting from
    // the shown window.
    void hotKeyMinimisesAndMaximises() {
        SettingsRecord settings;
        settings.HotKeyEnabled = true;
        openWindow(settings);
        const int ours = m_main->fakes.hotKey->nextId; // what the registration gave
        m_main->fakes.hotKey->press(ours + 1);         // not ours
        QVERIFY(!m_main->window.isMinimized());
        m_main->fakes.hotKey->press(ours);
        QVERIFY(m_main->window.isMinimized());
        m_main->fakes.hotKey->press(ours);
        QCOMPARE(m_main->window.windowState(), Qt::WindowMaximized);
        m_main->fakes.hotKey->press(ours);
        QVERIFY(m_main->window.isMinimized());
        // A window without a registration takes no key as its own, not even one of id 0.
        openWindow();
        m_main->fakes.hotKey->press(0);
        QVERIFY(!m_main->window.isMinimized());
    }

    // The tip's three lines are joined with CRLF; mode 0 names the first voice and any other mode
    // the second.
    void trayTip_data() {
        QTest::addColumn<bool>("voice");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("tip");
        QTest::newRow("voice on, first voice")
            << true << 0
            << QByteArray("随机抽号-Talvenor\r\n语音朗读模块：加载完毕\r\n女声朗读1（推荐）");
        QTest::newRow("voice off, second voice")
            << false << 1 << QByteArray("随机抽号-Talvenor\r\n语音朗读模块：没加载\r\n女声朗读2");
        QTest::newRow("any other mode is the second voice")
            << false << 2 << QByteArray("随机抽号-Talvenor\r\n语音朗读模块：没加载\r\n女声朗读2");
    }
    void trayTip() {
        QFETCH(bool, voice);
        QFETCH(int, mode);
        QFETCH(QByteArray, tip);
        SettingsRecord settings;
        settings.VoiceEnabled = voice;
        settings.VoiceMode = mode;
        const QString text = TrayTipText(settings);
        QCOMPARE(text, QString::fromUtf8(tip));
        // The tip is checked to fit in 62 bytes once encoded as GBK.
        QVERIFY(platform::GbkFromQString(text).size() <= 62);
    }

    void trayIconAndMenu() {
        auto *tray = m_main->window.findChild<TrayIcon *>();
        QVERIFY(tray);
        QVERIFY(tray->icon().isVisible());
        // The icon's tooltip begins with the same title line, but ended by a plain LF.
        QVERIFY(tray->icon().toolTip().startsWith(QStringLiteral("随机抽号-Talvenor\n")));
        QCOMPARE(tray->menu().objectName(), QStringLiteral("程序菜单"));
        const QList<QAction *> items = tray->menu().actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QStringLiteral("显示"));
        QCOMPARE(items[1]->text(), QStringLiteral("退出"));

        // A left click shows a hidden window in the state it has.
        m_main->window.showMinimized();
        m_main->window.hide();
        emit tray->icon().activated(QSystemTrayIcon::Trigger);
        QVERIFY(m_main->window.isVisible());
        QVERIFY(m_main->window.isMinimized());
        // A double click does nothing.
        m_main->window.hide();
        emit tray->icon().activated(QSystemTrayIcon::DoubleClick);
        QVERIFY(!m_main->window.isVisible());
        // "显示" shows it maximised.
        items[0]->trigger();
        QVERIFY(m_main->window.isVisible());
        QCOMPARE(m_main->window.windowState(), Qt::WindowMaximized);
        // The right button opens the menu.
        emit tray->icon().activated(QSystemTrayIcon::Context);
        QTRY_VERIFY(tray->menu().isVisible());
        tray->menu().close();
    }

    // "No" keeps the window open (ending it is shown by its own test program).
    void closeAsksAndNoKeepsTheWindow() {
        // The fake dialog answers No, so close() returns false and the window stays shown; exactly
        // one box was asked, with this text, title and Yes/No buttons.
        m_main->fakes.dialogs->setNextAnswer(MessageAnswer::No);
        QVERIFY(!m_main->window.close());
        QVERIFY(m_main->window.isVisible());
        QCOMPARE(m_main->fakes.dialogs->shown().size(), size_t(1));
        const FakeDialogs::Shown &box = m_main->fakes.dialogs->shown()[0];
        QCOMPARE(box.text, QStringLiteral("你确定要关闭此程序吗?"));
        QCOMPARE(box.title, QStringLiteral("关闭"));
        QCOMPARE(box.buttons, MessageButtons::YesNo);
    }
};

// Creates the application and runs every private slot, with init and cleanup around each one.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
