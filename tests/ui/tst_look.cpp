// The program's look under a dark desktop theme: the same pixels as under the plain one, and
// the message boxes' buttons in one order. Each theme needs a process of its own, so the
// test runs itself once per theme (under Xvfb, with Qt's GTK theme plugin for the dark one).
#include "FakeServices.h"
#include "MainWindowFixture.h"
#include "MissingTool.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/Look.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Renders the home page and a question box into `folder`: window.png, and in look.txt the
// desktop palette's window lightness before the program's look, and the x of 是 and 否.
int Render(const QString &folder) {
    const int desktopLightness = QApplication::palette().color(QPalette::Window).lightness();
    ApplyProgramLook();
    MainWindowFixture main;
    main.window.show();
    if (!QTest::qWaitForWindowExposed(&main.window)) {
        return 2;
    }
    QTest::qWait(200);
    if (!main.window.grab().save(folder + QStringLiteral("/window.png"))) {
        return 3;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("提示"), QStringLiteral("保存吗？"),
                    QMessageBox::Yes | QMessageBox::No);
    box.show();
    QTest::qWait(100);
    QFile look(folder + QStringLiteral("/look.txt"));
    if (!look.open(QIODevice::WriteOnly)) {
        return 4;
    }
    look.write(QByteArray::number(desktopLightness) + ' ' +
               QByteArray::number(box.button(QMessageBox::Yes)->x()) + ' ' +
               QByteArray::number(box.button(QMessageBox::No)->x()));
    return 0;
}

struct Rendering {
    QImage window;
    QList<QByteArray> look; // desktop lightness, x of 是, x of 否
};

} // namespace

class TestLook : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    Rendering render(const QString &name, const QProcessEnvironment &theme) {
        const QString folder = m_dir.filePath(name);
        QDir().mkpath(folder);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
        environment.remove(QStringLiteral("GTK_THEME"));
        for (const QString &key : theme.keys()) {
            environment.insert(key, theme.value(key));
        }
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--render"), folder});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            return {};
        }
        QFile look(folder + QStringLiteral("/look.txt"));
        look.open(QIODevice::ReadOnly);
        return {QImage(folder + QStringLiteral("/window.png")), look.readAll().split(' ')};
    }

private slots:
    void aDarkDesktopChangesNothing() {
        const Rendering plain = render(QStringLiteral("plain"), {});
        QProcessEnvironment darkTheme;
        darkTheme.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
        darkTheme.insert(QStringLiteral("GTK_THEME"), QStringLiteral("Adwaita:dark"));
        const Rendering dark = render(QStringLiteral("dark"), darkTheme);
        QVERIFY(!plain.window.isNull());
        QVERIFY(!dark.window.isNull());
        QCOMPARE(plain.look.size(), 3);
        QCOMPARE(dark.look.size(), 3);
        if (dark.look[0].toInt() >= 128) {
            TALVENOR_MISSING_TOOL(
                "the desktop theme could not be made dark here (no GTK theme plugin)");
        }
        QVERIFY(plain.look[0].toInt() >= 128);
        QCOMPARE(dark.window.size(), plain.window.size());
        QVERIFY2(dark.window == plain.window, "the window looks different under a dark theme");
        QVERIFY(plain.look[1].toInt() < plain.look[2].toInt()); // 是 before 否
        QVERIFY(dark.look[1].toInt() < dark.look[2].toInt());
    }
};

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--render") {
        return Render(QString::fromLocal8Bit(argv[2]));
    }
    TestLook test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_look.moc"
