// The recommendation ticker: loading from a local page, the timer cycle, and the press.
#include "FakeServices.h"
#include "LocalHttpServer.h"
#include "core/GlobalState.h"
#include "core/PeriodTimer.h"
#include "online/Ticker.h"
#include "platform/TextCodec.h"

#include <QPoint>
#include <QString>
#include <QTest>

using platform::Gbk;
using namespace std::string_literals;

namespace {

// The label as the ticker sees it: a caption at a place in the window's units. The real
// label, at the window's sizes, is shown in tst_contentscale.
class FakeLabel final : public TickerLabel {
public:
    QString text = QStringLiteral("loading");
    QPoint at{88, 0};
    void setCaption(const QString &caption) override { text = caption; }
    QPoint position() const override { return at; }
    void moveTo(int x, int y) override { at = QPoint(x, y); }
};

} // namespace

class TestTicker : public QObject {
    Q_OBJECT

    FakeLabel m_label;
    PeriodTimer m_show, m_slide, m_wait;

    TickerControls controls() { return {m_label, m_show, m_slide, m_wait}; }

    // Captions and links as UTF-8.
    void setEntries(const std::vector<std::string> &items, const std::vector<std::string> &links,
                    int count) {
        Globals().TickerItems.clear();
        Globals().TickerLinks.clear();
        for (const std::string &item : items) {
            Globals().TickerItems.push_back(QString::fromStdString(item));
        }
        for (const std::string &link : links) {
            Globals().TickerLinks.push_back(QString::fromStdString(link));
        }
        Globals().TickerCount = count;
        Globals().TickerIndex = 0;
    }

    // Runs the cycle from a show tick until the next show tick is due; returns the tops
    // the label passed through.
    std::vector<int> oneCaption() {
        std::vector<int> tops;
        TickerShowTick(controls());
        while (m_slide.period() > 0 || m_wait.period() > 0) {
            if (m_wait.period() > 0) {
                TickerWaitTick(controls());
                tops.push_back(1000); // the rest
                continue;
            }
            TickerSlideTick(controls());
            tops.push_back(m_label.at.y());
        }
        return tops;
    }

private slots:
    void init() {
        Globals() = GlobalState{};
        m_label = FakeLabel{};
    }

    void loadsFromThePage() {
        LocalHttpServer server;
        server.setRawReply("HTTP/1.1 200 OK\r\nContent-Length: 200\r\nConnection: close\r\n\r\n" +
                           QByteArray::fromStdString(
                               Gbk("<p>软件推荐甲,𠮷乙,丙全部文件</p><p>网盘地址http://a.test/1,"
                                   "http://a.test/2,javascript:x()下载地址</p><p>总共3个项目</p>"))
                               .leftJustified(200, ' '));
        DeploymentValues deployment = TestDeployment();
        deployment.tickerPageUrl = "http://" + server.hostAndPort().toStdString() + "/post/x";
        FakeServices fakes(deployment);
        LoadTickerEntries(*fakes.services);
        QCOMPARE(Globals().TickerItems,
                 (QStringList{QStringLiteral("甲"), QStringLiteral("𠮷乙"), QStringLiteral("丙")}));
        QCOMPARE(Globals().TickerLinks,
                 (QStringList{QStringLiteral("http://a.test/1"), QStringLiteral("http://a.test/2"),
                              QStringLiteral("javascript:x()")}));
        QCOMPARE(Globals().TickerCount, 3);
    }

    void anUnreadablePageLeavesNothing() {
        Globals().TickerItems = {QStringLiteral("old")};
        FakeServices fakes; // the page's port is closed
        LoadTickerEntries(*fakes.services);
        QVERIFY(Globals().TickerItems.empty());
        QVERIFY(Globals().TickerLinks.empty());
        QCOMPARE(Globals().TickerCount, 0);
    }

    void theCycle() {
        setEntries({"A", "B", "C", "D"}, {}, 3);
        // Caption 1 leaves at once from the form position, without a rest.
        std::vector<int> tops = oneCaption();
        QCOMPARE(m_label.text, QStringLiteral("A"));
        QCOMPARE(tops.front(), -1);
        QCOMPARE(tops.size(), size_t(16));
        QCOMPARE(m_label.at.y(), 16);
        QCOMPARE(m_show.period(), 1);
        // Every later caption slides in from 16, rests at 0, and slides out.
        tops = oneCaption();
        QCOMPARE(m_label.text, QStringLiteral("B"));
        std::vector<int> expected;
        for (int top = 15; top >= 0; --top) {
            expected.push_back(top);
        }
        expected.push_back(1000);
        for (int top = -1; top > -16; --top) {
            expected.push_back(top);
        }
        expected.push_back(16); // -16 jumps back to the entry place
        QCOMPARE(tops, expected);
        oneCaption();
        QCOMPARE(m_label.text, QStringLiteral("C"));
        oneCaption(); // the announced count is 3: "D" is never shown
        QCOMPARE(m_label.text, QStringLiteral("A"));
    }

    void theShowTimerOnlyFiresThroughTheQuickReArm() {
        setEntries({"A"}, {}, 1);
        TickerShowTick(controls());
        QCOMPARE(m_show.period(), 3000);
        QCOMPARE(m_slide.period(), 100);
        TickerSlideTick(controls());
        QCOMPARE(m_show.period(), 0);
    }

    void captionsThePageDidNotListKeepTheCurrentOne() {
        setEntries({"A"}, {}, 3);
        oneCaption();
        QCOMPARE(m_label.text, QStringLiteral("A"));
        oneCaption(); // index 2 has no caption
        QCOMPARE(m_label.text, QStringLiteral("A"));
        setEntries({}, {}, 0); // nothing loaded
        TickerShowTick(controls());
        QCOMPARE(Globals().TickerIndex, 1);
        QCOMPARE(m_label.text, QStringLiteral("A"));
    }

    // A caption of megabytes (a hostile page) is shown cut, so the slide stays light.
    void aHugeCaptionIsCut() {
        setEntries({std::string(3000000, 'x'), "B"}, {}, 2);
        oneCaption();
        QCOMPARE(m_label.text, QString(200, u'x'));
    }

    void press_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("opened");
        QTest::newRow("the link of the caption on show")
            << 0 << true << 2 << QByteArray("https://b.test/");
        QTest::newRow("offline: nothing") << 0 << false << 2 << QByteArray();
        QTest::newRow("no caption yet: nothing") << 0 << true << 0 << QByteArray();
        QTest::newRow("a link the page did not list: nothing") << 0 << true << 4 << QByteArray();
        QTest::newRow("not a web address: nothing") << 0 << true << 3 << QByteArray();
        QTest::newRow("a local file: nothing") << 0 << true << 1 << QByteArray();
        QTest::newRow("the announcement opens the share page, even offline")
            << 1 << false << 0 << QByteArray("https://share.test/s/1AbCdEfGhIjKlMnOpQrStUv");
    }
    void press() {
        QFETCH(int, mode);
        QFETCH(bool, online);
        QFETCH(int, index);
        QFETCH(QByteArray, opened);
        setEntries({"A", "B", "C", "D"},
                   {"file:///etc/passwd", "https://b.test/", "javascript:x()"}, 4);
        Globals().TickerMode = mode;
        Globals().TickerIndex = index;
        FakeServices fakes;
        fakes.connectivity->online = online;
        TickerPress(*fakes.services);
        const std::vector<std::string> expected =
            opened.isEmpty() ? std::vector<std::string>{}
                             : std::vector<std::string>{opened.toStdString()};
        QCOMPARE(fakes.addressOpener->opened, expected);
    }
};

QTEST_MAIN(TestTicker)
#include "tst_ticker.moc"
