// Waiting while window events are served: the timers keep firing, and a wait started inside
// a wait leaves the outer one's end where it was.
#include "platform/EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

class TestEventWait : public QObject {
    Q_OBJECT

private slots:
    void units_data() {
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("500 milliseconds") << 500 << 0 << 500;
        QTest::newRow("1 second") << 1 << 1 << 1000;
        QTest::newRow("nothing") << 0 << 1 << 0;
    }
    void units() {
        QFETCH(int, amount);
        QFETCH(int, unit);
        QFETCH(int, milliseconds);
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(WaitPumpingEvents(amount, unit));
        // At least the time asked for, and not far beyond it (a generous bound).
        QVERIFY(elapsed.elapsed() >= milliseconds);
        QVERIFY2(elapsed.elapsed() < milliseconds + 700,
                 qPrintable(QString::number(elapsed.elapsed())));
    }

    void eventsAreServedMeanwhile() {
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(10);
        WaitPumpingEvents(300, 0);
        QVERIFY(ticks >= 5);
    }

    // The inner wait (started 100 ms in, 1500 ms long) outlasts the outer one (600 ms):
    // the outer one returns right after it, not 600 ms later.
    void nestedWaitsEndAtTheirOwnTime() {
        QElapsedTimer elapsed;
        elapsed.start();
        qint64 innerDone = 0;
        QTimer::singleShot(100, [&] {
            WaitPumpingEvents(1500, 0);
            innerDone = elapsed.elapsed();
        });
        WaitPumpingEvents(600, 0);
        const qint64 outerDone = elapsed.elapsed();
        QVERIFY(innerDone >= 1600);
        QVERIFY(outerDone >= innerDone);
        QVERIFY2(outerDone < innerDone + 400, qPrintable(QString::number(outerDone - innerDone)));
    }

    void anEndingProgramCutsTheWaitShort() {
        QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
        QElapsedTimer elapsed;
        elapsed.start();
        WaitPumpingEvents(30, 1);
        QVERIFY(elapsed.elapsed() < 20000);
    }
};

QTEST_GUILESS_MAIN(TestEventWait)
#include "tst_eventwait.moc"
