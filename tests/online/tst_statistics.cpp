// The visit ping and the usage counter, against servers of the test's own on 127.0.0.1.
#include "FakeServices.h"
#include "LocalHttpServer.h"
#include "online/Statistics.h"

#include <QTest>

using namespace std::string_literals;

namespace {

// Reply builds a whole HTTP/1.1 response: the Content-Length tells the client where the body ends,
// and the server closes the connection after sending it.
QByteArray Reply(const QByteArray &body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT

private slots:
    void timeStamps() {
        // Midnight plus 8 hours on the second day maps to exactly one day of milliseconds only in
        // a zone eight hours ahead of UTC, and the 999 milliseconds are dropped.
        QCOMPARE(StatTimeStamp(QDateTime(QDate(1970, 1, 2), QTime(8, 0, 0, 999))), "86400000"s);
        const std::string now = StatTimeStamp(QDateTime::currentDateTime());
        // A current millisecond count has 13 digits; the three trailing zeros show that the time
        // is cut to whole seconds.
        QCOMPARE(now.size(), size_t(13));
        QVERIFY(now.ends_with("000"));
    }

    void randomDigits() {
        FakeRandom random;
        for (const int digit : {3, 0, 9}) {
            random.push(digit);
        }
        // Digits come out in the order they were pushed, and each digit is one draw over 0 to 9.
        QCOMPARE(RandomDigitText(random, 3), "309"s);
        QCOMPARE(random.ranges().size(), size_t(3));
        for (const FakeRandom::Range &range : random.ranges()) {
            QCOMPARE(range.low, 0);
            QCOMPARE(range.high, 9);
        }
        // A count of zero draws nothing and gives an empty text.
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
        // The rnd value is the fake clock's time stamp, the same 86400000 as in timeStamps.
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
        // The reply's variable name differs from the requested requestId_31415926, yet its av
        // value is still read as the count.
        QTest::newRow("the counter's reply")
            << QByteArray(R"(requestId_12345678={"av":1234})") << QByteArray("1234");
        QTest::newRow("not a script") << QByteArray("<html>busy</html>") << QByteArray();
        // This row ends only if the script's endless loop is stopped, and the count is then empty.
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
        QCOMPARE(UsageCountText(*fakes.services), QString::fromUtf8(count));
        const QByteArray target = server.targets().value(0);
        QCOMPARE(target, QByteArray("/api?maintype=hits&act=4&aid=0123456789abcdef&ref=&varname="
                                    "requestId_31415926"));
        // The counter request goes out without any cookies.
        QVERIFY(!server.requests().value(0).contains("Cookie:"));
    }
};

QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
