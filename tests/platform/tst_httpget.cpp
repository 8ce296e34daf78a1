// Plain GETs over libcurl against a server of the test's own on 127.0.0.1.
#include "LocalHttpServer.h"
#include "platform/HttpGet.h"

#include <QElapsedTimer>
#include <QTest>

class TestHttpGet : public QObject {
    Q_OBJECT

private slots:
    void theBodyComesWhateverTheStatus_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("404") << 404;
        QTest::newRow("500") << 500;
    }
    void theBodyComesWhateverTheStatus() {
        QFETCH(int, status);
        LocalHttpServer server;
        const QByteArray body("bytes\0with a zero", 17);
        server.setReply(status, body);
        const HttpGetResult result =
            HttpGet("http://" + server.hostAndPort().toStdString() + "/x?a=%41");
        QVERIFY(result.ok);
        QCOMPARE(result.status, long(status));
        QCOMPARE(result.body, body.toStdString());
        QCOMPARE(server.targets(), QList<QByteArray>{"/x?a=%41"});
    }

    void noServerGivesNothing() {
        quint16 port = 0;
        {
            LocalHttpServer gone;
            port = gone.hostAndPort().split(':').last().toUShort();
        }
        const HttpGetResult result = HttpGet("http://127.0.0.1:" + std::to_string(port) + "/");
        QVERIFY(!result.ok);
        QVERIFY(result.body.empty());
    }

    void aSilentServerIsGivenUpOn() {
        LocalHttpServer server;
        server.setSilent(true);
        QElapsedTimer elapsed;
        elapsed.start();
        const HttpGetResult result =
            HttpGet("http://" + server.hostAndPort().toStdString() + "/", {1000, 1500});
        QVERIFY(!result.ok);
        QVERIFY(elapsed.elapsed() >= 1400);
        QVERIFY(elapsed.elapsed() < 10000);
        QCOMPARE(server.targets().size(), 1);
    }

    void aBadAddressGivesNothing() { QVERIFY(!HttpGet("http://[not an address/").ok); }
};

QTEST_GUILESS_MAIN(TestHttpGet)
#include "tst_httpget.moc"
