// The installed program as a teacher uses it, on a real X server: started from an unrelated
// folder with a fresh data folder, driven only by real input events (xdotool), and checked
// through the files it writes and what the X server shows.
//
// Places of controls are read from the same window classes built in this process; the draw's
// result is checked by comparing the program's screen with the same window built here,
// showing each possible result, both painted by the same X server with the same fonts.
#include "FakeServices.h"
#include "InstalledTree.h"
#include "MissingTool.h"
#include "TempProgramFiles.h"
#include "XSession.h"
#include "core/ReportListModel.h"
#include "core/Settings.h"
#include "feedback/FeedbackUpload.h"
#include "platform/TextCodec.h"
#include "ui/AddStudentWindow.h"
#include "ui/ClassPickerWindow.h"
#include "ui/MainWindow.h"
#include "ui/SettingsWindow.h"
#include "ui/toolkit/Look.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>

using namespace xsession;

namespace {

const QString kMainTitle = QStringLiteral("随机点名-Talvenor");

QByteArray Gbk(const char *utf8) {
    return QByteArray::fromStdString(platform::Gbk(utf8));
}

QByteArray ReadFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QWidget *Child(const QWidget &top, const char *name) {
    return top.findChild<QWidget *>(QString::fromUtf8(name));
}

// Where a control sits inside its top-level window.
QRect PlaceIn(const QWidget &top, const char *name) {
    const QWidget *control = Child(top, name);
    return control ? QRect(control->mapTo(&top, QPoint(0, 0)), control->size()) : QRect();
}

QPoint CentreIn(const QWidget &top, const char *name) {
    return PlaceIn(top, name).center();
}

// A check box reacts to its box and its caption, not to the empty rest of its area.
QPoint CheckBoxIn(const QWidget &top, const char *name) {
    const QRect place = PlaceIn(top, name);
    return {place.left() + 8, place.center().y()};
}

// Processes still running with this marker in their environment: the program and anything
// it started.
QStringList ProcessesMarkedWith(const QByteArray &marker) {
    QStringList found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        entry.toLongLong(&number);
        if (!number) {
            continue;
        }
        QFile environment(QStringLiteral("/proc/%1/environ").arg(entry));
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().contains(marker)) {
            found << entry;
        }
    }
    return found;
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

    InstalledTree m_installed;
    QTemporaryDir m_data;      // its "ProgramFiles"
    QTemporaryDir m_elsewhere; // the folder it is started from
    QByteArray m_marker;
    QProcess m_trayer;
    QProcess m_program;
    XWindow m_main = 0;
    bool m_online = false;   // the update notice asked, so the program believes it is online
    QList<QImage> m_results; // the captions of each possible result

    // The same windows, built here to learn where their controls are and what they show.
    TempProgramFiles m_ownFolder;
    std::unique_ptr<FakeServices> m_fakes;
    SettingsRecord m_referenceSettings; // the defaults: the reference window only stands there
    std::unique_ptr<MainWindow> m_reference;

    QString classFolder() const { return m_data.filePath(QStringLiteral("Talvenor1.3/班级数据")); }
    QString settingsFile() const {
        return m_data.filePath(QStringLiteral("Talvenor1.3/abdata.ini"));
    }

    bool clickMain(const char *control) { return Click(m_main, CentreIn(*m_reference, control)); }

    void saveShot(const QImage &shot, const char *name) {
        shot.save(QDir(QStringLiteral(TALVENOR_SHOTS_DIR)).filePath(QString::fromLatin1(name)));
    }

    // The reference window on the draw page showing `name`, `seat` and the final message;
    // the part that holds the three captions.
    QImage referenceResult(const QString &name, const QString &seat) {
        m_reference->findChild<QTabWidget *>(QStringLiteral("选择夹1"))->setCurrentIndex(2);
        Child(*m_reference, "透明标签3")->setProperty("text", name);
        Child(*m_reference, "透明标签4")->setProperty("text", seat);
        Child(*m_reference, "透明标签5")->setProperty("text", QStringLiteral("不用惊讶，就是你啦"));
        m_reference->show();
        if (!QTest::qWaitForWindowExposed(m_reference.get())) {
            return {};
        }
        QTest::qWait(400);
        const QImage shot = Grab(m_reference->winId());
        m_reference->hide();
        return shot.copy(resultCaptions());
    }

    // 随机抽号 on the home page, then the first class in the picker.
    void pickFirstClass() {
        QVERIFY(clickMain("超级按钮2")); // 随机抽号
        const XWindow picker =
            WaitForWindow(QStringLiteral("请选择班级"), 10000, m_program.processId());
        QVERIFY(picker);
        ClassPickerWindow pickerWindow({}, nullptr);
        QVERIFY(Click(picker, CentreIn(pickerWindow, "组合框1"))); // opens the list
        // The pointer may rest on another row of the list: Home, not Down.
        QVERIFY(PressKeys({QStringLiteral("Home"), QStringLiteral("Return")}));
        QVERIFY(Click(picker, CentreIn(pickerWindow, "按钮1"))); // 确定
        QVERIFY(WaitForNoWindow(QStringLiteral("请选择班级"), 10000, m_program.processId()));
    }

    // Eleven ticks of at most half a second, then the result: what the captions show once
    // they show one of the possible results, or after 30 s.
    QImage waitForResult() {
        QImage shown;
        for (int waited = 0; waited < 30000; waited += 250) {
            // The web engine, loaded by the announcement, may give the window a new X window
            // for its GL surface just as the result shows.
            if (const XWindow main = WaitForWindow(kMainTitle, 1000, m_program.processId())) {
                m_main = main;
            }
            shown = Grab(m_main).copy(resultCaptions());
            if (m_results.contains(shown)) {
                break;
            }
            QTest::qWait(250);
        }
        return shown;
    }

    QRect resultCaptions() const {
        return PlaceIn(*m_reference, "透明标签3") | PlaceIn(*m_reference, "透明标签4") |
               PlaceIn(*m_reference, "透明标签5");
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            TALVENOR_MISSING_TOOL("needs an X server");
        }
        for (const char *tool : {"xdotool", "trayer"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                TALVENOR_MISSING_TOOL(
                    qPrintable(QStringLiteral("needs %1").arg(QString::fromLatin1(tool))));
            }
        }
        QDir().mkpath(QStringLiteral(TALVENOR_SHOTS_DIR));

        QVERIFY2(m_installed.error().isEmpty(), qPrintable(m_installed.error()));

        // The reference is drawn in the program's own look (its fonts among it), as the
        // program draws itself.
        ApplyProgramLook();
        m_fakes = std::make_unique<FakeServices>();
        m_reference = std::make_unique<MainWindow>(*m_fakes->services, m_referenceSettings);
        m_reference->move(1300, 0); // beside the program's window, never over it
        m_reference->setWindowOpacity(1.0);
        m_reference->setAttribute(Qt::WA_DontShowOnScreen);
        m_reference->show(); // lays the pages out, so the places below are final
        m_reference->hide();
        m_reference->setAttribute(Qt::WA_DontShowOnScreen, false);

        // A tray for the tray icon, as a desktop panel gives one.
        m_trayer.start(QStringLiteral("trayer"),
                       {QStringLiteral("--edge"), QStringLiteral("bottom"),
                        QStringLiteral("--align"), QStringLiteral("left"),
                        QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                        QStringLiteral("--width"), QStringLiteral("120"),
                        QStringLiteral("--height"), QStringLiteral("24")});
        QVERIFY(m_trayer.waitForStarted());
        QVERIFY(WaitForWindow(QStringLiteral("panel"), 10000));

        m_marker = "TALVENOR_END_TO_END=" + QUuid::createUuid().toByteArray(QUuid::Id128);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ProgramFiles"), m_data.path());
        environment.insert(QString::fromLatin1(m_marker.split('=').first()),
                           QString::fromLatin1(m_marker.split('=').last()));
        m_program.setProcessEnvironment(environment);
        m_program.setWorkingDirectory(m_elsewhere.path());
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start(m_installed.program(), {});
        QVERIFY(m_program.waitForStarted());
    }

    // The whole screen of a failed step, to see what went wrong.
    void cleanup() {
        if (QTest::currentTestFailed()) {
            const QString name =
                QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".png");
            Grab(0).save(QDir(QStringLiteral(TALVENOR_SHOTS_DIR)).filePath(name));
        }
    }

    void cleanupTestCase() {
        for (QProcess *process : {&m_program, &m_trayer}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    // Online, the update notice asks twice: not now (否), and then go on (是). Offline, one
    // message says to go online (确定).
    void startUpDialogsAnswered() {
        m_main = WaitForWindow(kMainTitle, 30000, m_program.processId());
        QVERIFY(m_main);
        XWindow dialog = 0;
        for (int waited = 0; !dialog && waited < 60000; waited += 200) {
            for (const QString &title : {QStringLiteral("关闭"), QStringLiteral("信息")}) {
                const QList<XWindow> found = VisibleWindows(title, m_program.processId());
                if (!found.isEmpty()) {
                    dialog = found.first();
                }
            }
            QTest::qWait(200);
        }
        QVERIFY2(dialog, "no update notice at start");
        m_online = !VisibleWindows(QStringLiteral("关闭"), m_program.processId()).isEmpty();
        if (m_online) {
            QVERIFY(PressKeys(dialog, {QStringLiteral("Escape")})); // 否
            dialog = WaitForWindow(QStringLiteral("信息"), 10000, m_program.processId());
            QVERIFY(dialog);
        }
        QVERIFY(PressKeys(dialog, {QStringLiteral("Return")})); // 是 / 确定
        QVERIFY(WaitForNoWindow(QStringLiteral("信息"), 10000, m_program.processId()));
        QCOMPARE(m_program.state(), QProcess::Running);
        QCOMPARE(Geometry(m_main).size(), m_reference->size());
    }

    void studentsTypedAndSaved() {
        QVERIFY(clickMain("超级按钮3")); // 编辑录入
        QVERIFY(clickMain("按钮2"));     // 单个添加
        const XWindow add = WaitForWindow(QStringLiteral("添加"), 10000, m_program.processId());
        QVERIFY(add);
        ReportListModel rows; // the window's own layout, to know where to click
        AddStudentWindow addWindow(rows, *m_fakes->dialogs, nullptr);
        const std::pair<const char *, const char *> students[] = {{"张三", "7"}, {"李四", "12"}};
        for (const auto &[name, seat] : students) {
            QVERIFY(Click(add, CentreIn(addWindow, "编辑框1")));
            QVERIFY(PressKeys(add, {QStringLiteral("ctrl+a")}));
            QVERIFY(TypeText(QString::fromUtf8(name)));
            QVERIFY(Click(add, CentreIn(addWindow, "编辑框2")));
            QVERIFY(PressKeys(add, {QStringLiteral("ctrl+a")}));
            QVERIFY(TypeText(QString::fromUtf8(seat)));
            QVERIFY(Click(add, CentreIn(addWindow, "按钮1"))); // 确定
            // A refused add says so in a box titled "提示"; give it time to appear.
            QVERIFY2(!WaitForWindow(QStringLiteral("提示"), 1000, m_program.processId()),
                     "the add was refused");
        }
        QVERIFY(Click(add, CentreIn(addWindow, "按钮2"))); // 取消
        QVERIFY(WaitForNoWindow(QStringLiteral("添加"), 10000, m_program.processId()));

        QVERIFY(clickMain("编辑框1")); // the first press clears the hint
        QVERIFY(TypeText(QStringLiteral("三年二班")));
        QVERIFY(clickMain("按钮5")); // 保存修改
        const QString roster = QDir(classFolder()).filePath(QStringLiteral("三年二班.txt"));
        QTRY_COMPARE(ReadFile(roster), Gbk("李四-12\r\n张三-7\r\n")); // the newest first
        QCOMPARE(QDir(classFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("三年二班.txt")});
    }

    void drawRunsToItsResult() {
        QVERIFY(clickMain("超级按钮4")); // 返回上一页
        pickFirstClass();
        if (QTest::currentTestFailed()) {
            return;
        }
        m_results = {referenceResult(QStringLiteral("张三"), QStringLiteral("7")),
                     referenceResult(QStringLiteral("李四"), QStringLiteral("12"))};
        QVERIFY(!m_results[0].isNull() && !m_results[1].isNull());
        QVERIFY2(m_results[0] != m_results[1],
                 "the two results must look different for the check to mean anything");

        const QImage shown = waitForResult();
        saveShot(Grab(m_main), "draw-result.png");
        saveShot(shown, "draw-result-captions.png");
        QVERIFY2(m_results.contains(shown),
                 "the captions never showed a student with 不用惊讶，就是你啦");
        // The result stays.
        QTest::qWait(1500);
        QCOMPARE(Grab(m_main).copy(resultCaptions()), shown);
    }

    void settingsWindowWritesTheFile() {
        QVERIFY(clickMain("超级按钮5")); // 返回上一页
        QVERIFY(clickMain("超级按钮1")); // 设置属性
        const XWindow settings =
            WaitForWindow(QStringLiteral("设置"), 10000, m_program.processId());
        QVERIFY(settings);
        QVERIFY2(!QFile::exists(settingsFile()), "opening the settings must write nothing");
        int hotKeyId = 0;
        FeedbackSender feedback;
        SettingsWindow settingsWindow(*m_fakes->services, m_referenceSettings, hotKeyId, feedback,
                                      nullptr);

        QVERIFY(Click(settings, CheckBoxIn(settingsWindow, "选择框3"))); // 是否特效
        QTRY_COMPARE(ReadFile(settingsFile()), Gbk("[texiao]\r\nF=真\r\n"));
        QVERIFY(Click(settings, CheckBoxIn(settingsWindow, "选择框1"))); // 是否支持语音朗读
        // The second voice, the speech page: the list opens over the box with the pointer on
        // its first row.
        QVERIFY(Click(settings, CentreIn(settingsWindow, "组合框1")));
        QVERIFY(
            PressKeys({QStringLiteral("Home"), QStringLiteral("Down"), QStringLiteral("Return")}));
        QVERIFY(Click(settings, CentreIn(settingsWindow, "编辑框1"))); // 透明度
        QVERIFY(PressKeys(settings, {QStringLiteral("ctrl+a")}));
        QVERIFY(TypeText(QStringLiteral("200")));
        QVERIFY(Click(settings, CentreIn(settingsWindow, "按钮1"))); // 退出设置
        QVERIFY(WaitForNoWindow(QStringLiteral("设置"), 10000, m_program.processId()));
        QCOMPARE(ReadFile(settingsFile()),
                 Gbk("[texiao]\r\nF=真\r\n[yuyin]\r\nA=真\r\n[fangshi]\r\nB=1\r\n"
                     "[toumingdu]\r\nD=200\r\n"));
    }

    // Online, the speech page calls the student up: the web engine's module is loaded from
    // the installed tree on first use and renders on this X server without bringing the
    // program down.
    void speechPageLoadsTheWebEngine() {
        if (!m_online) {
            QSKIP("the program is offline here; the speech page is used only online");
        }
        pickFirstClass();
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(m_results.contains(waitForResult()));
        const QByteArray module =
            QFileInfo(m_installed.webViewModule()).canonicalFilePath().toUtf8();
        QVERIFY(!module.isEmpty());
        const QString maps = QStringLiteral("/proc/%1/maps").arg(m_program.processId());
        QTRY_VERIFY_WITH_TIMEOUT(ReadFile(maps).contains(module), 30000);
        QTest::qWait(3000);
        QCOMPARE(m_program.state(), QProcess::Running);
    }

    // 退出 in the tray menu ends the program at any time: here with the settings window, a
    // modal dialog, open.
    void trayMenuQuitEndsTheProgram() {
        if (m_online) {
            QVERIFY(clickMain("超级按钮5")); // 返回上一页, from the speech page's draw
        }
        m_reference->findChild<QTabWidget *>(QStringLiteral("选择夹1"))->setCurrentIndex(0);
        QVERIFY(clickMain("超级按钮1")); // 设置属性
        QVERIFY(WaitForWindow(QStringLiteral("设置"), 10000, m_program.processId()));
        // The tray icon: the program's small window docked in the panel.
        auto programWindows = [](auto fits) {
            QList<QRect> found;
            for (const QRect &place : WindowsOfClass(QStringLiteral("talvenor"))) {
                if (fits(place.size())) {
                    found << place;
                }
            }
            return found;
        };
        const QList<QRect> icons = programWindows([](QSize size) {
            return size.width() > 4 && size.width() <= 64 && size.height() <= 64;
        });
        QCOMPARE(icons.size(), 1);
        QVERIFY(ClickOnScreen(icons.first().center(), 3));
        // Its menu: 显示 above 退出.
        QList<QRect> menus;
        for (int waited = 0; menus.isEmpty() && waited < 5000; waited += 100) {
            menus = programWindows(
                [](QSize size) { return size.height() > 30 && size.height() < 100; });
            QTest::qWait(100);
        }
        QCOMPARE(menus.size(), 1);
        const QRect menu = menus.first();
        QVERIFY(ClickOnScreen({menu.center().x(), menu.top() + menu.height() * 3 / 4}, 1)); // 退出

        // It may have ended already while the click was being handled.
        QTRY_COMPARE_WITH_TIMEOUT(m_program.state(), QProcess::NotRunning, 15000);
        QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program.exitCode(), 0);
        QTRY_COMPARE(ProcessesMarkedWith(m_marker), QStringList());
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
