// WebRequest against servers of the test's own on 127.0.0.1, which record each request's
// bytes and can answer with exact raw bytes.
#include "LocalHttpServer.h"
#include "platform/CurlTransfer.h"
#include "platform/TextCodec.h"
#include "web/WebRequest.h"

#include <QElapsedTimer>
#include <QTest>

using platform::Gbk;
using namespace std::string_literals;

namespace {

// The header lines WebRequest adds when the caller gives none of them, in the exact order they
// must appear between the Host line and Cache-Control; a change to WebRequest's default headers or
// their order has to be copied here, or aPlainGet fails.
const QByteArray kDefaultHeaders =
    "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n"
    "Accept: text/html, application/xhtml+xml, */*\r\n"
    "Accept-Encoding: gbk, GB2312\r\n"
    "Accept-Language: zh-cn\r\n";

// Builds a whole HTTP/1.1 reply. statusAndHeaders must end in CRLF, because Content-Length is
// appended right after it. For example, Raw("200 OK\r\n", "hello") gives "HTTP/1.1 200
// OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello".
QByteArray Raw(const QByteArray &statusAndHeaders, const QByteArray &body) {
    return "HTTP/1.1 " + statusAndHeaders + "Content-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

class TestWebRequest : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalHttpServer> m_server;

    // The path is appended directly after host:port, so it must begin with "/"; the default asks
    // for the root.
    std::string url(const char *path = "/") const {
        return "http://" + m_server->hostAndPort().toStdString() + path;
    }
    // The Host line WebRequest is expected to send, built from the server's own host and port, so
    // expectations never depend on which port was given out.
    QByteArray hostLine() const { return "Host: " + m_server->hostAndPort() + "\r\n"; }

private slots:
    // Qt Test runs init before each test function and cleanup after it, so every test starts with
    // a new server that has an empty request record and answers "hello"; tests that need another
    // answer set it before calling WebRequest.
    void init() {
        m_server = std::make_unique<LocalHttpServer>();
        m_server->setRawReply(Raw("200 OK\r\n", "hello"));
    }
    void cleanup() { m_server.reset(); }

    void aPlainGet() {
        std::string status;
        // The address has no path, and the expected request line shows that "/" is requested.
        QCOMPARE(WebRequest("http://" + m_server->hostAndPort().toStdString(), {.status = &status}),
                 "hello"s);
        QCOMPARE(status, "200 OK"s);
        // value(0) gives an empty array when no request arrived, so a missing request fails the
        // comparison instead of crashing the test.
        QCOMPARE(m_server->requests().value(0), "GET / HTTP/1.1\r\n" + hostLine() +
                                                    kDefaultHeaders +
                                                    "Cache-Control: no-cache\r\n\r\n");
    }

    void aPostWithTheCallersHeaders() {
        // Method 1 goes out as POST. The 7 bytes of postText give "Content-Length: 7", which comes
        // after Cache-Control, and the body follows the blank line.
        WebRequest(url("/form?x=1"), {.method = 1,
                                      .postText = "a=1&b=2",
                                      .headers = "content-type: text/plain\r\nuser-agent: X"});
        // The Content-Type search respects letter case, the User-Agent search does not.
        QCOMPARE(m_server->requests().value(0),
                 "POST /form?x=1 HTTP/1.1\r\n" + hostLine() +
                     "content-type: text/plain\r\nuser-agent: X\r\n"
                     "Accept: text/html, application/xhtml+xml, */*\r\n"
                     "Accept-Encoding: gbk, GB2312\r\nAccept-Language: zh-cn\r\n"
                     "Content-Type: application/x-www-form-urlencoded\r\n"
                     "Cache-Control: no-cache\r\nContent-Length: 7\r\n\r\na=1&b=2");
    }

    // Each row gives the method number, the formTypeAlways flag, the expected verb and whether the
    // form content type is sent. GET adds the form type only with the flag, and an unrecognised
    // number such as 42 falls back to GET.
    void methodsAndTheFormTypeRule_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("formTypeAlways");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<bool>("contentType");
        QTest::newRow("GET") << 0 << false << QByteArray("GET") << false;
        QTest::newRow("GET, form type always") << 0 << true << QByteArray("GET") << true;
        QTest::newRow("PUT") << 3 << false << QByteArray("PUT") << false;
        QTest::newRow("DELETE") << 5 << false << QByteArray("DELETE") << false;
        QTest::newRow("an unknown method is GET") << 42 << false << QByteArray("GET") << false;
    }
    void methodsAndTheFormTypeRule() {
        QFETCH(int, method);
        QFETCH(bool, formTypeAlways);
        QFETCH(QByteArray, verb);
        QFETCH(bool, contentType);
        WebRequest(url(), {.method = method, .formTypeAlways = formTypeAlways});
        const QByteArray request = m_server->requests().value(0);
        // Only the request line and the one header are checked, because the remaining headers are
        // covered by the tests above.
        QVERIFY(request.startsWith(verb + " / HTTP/1.1\r\n"));
        QCOMPARE(request.contains("Content-Type: application/x-www-form-urlencoded\r\n"),
                 contentType);
    }

    void cookiesAreSentAndMerged() {
        // Three Set-Cookie lines in different letter cases, the last with extra spaces around its
        // value, test how names are matched and values trimmed.
        m_server->setRawReply(Raw("200 OK\r\nSet-Cookie: a=1; path=/\r\nset-cookie: b=2\r\n"
                                  "SET-COOKIE:  c=3 \r\n",
                                  "x"));
        std::string cookies = "old=9; b=1";
        std::string returned;
        std::string headers;
        WebRequest(
            url(),
            {.cookies = &cookies, .returnedCookies = &returned, .returnedHeaders = &headers});
        QVERIFY(m_server->requests().value(0).contains("\r\nCookie: old=9; b=1\r\n"));
        // The server's cookies come first, in the order they arrived, with "  c=3 " trimmed to
        // "c=3". Then come the caller's cookies whose names the server did not set: b=1 gives way
        // to b=2, and old=9 is kept at the end.
        QCOMPARE(returned, "a=1; b=2; c=3; old=9"s);
        // Merging is on by default, so the caller's cookies string is overwritten with the same
        // merged list.
        QCOMPARE(cookies, returned);
        // In the returned headers the name is rewritten as "Set-Cookie", but the value keeps its
        // spaces, including the two leading spaces and the trailing one.
        QVERIFY(headers.find("Set-Cookie: b=2\r\n") != std::string::npos);
        QVERIFY(headers.find("Set-Cookie:  c=3 \r\n") != std::string::npos);
    }

    void emptyCookiesSendNoCookieLineButStillMerge() {
        m_server->setRawReply(Raw("200 OK\r\nSet-Cookie: s=1\r\n", "x"));
        std::string cookies;
        WebRequest(url(), {.cookies = &cookies});
        // An empty cookies string sends no Cookie line at all, not an empty one.
        QVERIFY(!m_server->requests().value(0).contains("Cookie:"));
        // Merging the server's s=1 into an empty string gives just "s=1", with no leading
        // separator.
        QCOMPARE(cookies, "s=1"s);
    }

    // With merging turned off, the cookies returned are the server's alone and the
    // caller's stay as they were.
    void cookiesMergedOrNot_data() {
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QByteArray>("returned");
        QTest::addColumn<QByteArray>("kept");
        // When merged, the server's cookie comes before the caller's, as in
        // cookiesAreSentAndMerged.
        QTest::newRow("merged") << true << QByteArray("s=1; old=9") << QByteArray("s=1; old=9");
        QTest::newRow("not merged") << false << QByteArray("s=1") << QByteArray("old=9");
    }
    void cookiesMergedOrNot() {
        QFETCH(bool, merge);
        QFETCH(QByteArray, returned);
        QFETCH(QByteArray, kept);
        m_server->setRawReply(Raw("200 OK\r\nSet-Cookie: s=1\r\n", "x"));
        std::string cookies = "old=9";
        std::string got;
        WebRequest(url(), {.cookies = &cookies, .returnedCookies = &got, .mergeCookies = merge});
        QCOMPARE(got, returned.toStdString());
        QCOMPARE(cookies, kept.toStdString());
    }

    // A cookie set by a redirect goes with the request to its target, within one request.
    void aRedirectsCookieGoesToTheNextHop() {
        // The handler chooses its answer from the request line. The first hop gets a 302 with a
        // cookie and a relative Location, and any other request gets 200. Both hops therefore
        // reach this one server and are recorded in order.
        m_server->setHandler([](const QByteArray &request) -> QByteArray {
            if (request.startsWith("GET /first ")) {
                return Raw("302 Found\r\nSet-Cookie: hop=1; path=/\r\nLocation: /second\r\n", "");
            }
            return Raw("200 OK\r\n", "arrived");
        });
        std::string cookies = "old=9";
        QCOMPARE(WebRequest(url("/first"), {.cookies = &cookies}), "arrived"s);
        const QByteArray second = m_server->requests().value(1);
        // On failure, QVERIFY2 prints the whole second request.
        QVERIFY2(second.startsWith("GET /second ") && second.contains("hop=1"), second.constData());
    }

    void redirects() {
        // A second server is the redirect's target, and the Location points to it by its absolute
        // address.
        LocalHttpServer target;
        target.setRawReply(Raw("200 OK\r\n", "arrived"));
        const QByteArray there = "http://" + target.hostAndPort() + "/there";
        m_server->setRawReply(Raw("302 Found\r\nLocation: " + there + "\r\n", "moved"));

        std::string location;
        std::string status;
        // With noRedirect set, the 302's own body and status come back, and location holds the
        // Location value as sent.
        QCOMPARE(WebRequest(url(), {.noRedirect = true, .location = &location, .status = &status}),
                 "moved"s);
        QCOMPARE(location, there.toStdString());
        QCOMPARE(status, "302 Found"s);

        // location is cleared so that the later empty check proves the followed request left it
        // empty, and not that it still held the earlier value.
        location.clear();
        std::string headers;
        QCOMPARE(
            WebRequest(url(),
                       {.returnedHeaders = &headers, .location = &location, .status = &status}),
            "arrived"s);
        QCOMPARE(status, "200 OK"s);
        QVERIFY(headers.starts_with("HTTP/1.1 200 OK\r\n")); // the last hop's headers only
        QVERIFY(location.empty());
    }

    // page is what the server sends. text is the expected result written as UTF-8, which is
    // converted with Gbk only at the comparison.
    void characterSets_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QByteArray>("text"); // expected, as UTF-8
        const QByteArray utf8 = "<meta charset=\"utf-8\"><p>张三</p>";
        // The rows show when conversion happens. Only a one-line meta naming utf-8 triggers it.
        // Pages marked gbk or GBK pass through untouched, a leading byte-order mark is removed,
        // and a character outside GBK becomes a single "?".
        QTest::newRow("utf-8 is converted") << utf8 << utf8;
        QTest::newRow("gbk is left alone")
            << QByteArray("<META content=\"text/html; charset=gbk\">") + Gbk("<p>张三</p>").c_str()
            << QByteArray("<META content=\"text/html; charset=gbk\"><p>张三</p>");
        QTest::newRow("a meta tag split over two lines is not seen")
            << QByteArray("<meta\ncharset=utf-8>") + Gbk("张").c_str()
            << QByteArray("<meta\ncharset=utf-8>张");
        QTest::newRow("a byte-order mark is dropped")
            << QByteArray("\xEF\xBB\xBF<meta charset=\"utf-8\">张三")
            << QByteArray("<meta charset=\"utf-8\">张三");
        QTest::newRow("a character GBK lacks is one \"?\", whatever the charset's case")
            << QByteArray("<meta charset=\"utf-8\">a😀b")
            << QByteArray("<meta charset=\"utf-8\">a?b");
        QTest::newRow("upper-case GBK is left alone")
            << QByteArray("<meta charset=\"GBK\">") + Gbk("张").c_str()
            << QByteArray("<meta charset=\"GBK\">张");
    }
    void characterSets() {
        QFETCH(QByteArray, page);
        QFETCH(QByteArray, text);
        m_server->setRawReply(Raw("200 OK\r\n", page));
        std::string body;
        // The returned text is compared in GBK form, while body always holds the served bytes
        // unchanged, including any byte-order mark.
        QCOMPARE(WebRequest(url(), {.body = &body}), Gbk(text.toStdString()));
        QCOMPARE(body, page.toStdString());
    }

    void theTextEndsAtTheFirstZeroByte() {
        m_server->setRawReply(Raw("200 OK\r\n", QByteArray("ab\0cd", 5)));
        std::string body;
        // The returned text stops before the zero byte, but body keeps all 5 bytes.
        QCOMPARE(WebRequest(url(), {.body = &body}), "ab"s);
        QCOMPARE(body.size(), size_t(5));
    }

    void authenticationAndProxy() {
        WebRequest(url(), {.user = "u", .password = "p"});
        // The expected value is the Basic encoding of the user and password given above.
        QVERIFY(m_server->requests().value(0).contains("\r\nAuthorization: Basic dTpw\r\n"));

        // The .invalid host never resolves, so this request can only arrive through the proxy,
        // which is the local server. Going through a proxy, the request line carries the full URL.
        WebRequest("http://example.invalid/page", {.proxy = m_server->hostAndPort().toStdString(),
                                                   .proxyUser = "pu",
                                                   .proxyPassword = "pp"});
        const QByteArray viaProxy = m_server->requests().value(1);
        QVERIFY(viaProxy.startsWith("GET http://example.invalid/page HTTP/1.1\r\n"));
        QVERIFY(viaProxy.contains("\r\nProxy-Authorization: Basic cHU6cHA=\r\n"));
    }

    void failures_data() {
        // address is either a target or the marker "closed". message is the expected status as
        // UTF-8, which is converted with Gbk when compared.
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("not an address")
            << QByteArray("no address") << QByteArray("701 解析URL地址失败!");
        QTest::newRow("not HTTP") << QByteArray("ftp://127.0.0.1/")
                                  << QByteArray("701 解析URL地址失败!");
        QTest::newRow("a closed port") << QByteArray("closed") << QByteArray("711 发送请求失败!");
    }
    void failures() {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, message);
        std::string target = address.toStdString();
        if (address == "closed") {
            // The port is read before the server is destroyed, so the request goes to a port where
            // nothing listens any more.
            const std::string port = m_server->hostAndPort().split(':').last().toStdString();
            m_server.reset();
            target = "http://127.0.0.1:" + port + "/";
        }
        std::string status;
        // Each failure returns empty text and puts the code and message into status.
        QCOMPARE(WebRequest(target, {.status = &status}), ""s);
        QCOMPARE(status, Gbk(message.toStdString()));
    }

    void aSilentServerIsNoResponse() {
        // A silent server accepts the connection but never answers. With timeout 1, the bounds
        // below expect the call to end after about one second and well before five.
        m_server->setSilent(true);
        std::string status;
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(WebRequest(url(), {.timeout = 1, .status = &status}), ""s);
        QCOMPARE(status, Gbk("712 服务器未响应!"));
        QVERIFY(elapsed.elapsed() >= 900);
        QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));
    }

    // The body stops after 5 of 100 bytes: what came is kept and the status is the answer's.
    void aBodyCutOffKeepsWhatCame() {
        // The reply is written raw. Its Content-Length promises 100 bytes, but only 5 body bytes
        // follow.
        m_server->setRawReply("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhello");
        std::string status;
        std::string body;
        QCOMPARE(WebRequest(url(), {.timeout = 2, .status = &status, .body = &body}), "hello"s);
        QCOMPARE(body, "hello"s);
        QCOMPARE(status, "200 OK"s);
    }

    // A body that never ends, trickled so that some byte always comes, or poured as fast
    // as it goes: the request ends within four stages, keeping a bounded part.
    void anEndlessBodyIsBounded_data() {
        // Sending 1 byte every 100 ms keeps data flowing, so waiting for silence alone would never
        // end the request. Sending 65536 bytes with no pause tests the size limit instead.
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<int>("bytes");
        QTest::newRow("trickled, a byte every 100 ms") << 100 << 1;
        QTest::newRow("poured") << 0 << 65536;
    }
    void anEndlessBodyIsBounded() {
        QFETCH(int, milliseconds);
        QFETCH(int, bytes);
        m_server->setEndlessBody(milliseconds, bytes);
        std::string status;
        std::string body;
        QElapsedTimer elapsed;
        elapsed.start();
        WebRequest(url(), {.timeout = 1, .status = &status, .body = &body});
        // The limit allows four stages of the one-second timeout plus two seconds of slack.
        QVERIFY2(elapsed.elapsed() < 4000 + 2000, qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(status, "200 OK"s); // as for a body cut off: what came is kept
        // A non-empty body proves that what arrived was kept, and kLongestBody is the most that
        // may be kept.
        QVERIFY(!body.empty() && body.size() <= kLongestBody);
    }

    // A POST that is redirected with 301, 302 or 303 goes on as a GET without a body, as
    // in browsers; with 307 or 308 it stays a POST and keeps its body.
    void aRedirectedPost_data() {
        // status is the redirect's status line, and staysPost says whether the second request must
        // still be a POST carrying the body.
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("staysPost");
        QTest::newRow("301") << QByteArray("301 Moved Permanently") << false;
        QTest::newRow("302") << QByteArray("302 Found") << false;
        QTest::newRow("303") << QByteArray("303 See Other") << false;
        QTest::newRow("307") << QByteArray("307 Temporary Redirect") << true;
        QTest::newRow("308") << QByteArray("308 Permanent Redirect") << true;
    }
    void aRedirectedPost() {
        QFETCH(QByteArray, status);
        QFETCH(bool, staysPost);
        LocalHttpServer target;
        target.setRawReply(Raw("200 OK\r\n", "arrived"));
        m_server->setRawReply(
            Raw(status + "\r\nLocation: http://" + target.hostAndPort() + "/there\r\n", ""));
        QCOMPARE(WebRequest(url(), {.method = 1, .postText = "a=1&b=2"}), "arrived"s);
        QVERIFY(m_server->requests().value(0).startsWith("POST / HTTP/1.1\r\n"));
        // The first request carries the form body right after the blank line.
        QVERIFY(m_server->requests().value(0).endsWith("\r\n\r\na=1&b=2"));
        const QByteArray second = target.requests().value(0);
        if (staysPost) {
            QVERIFY(second.startsWith("POST /there HTTP/1.1\r\n"));
            QVERIFY(second.endsWith("\r\n\r\na=1&b=2"));
        } else {
            QVERIFY2(second.startsWith("GET /there HTTP/1.1\r\n"), second.constData());
            // A POST that has become a GET sends no Content-Length and ends at the blank line, so
            // the body is dropped.
            QVERIFY(!second.contains("Content-Length"));
            QVERIFY(second.endsWith("\r\n\r\n"));
        }
    }

    // A redirect whose target fails is the failure of that target, never the redirect's
    // answer: no "302 Found" status, no cookies of the redirect merged.
    void aLaterHopThatFails_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("a closed port") << QStringLiteral("closed");
        QTest::newRow("a server that never answers") << QStringLiteral("silent");
        QTest::newRow("redirects without end") << QStringLiteral("loop");
        QTest::newRow("a local file") << QStringLiteral("file");
    }
    void aLaterHopThatFails() {
        QFETCH(QString, target);
        // The target server is silent, so a hop that reaches it never gets an answer. For "closed"
        // it is destroyed so that its port is closed. For "loop" the Location points back to
        // m_server, whose fixed reply redirects again. For "file" it is a file URL.
        auto there = std::make_unique<LocalHttpServer>();
        there->setSilent(true);
        QByteArray location = "http://" + there->hostAndPort() + "/there";
        if (target == QLatin1String("closed")) {
            there.reset();
        } else if (target == QLatin1String("loop")) {
            location = QByteArray::fromStdString(url("/again"));
        } else if (target == QLatin1String("file")) {
            location = "file:///etc/hostname";
        }
        m_server->setRawReply(
            Raw("302 Found\r\nSet-Cookie: hop=1\r\nLocation: " + location + "\r\n", "moved"));
        std::string cookies = "old=9";
        std::string returned = "untouched";
        std::string status;
        QCOMPARE(WebRequest(url(), {.cookies = &cookies,
                                    .returnedCookies = &returned,
                                    .timeout = 1,
                                    .status = &status}),
                 ""s);
        // All four cases end with 712, the status of a silent server. Even a closed port gives 712
        // here, where a closed first address gives 711 in failures.
        QCOMPARE(status, Gbk("712 服务器未响应!"));
        // Both strings are unchanged, so hop=1 was never merged and returnedCookies was never
        // written.
        QCOMPARE(cookies, "old=9"s);
        QCOMPARE(returned, "untouched"s);
    }

    // Header lines that end in a bare LF read as lines all the same.
    void headersWithBareLineFeeds() {
        // Every line ends in a bare LF, and there is no CRLF anywhere in the reply.
        m_server->setRawReply("HTTP/1.1 200 OK\nSet-Cookie: a=1\nSet-Cookie: b=2\n"
                              "Content-Length: 2\nConnection: close\n\nok");
        std::string status;
        std::string returned;
        QCOMPARE(WebRequest(url(), {.returnedCookies = &returned, .status = &status}), "ok"s);
        QCOMPARE(status, "200 OK"s);
        // Both cookies are still found, which shows each LF-ended header was read as its own line.
        QCOMPARE(returned, "a=1; b=2"s);
    }

    void anErrorPageIsNoFailure() {
        // A 404 is an ordinary answer: its body is returned and status holds the 404 line rather
        // than a failure code.
        m_server->setRawReply(Raw("404 Not Found\r\n", "missing"));
        std::string status;
        QCOMPARE(WebRequest(url(), {.status = &status}), "missing"s);
        QCOMPARE(status, "404 Not Found"s);
    }
};

// QTEST_GUILESS_MAIN provides main with a QCoreApplication and no GUI. The moc file is included
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestWebRequest)
#include "tst_webrequest.moc"
