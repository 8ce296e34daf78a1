// The visit ping and the usage counter, against servers of the test's own on 127.0.0.1.
#include "FakeServices.h"
#include "LocalHttpServer.h"
#include "TempProgramFiles.h"
#include "core/GlobalState.h"
#include "core/PeriodTimer.h"
#include "online/Statistics.h"
#include "ui/MainWindow.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace std::string_literals;

namespace {

QByteArray Reply(const QByteArray &body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT

private slots:
    void timeStamps() {
        QCOMPARE(StatTimeStamp(QDateTime(QDate(1970, 1, 2), QTime(8, 0, 0, 999))), "86400000"s);
        const std::string now = StatTimeStamp(QDateTime::currentDateTime());
        QCOMPARE(now.size(), size_t(13));
        QVERIFY(now.ends_with("000"));
    }

    void randomDigits() {
        FakeRandom random;
        for (const int digit : {3, 0, 9}) {
            random.push(digit);
        }
        QCOMPARE(RandomDigitText(random, 3), "309"s);
        QCOMPARE(random.ranges().size(), size_t(3));
        for (const FakeRandom::Range &range : random.ranges()) {
            QCOMPARE(range.low, 0);
            QCOMPARE(range.high, 9);
        }
        QCOMPARE(RandomDigitText(random, 0), ""s);
    }

    void theVisitPing() {
        LocalHttpServer server;
        server.setRawReply(Reply("ignored"));
        DeploymentValues deployment = TestDeployment();
        deployment.statsHost = server.hostAndPort().toStdString();
        FakeServices fakes(deployment);
        fakes.clock->now = QDateTime(QDate(1970, 1, 2), QTime(8, 0, 0));
        SendVisitPing(*fakes.services);
        QCOMPARE(server.targets(),
                 QList<QByteArray>{"/stat.htm?id=1234567890&r=&iw=1&showp=0x0&lg=undefined"
                                   "&cnzz_eid=none&p=http://www.site.test/page.html&rnd=86400000"});
        QVERIFY(server.requests().value(0).contains(
            "\r\nReferer:http://www.site.test/page.html\r\nAccept: */*\r\n"
            "Accept-Language: zh-cn\r\n"));
    }

    void theUsageCount_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("count");
        QTest::newRow("the counter's reply")
            << QByteArray(R"(requestId_12345678={"av":1234})") << QByteArray("1234");
        QTest::newRow("not a script") << QByteArray("<html>busy</html>") << QByteArray();
        QTest::newRow("a script that never ends")
            << QByteArray("(function(){while(true){}})()") << QByteArray();
    }
    void theUsageCount() {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, count);
        LocalHttpServer server;
        server.setRawReply(Reply(reply));
        DeploymentValues deployment = TestDeployment();
        deployment.counterHost = server.hostAndPort().toStdString();
        FakeServices fakes(deployment);
        for (const int digit : {3, 1, 4, 1, 5, 9, 2, 6}) {
            fakes.random->push(digit);
        }
        QCOMPARE(UsageCountText(*fakes.services), count.toStdString());
        QCOMPARE(Globals().LastUsageCount, count.toStdString());
        const QByteArray target = server.targets().value(0);
        QCOMPARE(target, QByteArray("/api?maintype=hits&act=4&aid=0123456789abcdef&ref=&varname="
                                    "requestId_31415926"));
        QVERIFY(!server.requests().value(0).contains("Cookie:"));
    }

    // Online at creation: the ticker starts, and the label shows the count.
    void theWindowShowsTheCount() {
        TempProgramFiles folder;
        LocalHttpServer server;
        server.setRawReply(Reply(R"(r={"av":1234})"));
        DeploymentValues deployment = TestDeployment();
        deployment.counterHost = server.hostAndPort().toStdString();
        FakeServices fakes(deployment);
        fakes.connectivity->online = true;
        Globals() = GlobalState{};
        MainWindow window(*fakes.services);
        window.runCreationSequence();
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("标签7"))->text(),
                 QStringLiteral("使用人数统计：1234人次"));
        QCOMPARE(Globals().TickerMode, 0);
        // The ticker runs: its show timer was armed, and it starts the slide.
        auto *slide = window.findChild<PeriodTimer *>(QStringLiteral("消息滑动时钟"));
        QTRY_VERIFY_WITH_TIMEOUT(slide->period() > 0, 2000);
    }

    // Every service unreachable: refused connections, and names that do not resolve.
    void creationWithEveryServiceUnreachable_data() {
        QTest::addColumn<QByteArray>("host");
        QTest::newRow("connection refused") << QByteArray("127.0.0.1:9");
        QTest::newRow("no such name") << QByteArray("nowhere.example.invalid");
    }
    void creationWithEveryServiceUnreachable() {
        QFETCH(QByteArray, host);
        TempProgramFiles folder;
        DeploymentValues deployment = TestDeployment();
        deployment.tickerPageUrl = "http://" + host.toStdString() + "/post/x";
        deployment.statsHost = deployment.counterHost = host.toStdString();
        FakeServices fakes(deployment);
        fakes.connectivity->online = true;
        Globals() = GlobalState{};
        MainWindow window(*fakes.services);
        QElapsedTimer elapsed;
        elapsed.start();
        window.runCreationSequence();
        QVERIFY2(elapsed.elapsed() < 2000, qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("标签7"))->text(),
                 QStringLiteral("使用人数统计：人次"));
    }

    // "Continue using?" answered Yes after declining the update: the counter and the colour
    // effects are left out of this run.
    void aDeclinedUpdateEndsTheCreation() {
        TempProgramFiles folder;
        FakeServices fakes;
        fakes.connectivity->online = true;
        fakes.clock->now = QDateTime(QDate(2026, 12, 12), QTime(8, 0));
        fakes.dialogs->setNextAnswer(MessageAnswer::No);
        fakes.dialogs->setNextAnswer(MessageAnswer::Yes);
        Globals() = GlobalState{};
        Globals().AppSettings.EffectsEnabled = true;
        MainWindow window(*fakes.services);
        window.runCreationSequence();
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("标签7"))->text(),
                 QStringLiteral("使用人数统计："));
        QCOMPARE(window.findChild<QTimer *>(QStringLiteral("时钟渐变底色"))->isActive(), false);
        QCOMPARE(fakes.dialogs->shown().size(), size_t(2));
    }

    void beforeTheTickerDateTheAnnouncementShows() {
        FakeServices fakes;
        fakes.connectivity->online = true;
        fakes.clock->now = QDateTime(QDate(2018, 6, 12), QTime(12, 12, 11));
        Globals() = GlobalState{};
        MainWindow window(*fakes.services);
        window.runCreationSequence();
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("消息标签"))->text(),
                 QStringLiteral("【公告】12月12日全面更新"));
        QCOMPARE(Globals().TickerMode, 1);
    }
};

QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
