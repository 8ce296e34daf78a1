// InetRequest and SplitUrl, against a server of the test's own on 127.0.0.1.
#include "LocalHttpServer.h"
#include "online/InetRequest.h"
#include "online/SplitUrl.h"

#include <QTest>

using namespace std::string_literals;

namespace {

// The caller gives no User-Agent, so the request must carry this line verbatim.
constexpr const char *kAgentLine =
    "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)\r\n";

// Builds a complete reply; statusAndHeaders must end with CRLF. Content-Length counts the body's
// bytes, including any NUL. For example, Raw("200 OK\r\n", "x") gives "HTTP/1.1 200
// OK\r\nContent-Length: 1\r\nConnection: close\r\n\r\nx".
QByteArray Raw(const QByteArray &statusAndHeaders, const QByteArray &body) {
    return "HTTP/1.1 " + statusAndHeaders + "Content-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

class TestInetRequest : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalHttpServer> m_server;

    std::string url(const char *path = "/") const {
        return "http://" + m_server->hostAndPort().toStdString() + path;
    }
    // This is the first request the server received, or an empty array if none arrived.
    QByteArray request() const { return m_server->requests().value(0); }

private slots:
    // Each test gets a fresh server. The default body holds an embedded NUL and is 6 bytes long,
    // so truncation at NUL would show.
    void init() {
        m_server = std::make_unique<LocalHttpServer>();
        m_server->setRawReply(Raw("200 OK\r\n", QByteArray("by\0tes", 6)));
    }
    void cleanup() { m_server.reset(); }

    // The rows expect port 80 when none is given or there is no scheme, and 443 for https. The
    // host is lower-cased while the path keeps its case. A leading blank is skipped, and a missing
    // path becomes "/". hostWithPort adds ":port" only when the URL names one.
    void splitUrl_data() {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("hostWithPort");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("port and query") << QByteArray("http://srv:8080/x?y=1") << QByteArray("srv")
                                        << QByteArray("srv:8080") << 8080 << QByteArray("/x?y=1");
        QTest::newRow("https") << QByteArray("https://srv/") << QByteArray("srv")
                               << QByteArray("srv") << 443 << QByteArray("/");
        QTest::newRow("no scheme") << QByteArray("srv/a") << QByteArray("srv") << QByteArray("srv")
                                   << 80 << QByteArray("/a");
        QTest::newRow("capitals") << QByteArray("HTTP://Srv/A") << QByteArray("srv")
                                  << QByteArray("srv") << 80 << QByteArray("/A");
        QTest::newRow("a leading blank") << QByteArray(" http://srv/p") << QByteArray("srv")
                                         << QByteArray("srv") << 80 << QByteArray("/p");
        QTest::newRow("no path") << QByteArray("http://srv") << QByteArray("srv")
                                 << QByteArray("srv") << 80 << QByteArray("/");
    }
    void splitUrl() {
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, hostWithPort);
        QFETCH(int, port);
        QFETCH(QByteArray, path);
        QCOMPARE(SplitUrlHost(url.toStdString(), false), host.toStdString());
        QCOMPARE(SplitUrlHost(url.toStdString(), true), hostWithPort.toStdString());
        QCOMPARE(SplitUrlPort(url.toStdString()), port);
        QCOMPARE(SplitUrlPath(url.toStdString()), path.toStdString());
    }

    void aPlainGet() {
        // The result is compared as a 6-byte std::string, so the bytes after the NUL must come
        // back too.
        QCOMPARE(InetRequest(url("/x?y=1")), std::string("by\0tes", 6));
        // The expected request has its headers in this order: Host, the default agent, Accept, a
        // Referer equal to the requested URL itself, and Accept-Language.
        QCOMPARE(request(), "GET /x?y=1 HTTP/1.1\r\nHost: " + m_server->hostAndPort() + "\r\n" +
                                kAgentLine + "Accept: */*\r\nReferer: " + url("/x?y=1").c_str() +
                                "\r\nAccept-Language: zh-cn\r\n\r\n");
    }

    // The caller's header string is written back with the missing defaults appended, joined by
    // CRLF and with no trailing CRLF. Because it already names a Referer, the URL is not used as
    // the referer.
    void theDefaultsAreWrittenBack() {
        std::string headers = "Referer:x";
        InetRequest(url(), {.headers = &headers});
        QCOMPARE(headers, "Referer:x\r\nAccept: */*\r\nAccept-Language: zh-cn"s);
        QVERIFY(!request().contains("Referer: http"));
    }

    void theCallersAgent() {
        // The double space and the trailing blank test that the line is sent untouched.
        std::string headers = "User-Agent:  Teacher 1.0 ";
        InetRequest(url(), {.headers = &headers});
        // The caller's line is sent as written, and no default agent besides it.
        QVERIFY(request().contains("\r\nUser-Agent:  Teacher 1.0 \r\n"));
        QVERIFY(!request().contains("Mozilla"));
    }

    // Methods are numbered: 0 is GET, 1 is POST and 3 is PUT, and an unknown number such as 9
    // falls back to GET. Only POST gets the form content type.
    void methods_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<bool>("contentType");
        QTest::addColumn<bool>("body");
        QTest::newRow("GET sends no body") << 0 << QByteArray("GET") << false << false;
        QTest::newRow("POST gets a content type") << 1 << QByteArray("POST") << true << true;
        QTest::newRow("PUT does not") << 3 << QByteArray("PUT") << false << true;
        QTest::newRow("method 9 is GET") << 9 << QByteArray("GET") << false << false;
    }
    void methods() {
        QFETCH(int, method);
        QFETCH(QByteArray, verb);
        QFETCH(bool, contentType);
        QFETCH(bool, body);
        std::string bytes;
        InetRequest(url(), {.method = method, .postText = "k=v", .postBytes = &bytes});
        QVERIFY(request().startsWith(verb + " / HTTP/1.1\r\n"));
        QCOMPARE(request().contains("Content-Type: application/x-www-form-urlencoded"),
                 contentType);
        QCOMPARE(request().endsWith("\r\n\r\nk=v"), body);
        QCOMPARE(bytes, body ? "k=v"s : ""s); // set from the text and written back
    }

    // The server sends two cookies, one under a lower-case header name and one with a path
    // attribute. The expectations below describe how they are merged.
    void cookies() {
        m_server->setRawReply(Raw("200 OK\r\nset-cookie: a=1; path=/\r\nSet-Cookie: b=2\r\n", "x"));
        std::string cookies = "old=1";
        std::string returned;
        std::string headers;
        InetRequest(
            url(),
            {.cookies = &cookies, .returnedCookies = &returned, .returnedHeaders = &headers});
        QVERIFY(request().contains("\r\nCookie: old=1\r\n"));
        // The attributes are dropped and the received cookies are merged with the sent ones,
        // giving "a=1; b=2; old=1" here. The caller's cookie string is updated to the same value.
        QCOMPARE(returned, "a=1; b=2; old=1"s);
        QCOMPARE(cookies, returned);
        // The returned raw headers show the cookie header under the name "Set-Cookie", even though
        // the server wrote it in lower case.
        QVERIFY(headers.find("Set-Cookie: a=1; path=/\r\n") != std::string::npos);
    }

    // An empty cookie string sends no Cookie header at all, but a received cookie is still written
    // into it.
    void emptyCookiesSendNoneButMerge() {
        m_server->setRawReply(Raw("200 OK\r\nSet-Cookie: s=1\r\n", "x"));
        std::string cookies;
        InetRequest(url(), {.cookies = &cookies});
        QVERIFY(!request().contains("Cookie:"));
        QCOMPARE(cookies, "s=1"s);
    }

    // With a 6000-byte header line, the body still arrives. The returned headers, however, are
    // expected to be 5000 blanks, and the returned cookies are emptied even though a Set-Cookie
    // was sent and the caller passed "stale".
    void headersOverTheBufferAreLost() {
        m_server->setRawReply(
            Raw("200 OK\r\nSet-Cookie: a=1\r\nX-Long: " + QByteArray(6000, 'x') + "\r\n", "body"));
        std::string headers;
        std::string returned = "stale";
        QCOMPARE(InetRequest(url(), {.returnedCookies = &returned, .returnedHeaders = &headers}),
                 "body"s);
        QCOMPARE(headers, std::string(5000, ' '));
        QCOMPARE(returned, ""s);
    }

    void noRedirect() {
        m_server->setRawReply(Raw("302 Found\r\nLocation: http://127.0.0.1:9/\r\n", "moved"));
        std::string headers;
        QCOMPARE(InetRequest(url(), {.returnedHeaders = &headers, .noRedirect = true}), "moved"s);
        QVERIFY(headers.starts_with("HTTP/1.1 302 Found\r\n"));
    }

    // The address is taken before the server is destroyed; the connection then fails and the call
    // returns an empty string.
    void noServerGivesNoBytes() {
        const std::string address = url();
        m_server.reset();
        QCOMPARE(InetRequest(address), ""s);
    }

    // A POST that is redirected with 301, 302 or 303 goes on as a GET without a body, as
    // in browsers; with 307 or 308 it stays a POST and keeps its body.
    void aRedirectedPost_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("staysPost");
        QTest::newRow("301") << QByteArray("301 Moved Permanently") << false;
        QTest::newRow("302") << QByteArray("302 Found") << false;
        QTest::newRow("303") << QByteArray("303 See Other") << false;
        QTest::newRow("307") << QByteArray("307 Temporary Redirect") << true;
        QTest::newRow("308") << QByteArray("308 Permanent Redirect") << true;
    }
    // The first server answers with the row's status and a Location pointing at a second server.
    // The call must return the second server's body, so the redirect is always followed.
    void aRedirectedPost() {
        QFETCH(QByteArray, status);
        QFETCH(bool, staysPost);
        LocalHttpServer target;
        target.setRawReply(Raw("200 OK\r\n", "arrived"));
        m_server->setRawReply(
            Raw(status + "\r\nLocation: http://" + target.hostAndPort() + "/there\r\n", ""));
        QCOMPARE(InetRequest(url("/"), {.method = 1, .postText = "a=1&b=2"}), "arrived"s);
        QVERIFY(request().startsWith("POST / HTTP/1.1\r\n"));
        QVERIFY(request().endsWith("\r\n\r\na=1&b=2"));
        const QByteArray second = target.requests().value(0);
        if (staysPost) {
            QVERIFY2(second.startsWith("POST /there HTTP/1.1\r\n"), second.constData());
            QVERIFY(second.endsWith("\r\n\r\na=1&b=2"));
        } else {
            QVERIFY2(second.startsWith("GET /there HTTP/1.1\r\n"), second.constData());
            // The GET must not carry Content-Length, so the body is dropped together with its
            // length.
            QVERIFY(!second.contains("Content-Length"));
            QVERIFY(second.endsWith("\r\n\r\n"));
        }
    }
};

QTEST_GUILESS_MAIN(TestInetRequest)
#include "tst_inetrequest.moc"
