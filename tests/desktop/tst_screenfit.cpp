// The scale the window is drawn at on screens of every size.
#include "desktop/ScreenFit.h"

#include <QTest>

using platform::FitScale;

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void fitScale_data() {
        QTest::addColumn<int>("freeWidth");
        QTest::addColumn<int>("freeHeight");
        QTest::addColumn<double>("scale"); // 0: drawn as it is
        QTest::newRow("a 1024x768 projector: not below its own size") << 1024 << 768 << 0.0;
        QTest::newRow("1366x768: not below its own size") << 1366 << 768 << 0.0;
        QTest::newRow("1280x1024: by its width") << 1280 << 1024 << 1.06;
        QTest::newRow("1920x1080: larger") << 1920 << 1080 << 1.38;
        QTest::newRow("the window's own size and a frame") << 1205 << 789 << 0.0;
        QTest::newRow("about the window's size") << 1220 << 795 << 0.0;
        QTest::newRow("200x150") << 200 << 150 << 0.0;
        QTest::newRow("7680x4320: never above three") << 7680 << 4320 << 3.0;
        QTest::newRow("no screen at all") << 0 << 0 << 0.0;
    }
    void fitScale() {
        QFETCH(int, freeWidth);
        QFETCH(int, freeHeight);
        QFETCH(double, scale);
        const std::optional<double> fit = FitScale(1189, 749, freeWidth, freeHeight);
        QCOMPARE(fit.value_or(0.0), scale);
    }

    // The user's own scale is kept, except one below 1, at which Qt draws widgets clipped:
    // that one is drawn at 1 and the window makes its content smaller itself. Nothing is
    // chosen where no X display is used.
    void theUsersOwnScaleStays_data() {
        QTest::addColumn<QByteArray>("own");
        QTest::addColumn<QByteArray>("used");
        QTest::newRow("3") << QByteArray("3") << QByteArray("3");
        QTest::newRow("1.5") << QByteArray("1.5") << QByteArray("1.5");
        QTest::newRow("1") << QByteArray("1") << QByteArray("1");
        QTest::newRow("0.5") << QByteArray("0.5") << QByteArray("1");
        QTest::newRow("0") << QByteArray("0") << QByteArray("1");
        QTest::newRow("-2") << QByteArray("-2") << QByteArray("1");
    }
    void theUsersOwnScaleStays() {
        QFETCH(QByteArray, own);
        QFETCH(QByteArray, used);
        qputenv("QT_SCALE_FACTOR", own);
        platform::ChooseScaleFactor(1189, 749);
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), used);
        qunsetenv("QT_SCALE_FACTOR");
    }
    void nothingIsChosenWithoutX() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        platform::ChooseScaleFactor(1189, 749);
        QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    }
};

QTEST_GUILESS_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
