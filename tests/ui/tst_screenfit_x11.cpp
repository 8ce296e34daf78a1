// The real program on screens of classroom sizes (the Xvfb screen of this run): on a large
// screen its window opens whole at the larger scale that fits it; on a smaller one whole at the
// largest size that fits, drawn smaller.
#include "../e2e/XSession.h"
#include "TempProgramFiles.h"
#include "desktop/ScreenFit.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cmath>

using namespace xsession;

class TestScreenFitX11 : public QObject {
    Q_OBJECT

private slots:
    void theWindowOpensWholeAtTheFittingScale() {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const double scale =
            platform::FitScale(1189, 749, screen.width(), screen.height()).value_or(1.0);
        TempProgramFiles folder;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ProgramFiles"), folder.nativePath());
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALVENOR_BINARY), {});
        QVERIFY(program.waitForStarted());
        const XWindow window =
            WaitForWindow(QStringLiteral("随机点名-Talvenor"), 20000, program.processId());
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
};

QTEST_MAIN(TestScreenFitX11)
#include "tst_screenfit_x11.moc"
