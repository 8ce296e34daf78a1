// Takes the README's screenshots: the real main window on each page and the add window,
// rendered by a real X server (run it through tools/take-screenshots.sh).
#include "app/Startup.h"
#include "platform/TextCodec.h"
#include "roster/RosterFormat.h"
#include "ui/AddStudentWindow.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/ReportList.h"
#include "ui/toolkit/Services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool Save(QWidget &window, const QString &file) {
    QTest::qWait(300); // let the X server finish painting
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    return shot.save(file);
}

const char *kSampleRoster = "张三-01\r\n李四-02\r\n王五-03\r\nTovan-048\r\n赵六-05\r\n";

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(out);
    QTemporaryDir data;
    qputenv("ProgramFiles", data.path().toUtf8());
    PrepareProcess();

    const auto services = Services::real();
    MainWindow window(*services);
    window.runCreationSequence();
    window.setWindowOpacity(1.0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    bool saved = Save(window, out + QStringLiteral("/home-page.png"));

    window.findChild<QAbstractButton *>(QStringLiteral("超级按钮3"))->click();
    auto *editList = window.findChild<ReportList *>(QStringLiteral("超级列表框1"));
    FillRosterList(*editList, platform::Gbk(kSampleRoster));
    SweepBlankRows(*editList);
    saved = Save(window, out + QStringLiteral("/edit-page.png")) && saved;

    AddStudentWindow addWindow(*editList, services->dialogs(), &window);
    addWindow.show();
    addWindow.move(window.geometry().center() - addWindow.rect().center());
    saved = QTest::qWaitForWindowExposed(&addWindow) && saved;
    saved = Save(addWindow, out + QStringLiteral("/add-student.png")) && saved;
    addWindow.hide();

    window.findChild<QTabWidget *>(QStringLiteral("选择夹1"))->setCurrentIndex(2);
    auto *drawList = window.findChild<ReportList *>(QStringLiteral("超级列表框2"));
    FillRosterList(*drawList, platform::Gbk(kSampleRoster));
    SweepBlankRows(*drawList);
    saved = Save(window, out + QStringLiteral("/draw-page.png")) && saved;
    return saved ? 0 : 1;
}
