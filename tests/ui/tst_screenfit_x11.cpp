// The real program on screens of classroom sizes (the Xvfb screen of this run): on a large
// screen its window opens whole at the larger scale that fits it; on a smaller one whole at the
// largest size that fits, drawn smaller.
#include "../e2e/XSession.h"
#include "MissingTool.h"
#include "TempProgramFiles.h"
#include "desktop/ScreenFit.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cmath>

using namespace xsession;

namespace {

// The numbers of an X property as xprop prints it ("NAME(CARDINAL) = 1, 2, 3").
QList<int> Cardinals(const QStringList &xpropArguments) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), xpropArguments);
    xprop.waitForFinished(5000);
    QList<int> numbers;
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput()).section(u'=', 1);
    for (const QString &number : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = number.trimmed().toInt(&ok);
        if (ok) {
            numbers << value;
        }
    }
    return numbers;
}

QRect WorkArea() {
    const QList<int> area = Cardinals({QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")});
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}

QString Describe(const QRect &rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

class TestScreenFitX11 : public QObject {
    Q_OBJECT

    // The program on a fresh data folder at the scale it chooses itself, and its window.
    static XWindow Start(QProcess &program, const TempProgramFiles &folder) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ProgramFiles"), folder.path());
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALVENOR_BINARY), {});
        if (!program.waitForStarted()) {
            return 0;
        }
        return WaitForWindow(QStringLiteral("随机点名-Talvenor"), 20000, program.processId());
    }

private slots:
    void theWindowOpensWholeAtTheFittingScale() {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const double scale =
            platform::FitScale(1189, 749, screen.width(), screen.height()).value_or(1.0);
        TempProgramFiles folder;
        QProcess program;
        const XWindow window = Start(program, folder);
        QVERIFY(window);
        const QRect placed = Geometry(window);
        program.kill();
        program.waitForFinished();
        QSize expected = QSizeF(1189 * scale, 749 * scale).toSize();
        if (screen.width() < 1205 || screen.height() < 789) {
            // Smaller than the window with its frame: the largest window of the same shape
            // that fits with its title bar and borders, its content drawn smaller.
            expected = QSize(1189, 749).scaled(screen - QSize(16, 40), Qt::KeepAspectRatio);
        }
        QVERIFY2(QRect(QPoint(0, 0), screen).contains(placed),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())
                                .arg(screen.width())
                                .arg(screen.height())));
        QVERIFY(std::abs(placed.width() - expected.width()) <= 2);
        QVERIFY(std::abs(placed.height() - expected.height()) <= 2);
    }

    // Under a window manager, with a panel along the bottom when TALVENOR_TEST_PANEL gives
    // its height: the window opens with its whole frame (title bar and borders) inside the
    // work area the window manager publishes.
    void theFrameStaysInTheWorkArea() {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QProcess manager;
        manager.start(QStringLiteral("openbox"), {});
        if (!manager.waitForStarted()) {
            TALVENOR_MISSING_TOOL("needs openbox");
        }
        QTRY_VERIFY_WITH_TIMEOUT(WorkArea().isValid(), 10000); // the manager is up
        const int panelHeight = qEnvironmentVariableIntValue("TALVENOR_TEST_PANEL");
        QWidget panel(nullptr, Qt::FramelessWindowHint);
        if (panelHeight > 0) {
            panel.setAttribute(Qt::WA_X11NetWmWindowTypeDock);
            panel.setGeometry(0, screen.height() - panelHeight, screen.width(), panelHeight);
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            QProcess::execute(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), QString::number(panel.winId()),
                               QStringLiteral("-f"), QStringLiteral("_NET_WM_STRUT_PARTIAL"),
                               QStringLiteral("32c"), QStringLiteral("-set"),
                               QStringLiteral("_NET_WM_STRUT_PARTIAL"),
                               QStringLiteral("0, 0, 0, %1, 0, 0, 0, 0, 0, 0, 0, %2")
                                   .arg(panelHeight)
                                   .arg(screen.width() - 1)});
            QTRY_COMPARE_WITH_TIMEOUT(WorkArea().height(), screen.height() - panelHeight, 10000);
        }
        const QRect workArea = WorkArea();

        TempProgramFiles folder;
        QProcess program;
        const XWindow window = Start(program, folder);
        QVERIFY(window);
        QTest::qWait(2000); // framed, and placed again by its real frame
        const QRect own = Geometry(window);
        const QList<int> extents = Cardinals(
            {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS")});
        program.kill();
        program.waitForFinished();
        manager.kill();
        manager.waitForFinished();
        QCOMPARE(extents.size(), 4);
        QVERIFY(extents[2] > 0); // a title bar
        const QRect framed = own.adjusted(-extents[0], -extents[2], extents[1], extents[3]);
        const QString seen = QStringLiteral("frame %1 in the work area %2")
                                 .arg(Describe(framed), Describe(workArea));
        QVERIFY2(workArea.contains(framed), qPrintable(seen));
        // A window too large for the work area with a usual frame is placed by its real
        // frame: centred, and as large as its shape allows.
        const double scale =
            platform::FitScale(1189, 749, screen.width(), screen.height()).value_or(1.0);
        const QSize natural = QSizeF(1189 * scale, 749 * scale).toSize();
        if (!QRect(workArea.topLeft(), workArea.size().shrunkBy({8, 32, 8, 8}))
                 .contains(QRect(workArea.topLeft(), natural))) {
            // Drawn scaled, the window keeps a window pixel (1.4 screen pixels) to spare on
            // each side for rounding.
            const int slack = scale > 1 ? 4 : 2;
            const QPoint offset = framed.center() - workArea.center();
            QVERIFY2(std::abs(offset.x()) <= slack && std::abs(offset.y()) <= slack,
                     qPrintable(seen));
            QVERIFY2(std::abs(framed.width() - workArea.width()) <= slack ||
                         std::abs(framed.height() - workArea.height()) <= slack,
                     qPrintable(seen));
        }
    }
};

QTEST_MAIN(TestScreenFitX11)
#include "tst_screenfit_x11.moc"
