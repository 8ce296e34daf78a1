// The netdisk share resolver against a local netdisk service.
#include "FakeServices.h"
#include "LocalNetdisk.h"
#include "online/NetdiskShare.h"
#include "platform/TextCodec.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using platform::Gbk;
using namespace std::string_literals;

namespace {

// Collects each entry's server_filename in list order, so a test can check both which entries the
// resolver produced and the order it appended them in.
std::vector<std::string> Names(const std::vector<ShareFileEntry> &entries) {
    std::vector<std::string> names;
    for (const ShareFileEntry &entry : entries) {
        names.push_back(entry.server_filename);
    }
    return names;
}

} // namespace

// Each test function gets a fresh local netdisk and resolver from init() and loses both in
// cleanup(), so request logs, cookies and scripted digits never carry over from one test to the
// next.
class TestNetdiskShare : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalNetdisk> m_disk;
    // Declared before m_share, which is built from them by reference, so at destruction these
    // fakes outlive the resolver.
    FakeRandom m_random;
    FakeClock m_clock;
    std::unique_ptr<NetdiskShare> m_share;
    // Passed by reference on every resolve, so the resolver's probe can rewrite it;
    // aWrongExtractionCode checks the rewritten value.
    std::string m_address;

    // `next` is the 1-based position of the entry whose download link is fetched next. It starts
    // at 1, ends one past the last entry on success, and stays at the failing entry when an errno
    // stops the link loop, so a second call with the same list resumes there.
    int resolve(std::vector<ShareFileEntry> &entries, int &next, const std::string &code = "") {
        return m_share->ResolveShare(m_address, entries, next, code);
    }

    // The folder listings the resolver asked the netdisk for.
    int listingsAsked() const {
        // Only folder listings start with this request line; the share page and link requests are
        // not counted.
        int count = 0;
        for (const QByteArray &request : m_disk->requests()) {
            count += request.startsWith("GET /share/list?") ? 1 : 0;
        }
        return count;
    }

private slots:
    // Qt runs this before every test function; the share address is read from the fresh disk
    // because the resolver and some checks need it.
    void init() {
        m_disk = std::make_unique<LocalNetdisk>();
        m_random.answerLowestWhenUnscripted(); // the log id's digits are checked where scripted
        // Every request the resolver makes goes to the local disk's host, whose request log the
        // tests inspect afterwards.
        m_share = std::make_unique<NetdiskShare>(m_disk->host().toStdString(), m_random, m_clock);
        m_address = m_disk->shareAddress().toStdString();
    }
    // The resolver goes before the disk it talks to.
    void cleanup() {
        m_share.reset();
        m_disk.reset();
    }

    // StripSlashes turns escaped "\/" back into "/", or with true drops every slash. RandomDigits
    // makes 19 digits by default.
    void helpers() {
        QCOMPARE(m_share->StripSlashes("http:\\/\\/a\\/b"), "http://a/b"s);
        QCOMPARE(m_share->StripSlashes("a/b/c", true), "abc"s);
        QCOMPARE(m_share->RandomDigits().size(), size_t(19));
        QCOMPARE(m_share->RandomDigits(16).size(), size_t(16));
        // The log id: the time stamp of the program's clock, a dot and 19 fresh random digits.
        m_clock.now = QDateTime(QDate(2020, 1, 1), QTime(8, 0, 0, 7));
        // MakeLogId must reseed exactly once, whatever digits are scripted.
        const int seedsBefore = m_random.seeds();
        // Exactly the 19 digits the log id takes, so the fraction after the dot reads them back in
        // order.
        for (int digit : {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8}) {
            m_random.push(digit);
        }
        const std::string logId = m_share->MakeLogId();
        // The stamp 1577836800007 is milliseconds since the epoch, ending in the clock's 7 ms,
        // followed by the pushed digits; the whole text is base64-encoded.
        QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(logId)),
                 QByteArray("1577836800007.3141592653589793238"));
        QCOMPARE(m_random.seeds(), seedsBefore + 1);
        QCOMPARE(m_share->ReadErrno(R"({"errno":-9,"x":1})"), -9);
        // ReadErrno takes the value only up to a following comma, so an errno as the object's last
        // key reads as 0, the same as no errno at all.
        QCOMPARE(m_share->ReadErrno(R"({"x":1,"errno":-9})"), 0); // no comma after it
        QCOMPARE(m_share->ReadErrno("no errno"), 0);
        // Clearing succeeds and leaves an empty cookie string.
        QVERIFY(m_share->ClearCookies());
        QCOMPARE(m_share->GetCookies(), ""s);
    }

    // Rows are code and the UTF-8 message. -12 maps to the same text as -9, and an unlisted code
    // is reported with its number appended.
    void errnoMessages_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("0") << 0 << QByteArray("成功");
        QTest::newRow("-9") << -9 << QByteArray("访问密码错误");
        QTest::newRow("-12 shares it") << -12 << QByteArray("访问密码错误");
        QTest::newRow("-20") << -20 << QByteArray("下载验证码错误");
        QTest::newRow("-62") << -62 << QByteArray("访问验证码错误");
        QTest::newRow("-997") << -997 << QByteArray("自定义错误代码,该链接已失效");
        QTest::newRow("-998") << -998 << QByteArray("自定义错误代码,JSON解析失败");
        QTest::newRow("115") << 115 << QByteArray("该文件禁止分享");
        QTest::newRow("unknown") << -13 << QByteArray("未知错误ID:-13");
    }
    void errnoMessages() {
        QFETCH(int, code);
        QFETCH(QByteArray, message);
        // ErrnoMessage returns GBK bytes, so the UTF-8 expectation is converted with Gbk before
        // comparing.
        QCOMPARE(NetdiskShare::ErrnoMessage(code), Gbk(message.toStdString()));
    }

    // A gone share page ends the resolve after the first request, with the entry list untouched.
    void aLinkThatDoesNotExist() {
        m_disk->page = LocalNetdisk::Page::Gone;
        std::vector<ShareFileEntry> entries;
        int next = 1;
        QCOMPARE(resolve(entries, next), NetdiskShare::kLinkGone);
        QCOMPARE(m_disk->requests().size(), 1); // no further request
        QVERIFY(entries.empty());
    }

    // A share page without its data block yields kNoData rather than an empty success.
    void noDataBlock() {
        m_disk->page = LocalNetdisk::Page::NoData;
        std::vector<ShareFileEntry> entries;
        int next = 1;
        QCOMPARE(resolve(entries, next), NetdiskShare::kNoData);
    }

    // The verify reply's errno, -9 for a wrong code, is returned as it stands and no entries are
    // added.
    void aWrongExtractionCode() {
        m_disk->page = LocalNetdisk::Page::Protected;
        std::vector<ShareFileEntry> entries;
        int next = 1;
        QCOMPARE(resolve(entries, next, "zzzz"), -9);
        QVERIFY(entries.empty());
        // The probe rewrote the address to where the share page sent it.
        QCOMPARE(m_address,
                 "http://" + m_disk->host().toStdString() + "/share/init?shareid=111&uk=222");
        // Keeps the last verify request in the log, which is the one carrying the code.
        QByteArray verify;
        for (const QByteArray &request : m_disk->requests()) {
            if (request.startsWith("POST /share/verify")) {
                verify = request;
            }
        }
        // shareid and uk come from the rewritten address, not from the address first given.
        QVERIFY2(verify.startsWith("POST /share/verify?shareid=111&uk=222&t="), verify.constData());
        QVERIFY(verify.contains("&bdstoken=null&channel=chunlei&clienttype=0&web=1&app_id=250528"
                                "&logid="));
        // The Referer is the address after the probe rewrote it.
        QVERIFY(verify.contains("\r\nReferer:" + QByteArray::fromStdString(m_address) + "\r\n"));
        QVERIFY(verify.contains("Content-Type: application/x-www-form-urlencoded\r\n"));
        // The form body sends the code as pwd, with vcode and vcode_str empty when no captcha was
        // fetched.
        QVERIFY(verify.endsWith("\r\n\r\npwd=zzzz&vcode=&vcode_str="));
    }

    // After a successful verify, the sekey cookie is kept and sent with the link request.
    void aProtectedShareWithTheRightCode() {
        m_disk->page = LocalNetdisk::Page::Protected;
        m_disk->topLevel = {{5, "a.exe", "/a.exe", false}};
        std::vector<ShareFileEntry> entries;
        int next = 1;
        QCOMPARE(resolve(entries, next, "abcd"), 0);
        QCOMPARE(entries.size(), size_t(1));
        QVERIFY(m_share->GetCookies().find("BDCLND=sekey42") != std::string::npos);
        // The verify cookie goes along as the extra value.
        QVERIFY(
            m_disk->requests().last().contains("&extra={\"sekey\":\"sekey42\"}&fid_list=%5B5%5D"));
    }

    // The parent folder comes percent-encoded UTF-8 and is kept as the program's text,
    // characters GBK lacks included (𠮷 is four bytes of GB18030, not "?").
    void parentFolderNameIsDecodedWhole_data() {
        // Each row pairs the percent-encoded parent_path served with the name expected after
        // decoding.
        QTest::addColumn<QByteArray>("parentPath");
        QTest::addColumn<QString>("parentName");
        QTest::newRow("GBK characters") << QByteArray("%2F%E6%A0%B9") << QStringLiteral("/根");
        QTest::newRow("a character outside GBK")
            << QByteArray("%2F%F0%A0%AE%B7%E7%8F%AD") << QStringLiteral("/𠮷班");
        // The invalid byte 0xFF becomes one question mark, and the valid character after it
        // survives.
        QTest::newRow("malformed UTF-8 is one question mark")
            << QByteArray("%2F%FF%E7%8F%AD") << QStringLiteral("/?班");
    }
    void parentFolderNameIsDecodedWhole() {
        QFETCH(QByteArray, parentPath);
        QFETCH(QString, parentName);
        m_disk->parentPath = parentPath;
        m_disk->topLevel = {{1, "one.exe", "/one.exe", false}};
        std::vector<ShareFileEntry> entries;
        int next = 1;
        QCOMPARE(resolve(entries, next), 0);
        QCOMPARE(entries.size(), size_t(1));
        // parent_name is stored as GBK-family bytes, so it is turned back into a QString to
        // compare with the expected text.
        QCOMPARE(platform::QStringFromGbk(entries[0].parent_name), parentName);
    }

    // Entries from a folder's listing are appended after all top-level entries. Folders get no
    // link, so links are asked only for fs_ids 1, 3 and 4. next ends at 5, one past the four
    // entries.
    void filesAndAFolder() {
        m_disk->topLevel = {{1, "one.exe", "/one.exe", false},
                            {2, "dir", "/dir", true},
                            {3, "three.txt", "/three.txt", false}};
        m_disk->folders["/dir"] = {{4, "four.dll", "/dir/four.dll", false}};
        std::vector<ShareFileEntry> entries;
        int next = 1;
        QCOMPARE(resolve(entries, next), 0);
        QCOMPARE(Names(entries),
                 (std::vector<std::string>{"one.exe", "dir", "three.txt", "four.dll"}));
        QCOMPARE(m_disk->downloadsAsked, (QList<qint64>{1, 3, 4}));
        QCOMPARE(next, 5);
        const std::string host = m_disk->host().toStdString();
        QCOMPARE(entries[0].dlink, "http://" + host + "/file1");
        QCOMPARE(entries[1].dlink, ""s);
        QCOMPARE(entries[3].dlink, "http://" + host + "/file4");
        QCOMPARE(entries[0].fs_id, "1"s);
        // Each entry's app_id is the one its listing served: 7 on the share page, 250528 in the
        // folder listing.
        QCOMPARE(entries[0].app_id, "7"s);
        QCOMPARE(entries[0].parent_name, Gbk("/根"));
        QCOMPARE(entries[3].app_id, "250528"s);
        QCOMPARE(entries[0].size, "101"s);
        QCOMPARE(entries[1].isdir, "1"s);
        // The last request is the link request for fs_id 4, the final file.
        const QByteArray download = m_disk->requests().last();
        // sign, timestamp and bdstoken are the values the share page served, carried into every
        // link request.
        QVERIFY(download.startsWith("POST /api/sharedownload?sign=S1&timestamp=1700000000"
                                    "&bdstoken=B1&channel=chunlei&clienttype=0&web=1&app_id="
                                    "250528&logid="));
        QVERIFY(download.endsWith("\r\n\r\nencrypt=0&product=share&uk=222&primaryid=111"
                                  "&vcode_input=&vcode_str=&extra=&fid_list=%5B4%5D"));
        // Request 1 comes right after the share page, so it is the first folder listing; t is a
        // random fraction.
        const QByteArray list = m_disk->requests().value(1);
        QVERIFY(list.startsWith("GET /share/list?uk=222&shareid=111&order=server_filename&desc=1"
                                "&showempty=0&web=1&page=1&num=100&dir=/dir&t=0."));
    }

    // Replies that would make the resolver list for ever or take a count that fills the
    // memory end quickly with "no data", few requests made and no link fetched.
    void hostileListingsEndQuickly_data() {
        QTest::addColumn<QString>("shape");
        QTest::newRow("a folder that lists itself") << QStringLiteral("self");
        QTest::newRow("folders nested without end") << QStringLiteral("deep");
        QTest::newRow("a share claiming 2,000,000,000 entries") << QStringLiteral("huge share");
        QTest::newRow("a folder claiming 2,000,000,000 entries") << QStringLiteral("huge folder");
        QTest::newRow("a folder claiming a negative count") << QStringLiteral("negative");
    }
    void hostileListingsEndQuickly() {
        QFETCH(QString, shape);
        // Every shape starts from one top-level folder /d, so only the folder's own listing or the
        // top-level count is hostile.
        m_disk->topLevel = {{1, "d", "/d", true}};
        if (shape == QLatin1String("self")) {
            // /d lists /d again; the resolver must remember folders it has already listed.
            m_disk->folders["/d"] = {{2, "d", "/d", true}};
        } else if (shape == QLatin1String("deep")) {
            // A chain 40 folders deep, which the deep row expects to stop at kDeepestFolder
            // listings.
            QByteArray path = "/d";
            for (int level = 0; level < 40; ++level) {
                m_disk->folders[path] = {{level + 2, "d", path + "/d", true}};
                path += "/d";
            }
        } else if (shape == QLatin1String("huge share")) {
            m_disk->rawTopLevel = "{\"length\":2000000000}";
        } else {
            // A negative length is read as an empty folder; a huge length counts as "no data".
            m_disk->rawFolders["/d"] =
                shape == QLatin1String("negative") ? "{\"length\":-5}" : "{\"length\":2000000000}";
        }
        std::vector<ShareFileEntry> entries;
        int next = 1;
        const int code = resolve(entries, next);
        if (shape == QLatin1String("negative")) {
            QCOMPARE(code, 0); // an empty folder
        } else {
            QCOMPARE(code, NetdiskShare::kNoData);
            // next staying at 1 shows the link loop never ran.
            QCOMPARE(next, 1);
        }
        QVERIFY(entries.size() <= size_t(NetdiskShare::kMostEntries));
        // The limit of 25 is far below what listing 2,000,000,000 entries or 40 levels would need.
        QVERIFY2(m_disk->requests().size() < 25,
                 qPrintable(QString::number(m_disk->requests().size())));
        QVERIFY(m_disk->downloadsAsked.isEmpty());
        if (shape == QLatin1String("self")) {
            QCOMPARE(listingsAsked(), 1); // a folder listed once is not listed again
        } else if (shape == QLatin1String("deep")) {
            QCOMPARE(listingsAsked(), NetdiskShare::kDeepestFolder);
        }
    }

    // The bounds from the other side: folders side by side do not count as depth, and a
    // chain of folders as deep as the bound is listed whole; one deeper is "no data".
    void wideAndDeepSharesWithinTheBounds_data() {
        // siblings only applies with depth 1. A row with depth N builds /d with N-1 folders nested
        // below it.
        QTest::addColumn<int>("siblings");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("listed");
        QTest::newRow("20 empty folders side by side") << 20 << 1 << true;
        QTest::newRow("a chain as deep as the bound") << 1 << NetdiskShare::kDeepestFolder << true;
        QTest::newRow("a chain one deeper") << 1 << NetdiskShare::kDeepestFolder + 1 << false;
    }
    void wideAndDeepSharesWithinTheBounds() {
        QFETCH(int, siblings);
        QFETCH(int, depth);
        QFETCH(bool, listed);
        m_disk->topLevel = {{1, "d", "/d", true}};
        QByteArray path = "/d";
        // For depth 3, /d lists /d/d and /d/d lists /d/d/d. /d/d/d has no listing set, so it comes
        // back empty, which makes three entries and three listings.
        for (int level = 1; level < depth; ++level) {
            m_disk->folders[path] = {{level + 1, "d", path + "/d", true}};
            path += "/d";
        }
        // Twenty empty folders under /d each need one listing: 21 entries and 21 listings in all,
        // but only two levels of depth.
        for (int i = 0; i < siblings && depth == 1; ++i) {
            const QByteArray name = "s" + QByteArray::number(i);
            m_disk->folders["/d"].append({100 + i, name, "/d/" + name, true});
        }
        std::vector<ShareFileEntry> entries;
        int next = 1;
        const int code = resolve(entries, next);
        if (listed) {
            QCOMPARE(code, 0);
            // Every folder in the share is listed exactly once, so the entry count equals the
            // listing count.
            const size_t folders = depth == 1 ? size_t(1 + siblings) : size_t(depth);
            QCOMPARE(entries.size(), folders);
            QCOMPARE(listingsAsked(), int(folders));
        } else {
            QCOMPARE(code, NetdiskShare::kNoData);
        }
    }

    // Entries whose every field is a getter that spins just under the time one question may
    // take: the listing as a whole gets that time once, then counts as "no data". Measured
    // from outside, as the longest stretch in which the event loop did not come round.
    void aSlowListingHoldsTheWindowOnceOnly_data() {
        QTest::addColumn<bool>("inFolder");
        QTest::newRow("in the share page") << false;
        QTest::newRow("in a folder's listing") << true;
    }
    void aSlowListingHoldsTheWindowOnceOnly() {
        QFETCH(bool, inFolder);
        // 4 objects with 7 spinning getters each is 28 getters of 1.9 s, about 53 s if every
        // getter ran; the bound below allows only one.
        const QByteArray slow =
            // (no ");" in it: the share page's data ends at the first one)
            "(function(){var spin=function(){for(var t=Date.now(),u=t;u-t<1900;u=Date.now()){}"
            "return '1'},l=[];for(var i=0;i<4;i++){var o={};"
            "['size','path','fs_id','isdir','app_id','parent_path','server_filename']"
            ".forEach(function(k){Object.defineProperty(o,k,{get:spin})}),l.push(o)}"
            "return l})()";
        if (inFolder) {
            m_disk->topLevel = {{1, "d", "/d", true}};
            m_disk->rawFolders["/d"] = slow;
        } else {
            m_disk->rawTopLevel = slow;
        }
        // The probe timer fires only while resolve lets the event loop run, so the gap between
        // ticks measures how long the loop stood still.
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longestStall = 0;
        QTimer probe;
        connect(&probe, &QTimer::timeout, this, [&] {
            longestStall = std::max(longestStall, clock.elapsed() - last);
            last = clock.elapsed();
        });
        probe.start(10);
        std::vector<ShareFileEntry> entries;
        int next = 1;
        const int code = resolve(entries, next);
        probe.stop();
        // Counts the stretch between the last tick and resolve's return, which no tick closed.
        longestStall = std::max(longestStall, clock.elapsed() - last);
        QCOMPARE(code, NetdiskShare::kNoData);
        QVERIFY(m_disk->downloadsAsked.isEmpty());
        // 3000 ms admits one 1.9 s spin with slack, but not two back to back, which would take 3.8
        // s.
        QVERIFY2(longestStall < 3000,
                 qPrintable(QStringLiteral("the window stood still for %1 ms, %2 ms in all")
                                .arg(longestStall)
                                .arg(clock.elapsed())));
    }

    // A link request's errno stops the loop without discarding the list or the links already
    // fetched.
    void anErrnoInTheLinkLoopCanBeResumed() {
        m_disk->topLevel = {{1, "one.exe", "/one.exe", false}, {2, "two.exe", "/two.exe", false}};
        m_disk->downloadErrno[2] = -20;
        std::vector<ShareFileEntry> entries;
        int next = 1;
        QCOMPARE(resolve(entries, next), -20);
        QCOMPARE(next, 2);
        QVERIFY(!entries[0].dlink.empty());
        QVERIFY(entries[1].dlink.empty());
        // Resuming with the same list and next asks for fs_id 2 again and does not fetch the first
        // link twice.
        QCOMPARE(resolve(entries, next), 0); // the same list resumes at the second file
        QCOMPARE(next, 3);
        QVERIFY(!entries[1].dlink.empty());
        QCOMPARE(m_disk->downloadsAsked, (QList<qint64>{1, 2, 2}));
    }

    // -1 is not a captcha errno, so nothing is fetched. -20 fetches the image into `image`.
    void captcha() {
        std::string image;
        QCOMPARE(m_share->FetchCaptcha(image, -1), NetdiskShare::kBadCaptchaCode);
        QCOMPARE(m_share->FetchCaptcha(image, -20), 0);
        QCOMPARE(image, "GIF89a-captcha"s);
        QVERIFY(m_disk->requests().value(0).startsWith("GET /api/getcaptcha?prod=pan&web=1&t=0."));
        // The captcha request carries no cookies.
        QVERIFY(!m_disk->requests().value(0).contains("Cookie:"));
        // The key goes once with the next verify or link request.
        m_disk->topLevel = {{1, "one.exe", "/one.exe", false}};
        std::vector<ShareFileEntry> entries;
        int next = 1;
        QCOMPARE(resolve(entries, next), 0);
        // The captcha key goes once, on the next request that takes a vcode_str; here that is the
        // link request.
        QVERIFY(m_disk->requests().last().contains("&vcode_str=KEY9&"));
    }
};

// Runs under a QCoreApplication, with no GUI, while the event loop still serves the timers and
// local servers.
QTEST_GUILESS_MAIN(TestNetdiskShare)
#include "tst_netdiskshare.moc"
