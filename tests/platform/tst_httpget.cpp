// Plain GETs over libcurl against a server of the test's own on 127.0.0.1.
#include "LocalHttpServer.h"
#include "platform/HttpGet.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestHttpGet : public QObject {
    Q_OBJECT

private slots:
    // All three rows expect result.ok, so ok means an answer came back at all, not that the status
    // was a success; the status is reported on its own.
    void theBodyComesWhateverTheStatus_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("404") << 404;
        QTest::newRow("500") << 500;
    }
    void theBodyComesWhateverTheStatus() {
        QFETCH(int, status);
        LocalHttpServer server;
        // The explicit length of 17 keeps the embedded NUL, which shows that the body comes back
        // byte for byte rather than cut at the first zero.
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
            // The server lives only inside this block, so after it the port is known but nothing
            // listens there any more.
            LocalHttpServer gone;
            // hostAndPort gives "host:port"; the text after the last colon is the port.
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

    // Only http and https are spoken, also where a server redirects: a local file or an FTP
    // server is never reached, and nothing of the file comes back.
    void otherSchemesAreRefused_data() {
        QTest::addColumn<bool>("redirected");
        QTest::addColumn<QString>("scheme");
        for (const bool redirected : {false, true}) {
            for (const char *scheme : {"file", "ftp"}) {
                // Four rows: each scheme asked for directly, and each reached only through a 302
                // from an http server.
                QTest::addRow("%s %s", redirected ? "redirected to" : "asked for", scheme)
                    << redirected << QString::fromLatin1(scheme);
            }
        }
    }
    void otherSchemesAreRefused() {
        QFETCH(bool, redirected);
        QFETCH(QString, scheme);
        QTemporaryDir folder;
        // A real file with known bytes: a body holding "secret" would show that the file was read.
        QFile secret(folder.filePath(QStringLiteral("secret")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("secret bytes");
        secret.close();
        // This listener only counts connections; none pending afterwards means the FTP target was
        // never contacted.
        QTcpServer elsewhere; // where an FTP client would connect
        QVERIFY(elsewhere.listen(QHostAddress::LocalHost));
        const QByteArray target =
            scheme == QLatin1String("file")
                ? QUrl::fromLocalFile(secret.fileName()).toEncoded()
                : "ftp://127.0.0.1:" + QByteArray::number(elsewhere.serverPort()) + "/secret";
        LocalHttpServer server;
        // The raw reply puts the target verbatim into Location; Content-Length 0 and Connection:
        // close make it a complete reply with no body.
        server.setRawReply("HTTP/1.1 302 Found\r\nLocation: " + target +
                           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        const std::string url = redirected ? "http://" + server.hostAndPort().toStdString() + "/"
                                           : target.toStdString();
        const HttpGetResult result = HttpGet(url);
        QVERIFY(!result.ok);
        QVERIFY(result.body.find("secret") == std::string::npos);
        QVERIFY(!elsewhere.hasPendingConnections());
    }

    // The same redirect to http is followed.
    void aRedirectToHttpIsFollowed() {
        // A second server as the redirect target: "arrived" can only come back if Location was
        // followed.
        LocalHttpServer there;
        there.setReply(200, "arrived");
        LocalHttpServer server;
        server.setRawReply("HTTP/1.1 302 Found\r\nLocation: http://" + there.hostAndPort() +
                           "/x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        const HttpGetResult result = HttpGet("http://" + server.hostAndPort().toStdString() + "/");
        QVERIFY(result.ok);
        QCOMPARE(result.body, std::string("arrived"));
    }

    // The unclosed bracket makes the URL unusable; the call must report failure rather than throw.
    void aBadAddressGivesNothing() { QVERIFY(!HttpGet("http://[not an address/").ok); }
};

QTEST_GUILESS_MAIN(TestHttpGet)
#include "tst_httpget.moc"
