// The full-screen view on a real X server whose screen changes size while it is shown (a
// projector switched to another resolution): the window the server shows follows the screen.
#include "MissingTool.h"
#include "Xrandr.h"
#include "ui/PresentationView.h"
#include "ui/toolkit/OnScreen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <optional>

namespace {

// The size of window `id` as the X server has it.
QSize ServerSize(WId id) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
    xwininfo.waitForFinished(5000);
    const QString text = QString::fromLatin1(xwininfo.readAllStandardOutput());
    const auto number = [&](const char *label) {
        const QRegularExpression pattern(QStringLiteral("%1:\\s+(\\d+)").arg(QLatin1String(label)));
        return pattern.match(text).captured(1).toInt();
    };
    return {number("Width"), number("Height")};
}

} // namespace

class TestPresentationX11 : public QObject {
    Q_OBJECT

    QString m_output;

    // Switches the server's screen to `size`, adding a mode of that size when needed.
    bool switchTo(const QSize &size) {
        const QString mode = QStringLiteral("%1x%2_test").arg(size.width()).arg(size.height());
        const QString line = QStringLiteral("60 %1 %2 %3 %4 %5 %6 %7 %8")
                                 .arg(size.width())
                                 .arg(size.width() + 40)
                                 .arg(size.width() + 80)
                                 .arg(size.width() + 120)
                                 .arg(size.height())
                                 .arg(size.height() + 3)
                                 .arg(size.height() + 6)
                                 .arg(size.height() + 30);
        if (!Xrandr({QStringLiteral("--query")})->contains(mode)) {
            if (!Xrandr(QStringList{QStringLiteral("--newmode"), mode} + line.split(u' ')) ||
                !Xrandr({QStringLiteral("--addmode"), m_output, mode})) {
                return false;
            }
        }
        return Xrandr({QStringLiteral("--output"), m_output, QStringLiteral("--mode"), mode,
                       QStringLiteral("--fb"),
                       QStringLiteral("%1x%2").arg(size.width()).arg(size.height())})
            .has_value();
    }

private slots:
    void initTestCase() {
        const std::optional<QString> query = Xrandr({QStringLiteral("--query")});
        if (!query) {
            TALVENOR_MISSING_TOOL("needs xrandr");
        }
        m_output = QRegularExpression(QStringLiteral("^(\\S+) connected"),
                                      QRegularExpression::MultilineOption)
                       .match(*query)
                       .captured(1);
        QVERIFY(!m_output.isEmpty());
    }

    void theViewFollowsItsScreensSize() {
        QScreen *screen = QGuiApplication::primaryScreen();
        const QSize original = screen->size();
        QLabel name(QStringLiteral("张三"));
        QLabel seat(QStringLiteral("07"));
        QLabel message;
        QWidget window;
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PresentationView view(
            {name, seat, message}, [] {}, nullptr);
        view.present(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(ServerSize(view.winId()), original);

        for (const QSize size : {QSize(800, 600), QSize(1024, 768), original}) {
            QVERIFY2(switchTo(size), "xrandr could not change the screen");
            QTRY_COMPARE(screen->size(), size);
            QTRY_COMPARE(view.geometry(), QRect(QPoint(0, 0), size));
            QTRY_COMPARE(ServerSize(view.winId()), size);
            // The name is drawn inside the new screen.
            auto *shown = view.findChild<QLabel *>(QStringLiteral("大字姓名"));
            QVERIFY(QRect(QPoint(0, 0), size)
                        .contains(QRect(shown->mapTo(&view, QPoint(0, 0)), shown->size())));
        }
    }

    // The main window, larger than the screen it is switched to, comes back whole onto it:
    // after the full-screen view the teacher finds every control and the title bar again.
    void aWindowFollowsItsScreenSmaller() {
        QScreen *screen = QGuiApplication::primaryScreen();
        const QSize original = screen->size();
        QWidget window;
        window.setGeometry(100, 60, 1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FollowScreen(window);
        QVERIFY2(switchTo(QSize(800, 600)), "xrandr could not change the screen");
        QTRY_COMPARE(screen->size(), QSize(800, 600));
        QTRY_VERIFY2(QRect(0, 0, 800, 600).contains(window.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(window.x())
                                    .arg(window.y())
                                    .arg(window.width())
                                    .arg(window.height())));
        // Its shape kept, as large as fits.
        QCOMPARE(window.width(), 800);
        QCOMPARE(window.height(), 560);
        QVERIFY2(switchTo(original), "xrandr could not change the screen back");
        QTRY_COMPARE(screen->size(), original);
    }
};

QTEST_MAIN(TestPresentationX11)
#include "tst_presentation_x11.moc"
