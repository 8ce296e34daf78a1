// The floating draw button on a real X server under a window manager (openbox), beside a
// full-screen slideshow of another program that has the focus, as in a lesson: the button is
// above the slideshow, a real click draws and shows the drawn student on a card, and the
// slideshow keeps the keyboard focus (a clicker's keys still turn its slides); a drag moves the
// button, and the next start puts it back there.
#include "../e2e/XSession.h"
#include "FakeServices.h"
#include "MissingTool.h"
#include "TempProgramFiles.h"
#include "Xrandr.h"
#include "core/Folders.h"
#include "core/GlobalState.h"
#include "core/PeriodTimer.h"
#include "draw/DrawPage.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "ui/ClassPickerWindow.h"
#include "ui/DrawCard.h"
#include "ui/FloatingButton.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>

using namespace xsession;

namespace {

constexpr char kSlideshowArgument[] = "--slideshow";

// The other program: a plain window, full screen, that says which keys reach it.
class Slideshow final : public QWidget {
protected:
    void keyPressEvent(QKeyEvent *event) override {
        std::printf("key %d\n", event->key());
        std::fflush(stdout);
    }
    void paintEvent(QPaintEvent *) override {}
};

int RunSlideshow(int argc, char *argv[]) {
    QApplication application(argc, argv);
    Slideshow slides;
    slides.setWindowTitle(QStringLiteral("slides"));
    slides.setAutoFillBackground(true);
    slides.setPalette(QPalette(Qt::white));
    slides.showFullScreen();
    std::printf("window %llu\n", static_cast<unsigned long long>(slides.winId()));
    std::fflush(stdout);
    return application.exec();
}

// The number after `name` in `xprop -root name` ("... window id # 0x600030").
XWindow RootWindowProperty(const char *name) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(name)});
    xprop.waitForFinished(5000);
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("# (0x[0-9a-f]+)")).match(text);
    return match.hasMatch() ? match.captured(1).toULong(nullptr, 16) : 0;
}

XWindow ActiveWindow() {
    return RootWindowProperty("_NET_ACTIVE_WINDOW");
}

XWindow FocusWindow() {
    return Xdotool({QStringLiteral("getwindowfocus")}).trimmed().toULong();
}

// The root's children from the top of the stack down, as the X server keeps them.
QList<XWindow> StackFromTop() {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-root"), QStringLiteral("-children")});
    xwininfo.waitForFinished(5000);
    QList<XWindow> stack;
    const QRegularExpression child(QStringLiteral("^\\s+(0x[0-9a-f]+) "),
                                   QRegularExpression::MultilineOption);
    auto matches = child.globalMatch(QString::fromUtf8(xwininfo.readAllStandardOutput()));
    while (matches.hasNext()) {
        stack << matches.next().captured(1).toULong(nullptr, 16);
    }
    return stack;
}

// The root's child that holds `window`: the window manager's frame around it, or the window
// itself when nothing manages it.
XWindow TopLevelOf(XWindow window) {
    for (int depth = 0; depth < 8; ++depth) {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"),
                       {QStringLiteral("-tree"), QStringLiteral("-id"), QString::number(window)});
        xwininfo.waitForFinished(5000);
        const QString text = QString::fromUtf8(xwininfo.readAllStandardOutput());
        const XWindow root = QRegularExpression(QStringLiteral("Root window id: (0x[0-9a-f]+)"))
                                 .match(text)
                                 .captured(1)
                                 .toULong(nullptr, 16);
        const XWindow parent = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)"))
                                   .match(text)
                                   .captured(1)
                                   .toULong(nullptr, 16);
        if (parent == 0 || parent == root) {
            return window;
        }
        window = parent;
    }
    return 0;
}

// Switches the server's only screen to `size`, adding a mode of that size when needed.
bool SwitchScreenTo(const QSize &size) {
    const std::optional<QString> query = Xrandr({QStringLiteral("--query")});
    if (!query) {
        return false;
    }
    const QString output =
        QRegularExpression(QStringLiteral("^(\\S+) connected"), QRegularExpression::MultilineOption)
            .match(*query)
            .captured(1);
    const QString mode = QStringLiteral("%1x%2_floating").arg(size.width()).arg(size.height());
    if (!query->contains(mode)) {
        QStringList line{QStringLiteral("--newmode"), mode, QStringLiteral("60")};
        for (const int value :
             {size.width(), size.width() + 40, size.width() + 80, size.width() + 120, size.height(),
              size.height() + 3, size.height() + 6, size.height() + 30}) {
            line << QString::number(value);
        }
        if (!Xrandr(line) || !Xrandr({QStringLiteral("--addmode"), output, mode})) {
            return false;
        }
    }
    return Xrandr({QStringLiteral("--output"), output, QStringLiteral("--mode"), mode,
                   QStringLiteral("--fb"),
                   QStringLiteral("%1x%2").arg(size.width()).arg(size.height())})
        .has_value();
}

int DrawsStarted(const FakeRandom &random) {
    int started = 0;
    for (const FakeRandom::Range &range : random.ranges()) {
        started += range.low == 200 && range.high == 600 ? 1 : 0;
    }
    return started;
}

QString ShotsFolder() {
    return QStringLiteral(TALVENOR_SHOTS_DIR);
}

} // namespace

class TestFloatingButtonX11 : public QObject {
    Q_OBJECT

    TempProgramFiles m_folder; // first: "ProgramFiles" is set before anything reads it
    FakeServices m_fakes;
    std::unique_ptr<MainWindow> m_window;
    QProcess m_manager;
    QProcess m_slideshow;
    XWindow m_slides = 0;
    QString m_slideshowOutput;

    // The program's start on the data folder as it stands: the settings read from abdata.ini.
    void start() {
        m_window.reset();
        Globals() = GlobalState{};
        LoadSettings();
        m_window = std::make_unique<MainWindow>(*m_fakes.services, Globals().AppSettings);
        m_window->show();
        m_window->runCreationSequence();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    FloatingButton *button() const { return m_window->floatingButton(); }

    // The slideshow in front with the focus, as the teacher left it before the lesson.
    void activateSlideshow() {
        Xdotool({QStringLiteral("windowactivate"), QString::number(m_slides)});
        QTRY_COMPARE(ActiveWindow(), m_slides);
        QTRY_COMPARE(FocusWindow(), m_slides);
    }

    QByteArray settingsBytes() const {
        return QByteArray::fromStdString(
            platform::ReadWholeFile(SettingsFilePath()).value_or(std::string()));
    }

    // A real click in the middle of the button. The pointer comes from elsewhere: a move with
    // --sync to where it already is would wait for ever.
    void clickButton() {
        pointerAway();
        QVERIFY(ClickOnScreen(button()->geometry().center(), 1));
    }

    static void pointerAway() {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    }

    void keysReachingSlideshow() {
        m_slideshowOutput += QString::fromLatin1(m_slideshow.readAllStandardOutput());
    }

private slots:
    void initTestCase() {
        m_manager.start(QStringLiteral("openbox"), {});
        if (!m_manager.waitForStarted()) {
            TALVENOR_MISSING_TOOL("needs openbox");
        }
        QTRY_VERIFY_WITH_TIMEOUT(RootWindowProperty("_NET_SUPPORTING_WM_CHECK") != 0, 10000);
        if (Xdotool({QStringLiteral("version")}).isEmpty()) {
            TALVENOR_MISSING_TOOL("needs xdotool");
        }
        m_fakes.random->answerLowestWhenUnscripted();
        QVERIFY(EnsureDataFolders());
        QVERIFY(platform::WriteWholeFile(ClassFolder() + QStringLiteral("/三年一班.txt"),
                                         platform::Gbk("张三-01\r\n李四-02\r\n王五-03\r\n")));

        m_slideshow.start(QCoreApplication::applicationFilePath(),
                          {QString::fromLatin1(kSlideshowArgument)});
        QVERIFY(m_slideshow.waitForStarted());
        QTRY_VERIFY(m_slideshow.canReadLine());
        const QString first = QString::fromLatin1(m_slideshow.readLine()).trimmed();
        m_slides = first.section(u' ', 1).toULong();
        QVERIFY2(m_slides != 0, qPrintable(first));
        QVERIFY(QDir().mkpath(ShotsFolder()));
    }

    void cleanupTestCase() {
        m_window.reset();
        for (QProcess *process : {&m_slideshow, &m_manager}) {
            process->kill();
            process->waitForFinished();
        }
    }

    // Off (the default), the program is as it was: no such window on the X server and nothing
    // new in abdata.ini.
    void withTheSettingOffThereIsNoButton() {
        start();
        QTest::qWait(500);
        QCOMPARE(VisibleWindows(QStringLiteral("悬浮点名")).size(), 0);
        QCOMPARE(Xdotool({QStringLiteral("search"), QStringLiteral("--name"),
                          QStringLiteral("^悬浮点名$")}),
                 QString());
        QVERIFY(settingsBytes().isEmpty());
    }

    // A window manager puts the focused full-screen window above every window that asks to
    // stay on top; the button stays above it all the same, in the X server's stacking order
    // and in what the screen shows.
    void theButtonStaysAboveTheFocusedFullScreenSlideshow() {
        QVERIFY(
            platform::WriteWholeFile(SettingsFilePath(), platform::Gbk("[xuanfu]\r\nH=真\r\n")));
        start();
        QVERIFY(button());
        QVERIFY(QTest::qWaitForWindowExposed(button()));
        activateSlideshow();
        QTest::qWait(300);
        const QList<XWindow> stack = StackFromTop();
        const auto buttonAt = stack.indexOf(TopLevelOf(button()->winId()));
        const auto slidesAt = stack.indexOf(TopLevelOf(m_slides));
        QVERIFY(buttonAt >= 0 && slidesAt >= 0);
        QVERIFY2(buttonAt < slidesAt, qPrintable(QStringLiteral("button %1th from the top, "
                                                                "slideshow %2th")
                                                     .arg(buttonAt)
                                                     .arg(slidesAt)));
        // The screen shows the button's own drawing there, not the white slide.
        const QRect place = button()->geometry();
        const QImage shown =
            QGuiApplication::primaryScreen()
                ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
                .toImage();
        shown.save(ShotsFolder() + QStringLiteral("/button-over-slideshow.png"));
        const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 4);
        QVERIFY2(middle.blue() > 100 && middle.red() < 80,
                 qPrintable(middle.name())); // the button's blue, not the slide's white
    }

    // A window lifted above the button (as a window manager may lift a focused full-screen
    // window even above the windows it does not manage) is passed again as soon as the
    // desktop's active window or stacking changes.
    void aWindowLiftedAboveTheButtonIsPassedAgain() {
        QWidget cover(nullptr, Qt::BypassWindowManagerHint | Qt::FramelessWindowHint);
        cover.setGeometry(button()->geometry().adjusted(-8, -8, 8, 8));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        const auto above = [&] {
            const QList<XWindow> stack = StackFromTop();
            return stack.indexOf(button()->winId()) < stack.indexOf(cover.winId());
        };
        QTRY_VERIFY(!above()); // mapped last, the cover is on top
        Xdotool({QStringLiteral("windowactivate"), QString::number(m_window->winId())});
        QTRY_COMPARE(ActiveWindow(), XWindow(m_window->winId()));
        activateSlideshow();
        QTRY_VERIFY(above());
    }

    // The first click has no class yet: the class picker opens, as 随机抽号 does, and once a
    // class is chosen the draw runs and the slideshow has the focus back.
    void aFirstClickPicksAClassAndGivesTheFocusBack() {
        activateSlideshow();
        QTimer picker;
        picker.setInterval(100);
        connect(&picker, &QTimer::timeout, this, [&picker] {
            auto *window = qobject_cast<ClassPickerWindow *>(QApplication::activeModalWidget());
            if (window && QApplication::activeWindow() == window) {
                picker.stop();
                PressKeys({QStringLiteral("Down"), QStringLiteral("Return")});
            }
        });
        picker.start();
        clickButton();
        QTRY_VERIFY(m_window->drawCard() && m_window->drawCard()->isVisible());
        QTRY_COMPARE(ActiveWindow(), m_slides);
        QTRY_COMPARE(FocusWindow(), m_slides);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->drawCard()->isVisible(),
                                 DrawCard::kResultMilliseconds + 10000);
    }

    // With the class chosen, a click draws on a card over the slides: the name the X server
    // shows is the card's, a student of the roster. The focus never leaves the slideshow; a
    // second click while the names flip starts no second draw; a clicker's key closes the card
    // and the next one reaches the slideshow.
    void aClickDrawsOnACardAndTheSlideshowKeepsTheFocus() {
        activateSlideshow();
        const int before = DrawsStarted(*m_fakes.random);
        auto *ticks = m_window->findChild<PeriodTimer *>(QStringLiteral("时钟抽号"));
        int ticked = 0;
        QObject counting; // the count ends with this test
        connect(ticks, &QTimer::timeout, &counting, [&ticked] { ++ticked; });
        clickButton();
        QCOMPARE(DrawsStarted(*m_fakes.random), before + 1);
        QTRY_VERIFY(ticked >= 1);
        clickButton(); // while the names still flip
        QVERIFY2(ticked < kFinalTick, "the second click came after the draw had ended");
        QCOMPARE(ActiveWindow(), m_slides);
        QCOMPARE(FocusWindow(), m_slides);
        DrawCard *card = m_window->drawCard();
        auto *message = card->findChild<QLabel *>(QStringLiteral("卡片提示"));
        QTRY_COMPARE_WITH_TIMEOUT(message->text(), QStringLiteral("不用惊讶，就是你啦"), 15000);
        QCOMPARE(DrawsStarted(*m_fakes.random), before + 1);
        QCOMPARE(ticked, kFinalTick);

        auto *name = card->findChild<QLabel *>(QStringLiteral("卡片姓名"));
        QCOMPARE(name->text(), QStringLiteral("张三")); // the lowest answer: the first student
        QTest::qWait(200);
        const QRect place = card->geometry();
        const QImage shown =
            QGuiApplication::primaryScreen()
                ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        shown.save(ShotsFolder() + QStringLiteral("/card-over-slideshow.png"));
        const QImage drawn = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, drawn);
        // And the name's ink is there, in the name's colour.
        const QRect nameArea(name->mapTo(card, QPoint(0, 0)), name->size());
        int ink = 0;
        for (int y = nameArea.top(); y <= nameArea.bottom(); ++y) {
            for (int x = nameArea.left(); x <= nameArea.right(); ++x) {
                ink += shown.pixelColor(x, y) == QColor(0x1a, 0x3f, 0x8a) ? 1 : 0;
            }
        }
        QVERIFY2(ink > nameArea.width() * nameArea.height() / 50, qPrintable(QString::number(ink)));
        QCOMPARE(ActiveWindow(), m_slides);
        QCOMPARE(FocusWindow(), m_slides);

        keysReachingSlideshow();
        m_slideshowOutput.clear();
        // The first key is the card's; the next one, another, is the slideshow's. Keys arrive in
        // order, so a first key let through would stand before the second.
        QVERIFY(PressKeys({QStringLiteral("Next")}));
        QTRY_VERIFY_WITH_TIMEOUT(!card->isVisible(), DrawCard::kResultMilliseconds + 5000);
        QVERIFY(PressKeys({QStringLiteral("Right")}));
        const QString right = QStringLiteral("key %1").arg(Qt::Key_Right);
        QTRY_VERIFY((keysReachingSlideshow(), m_slideshowOutput.contains(right)));
        QCOMPARE(m_slideshowOutput.trimmed(), right);
        QCOMPARE(FocusWindow(), m_slides);
    }

    // A click on the card closes it at once, while the names still flip too (the draw goes on
    // in the main window), and the slideshow keeps the focus.
    void aClickOnTheCardClosesIt() {
        activateSlideshow();
        clickButton();
        DrawCard *card = m_window->drawCard();
        QVERIFY(card->isVisible());
        pointerAway();
        QVERIFY(ClickOnScreen(card->geometry().center(), 1));
        QTRY_VERIFY_WITH_TIMEOUT(!card->isVisible(), 1000); // well before it would close itself
        QCOMPARE(ActiveWindow(), m_slides);
        QCOMPARE(FocusWindow(), m_slides);
        auto *ticks = m_window->findChild<PeriodTimer *>(QStringLiteral("时钟抽号"));
        QTRY_COMPARE_WITH_TIMEOUT(ticks->period(), kResultPeriod, 15000); // the draw ran on
    }

    // A drag moves the button and draws nothing; the place is stored when it ends, and the next
    // start shows the button there.
    void aDragMovesItAndTheNextStartPutsItBack() {
        const QRect from = Geometry(button()->winId());
        const int draws = DrawsStarted(*m_fakes.random);
        const QPoint grip = from.center();
        const QPoint to(300, 200);
        pointerAway();
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(grip.x()),
                 QString::number(grip.y()), QStringLiteral("mousedown"), QStringLiteral("1")});
        QTest::qWait(100);
        for (int step = 1; step <= 5; ++step) {
            const QPoint at = grip + (to - from.topLeft()) * step / 5;
            Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                     QString::number(at.y())});
            QTest::qWait(50);
        }
        Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        QTRY_COMPARE(Geometry(button()->winId()).topLeft(), to);
        QTest::qWait(300);
        QCOMPARE(DrawsStarted(*m_fakes.random), draws);
        QVERIFY(!m_window->drawCard()->isVisible());
        QVERIFY2(settingsBytes().contains("[xuanfuweizhi]\r\nI=300,200\r\n"),
                 settingsBytes().constData());

        start();
        QVERIFY(button());
        QVERIFY(QTest::qWaitForWindowExposed(button()));
        QTRY_COMPARE(Geometry(button()->winId()), QRect(to, from.size()));
    }
    // A screen made smaller (a projector switched to a lower resolution) brings the button
    // back whole onto it.
    void aSmallerScreenBringsTheButtonBack() {
        if (!Xrandr({QStringLiteral("--query")})) {
            TALVENOR_MISSING_TOOL("needs xrandr");
        }
        const QSize original = QGuiApplication::primaryScreen()->size();
        QVERIFY(platform::WriteWholeFile(SettingsFilePath(),
                                         platform::Gbk("[xuanfu]\r\nH=真\r\n[xuanfuweizhi]\r\n"
                                                       "I=1200,900\r\n")));
        start();
        QVERIFY(QTest::qWaitForWindowExposed(button()));
        QTRY_COMPARE(Geometry(button()->winId()).topLeft(), QPoint(1200, 900));
        QVERIFY2(SwitchScreenTo(QSize(800, 600)), "xrandr could not change the screen");
        QTRY_COMPARE(QGuiApplication::primaryScreen()->size(), QSize(800, 600));
        QTRY_VERIFY2(QRect(0, 0, 800, 600).contains(Geometry(button()->winId())),
                     qPrintable(QStringLiteral("%1,%2")
                                    .arg(Geometry(button()->winId()).x())
                                    .arg(Geometry(button()->winId()).y())));
        QVERIFY2(SwitchScreenTo(original), "xrandr could not change the screen back");
        QTRY_COMPARE(QGuiApplication::primaryScreen()->size(), original);
    }
};

int main(int argc, char *argv[]) {
    if (argc > 1 && qstrcmp(argv[1], kSlideshowArgument) == 0) {
        return RunSlideshow(argc, argv);
    }
    QApplication application(argc, argv);
    TestFloatingButtonX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_floatingbutton_x11.moc"
