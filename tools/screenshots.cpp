// Takes the README's screenshots: the real main window on each page, the add window and the
// full-screen view of a draw, rendered by a real X server (run tools/take-screenshots.sh).
#include "core/Folders.h"
#include "core/GlobalState.h"
#include "core/Startup.h"
#include "desktop/ScreenFit.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "roster/RosterFormat.h"
#include "ui/AddStudentWindow.h"
#include "ui/MainWindow.h"
#include "ui/PresentationView.h"
#include "ui/toolkit/Look.h"
#include "ui/toolkit/OnScreen.h"
#include "ui/toolkit/RealServices.h"
#include "ui/toolkit/ReportList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

bool Save(QWidget &window, const QString &file) {
    QTest::qWait(300); // let the X server finish painting
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    return shot.save(file);
}

const char *kSampleRoster = "张三-01\r\n李四-02\r\n王五-03\r\nTovan-048\r\n赵六-05\r\n";

// A real draw: the class is chosen in the picker and the animation runs; `during` is called
// while it runs, and the function returns at the result.
bool DrawToResult(MainWindow &window, const std::function<void()> &during) {
    if (!platform::WriteWholeFile(ClassFolder() + QStringLiteral("/3年9班.txt"),
                                  platform::Gbk(kSampleRoster))) {
        return false;
    }
    QTimer::singleShot(300, &window, [] {
        QWidget *picker = QApplication::activeModalWidget();
        auto *combo = picker->findChild<QComboBox *>(QStringLiteral("组合框1"));
        combo->setCurrentIndex(0);
        picker->findChild<QPushButton *>(QStringLiteral("按钮1"))->click();
    });
    window.findChild<QAbstractButton *>(QStringLiteral("超级按钮2"))->click();
    QTest::qWait(1500);
    during();
    auto *message = window.findChild<QLabel *>(QStringLiteral("透明标签5"));
    for (int i = 0; i < 200 && message->text().isEmpty(); ++i) {
        QTest::qWait(50);
    }
    return !message->text().isEmpty();
}

} // namespace

int main(int argc, char *argv[]) {
    platform::ChooseScaleFactor(MainWindow::kWidth, MainWindow::kHeight);
    QApplication application(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(out);
    QTemporaryDir data;
    qputenv("ProgramFiles", data.path().toUtf8());
    PrepareProcess();
    ApplyProgramLook();

    // The start-up questions (the dated update notice) answered as a teacher who goes on
    // without the update: 否, then 是.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        const bool update = box->text().contains(QStringLiteral("最新版本"));
        QAbstractButton *answer = box->button(update ? QMessageBox::No : QMessageBox::Yes);
        (answer ? answer : box->buttons().value(0))->click();
    });
    answering.start(200);

    const auto services = RealServices();
    MainWindow window(*services, Globals().AppSettings);
    KeepOnScreen(window);
    window.runCreationSequence();
    answering.stop();
    window.setWindowOpacity(1.0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    bool saved = Save(window, out + QStringLiteral("/home-page.png"));
    if (argc > 2) {
        // The whole screen with the window as it opens on it (or maximised: filling the
        // screen, as no window manager runs here) at a draw's result, into the file given.
        if (argc > 3 && QByteArray(argv[3]) == "maximised") {
            window.setGeometry(window.screen()->availableGeometry());
        }
        if (!DrawToResult(window, [] {})) {
            return 1;
        }
        QTest::qWait(1500);
        return window.screen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }

    window.findChild<QAbstractButton *>(QStringLiteral("超级按钮3"))->click();
    auto *editList = window.findChild<ReportList *>(QStringLiteral("超级列表框1"));
    FillRosterList(editList->rows(), QString::fromUtf8(kSampleRoster));
    SweepBlankRows(editList->rows());
    saved = Save(window, out + QStringLiteral("/edit-page.png")) && saved;

    AddStudentWindow addWindow(editList->rows(), services->dialogs(), &window);
    addWindow.show();
    addWindow.move(window.geometry().center() - addWindow.rect().center());
    saved = QTest::qWaitForWindowExposed(&addWindow) && saved;
    saved = Save(addWindow, out + QStringLiteral("/add-student.png")) && saved;
    addWindow.hide();

    window.findChild<QAbstractButton *>(QStringLiteral("超级按钮4"))->click();

    saved =
        DrawToResult(
            window,
            [&] { saved = Save(window, out + QStringLiteral("/draw-animation.png")) && saved; }) &&
        saved;
    saved = Save(window, out + QStringLiteral("/draw-result.png")) && saved;

    // The lesson: rounds without repeats on, one student left out by a right click, and two
    // more draws of the round.
    Globals().AppSettings.NoRepeats = true;
    auto *drawList = window.findChild<ReportList *>(QStringLiteral("超级列表框2"));
    emit drawList->customContextMenuRequested(
        drawList->visualRect(drawList->model()->index(3, 1)).center());
    auto *menu = window.findChild<QMenu *>(QStringLiteral("本节课"));
    menu->actions().first()->trigger();
    menu->hide();
    auto *message = window.findChild<QLabel *>(QStringLiteral("透明标签5"));
    for (int draw = 0; draw < 2; ++draw) {
        window.findChild<QAbstractButton *>(QStringLiteral("超级按钮6"))->click();
        QTest::qWait(100);
        for (int i = 0; i < 200 && message->text().isEmpty(); ++i) { // until the result shows
            QTest::qWait(50);
        }
    }
    saved = Save(window, out + QStringLiteral("/draw-lesson.png")) && saved;

    // The same result full screen, as F11 shows it for the back of the room.
    QTest::keyClick(&window, Qt::Key_F11);
    PresentationView *view = window.presentation();
    saved = view && QTest::qWaitForWindowExposed(view) && saved;
    saved = view && Save(*view, out + QStringLiteral("/presentation.png")) && saved;
    if (view) {
        QTest::keyClick(view, Qt::Key_Escape);
    }

    // Four students at once, for a group task.
    window.findChild<QSpinBox *>(QStringLiteral("点名人数"))->setValue(4);
    window.findChild<QAbstractButton *>(QStringLiteral("超级按钮6"))->click();
    for (int i = 0; i < 200 && message->text().isEmpty(); ++i) {
        QTest::qWait(50);
    }
    saved = !message->text().isEmpty() && saved;
    saved = Save(window, out + QStringLiteral("/draw-several.png")) && saved;
    return saved ? 0 : 1;
}
