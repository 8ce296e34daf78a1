// The recommendation ticker: loading from a local page, the timer cycle, and the press.
#include "FakeServices.h"
#include "LocalHttpServer.h"
#include "core/PeriodTimer.h"
#include "online/Ticker.h"
#include "platform/TextCodec.h"

#include <QPoint>
#include <QString>
#include <QTest>
#include <memory>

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
    // Made afresh for each test, as each window makes its own.
    std::unique_ptr<Ticker> m_ticker;

    // Captions and links as UTF-8.
    void setEntries(const std::vector<std::string> &items, const std::vector<std::string> &links,
                    int count) {
        m_ticker->TickerItems.clear();
        m_ticker->TickerLinks.clear();
        for (const std::string &item : items) {
            m_ticker->TickerItems.push_back(QString::fromStdString(item));
        }
        for (const std::string &link : links) {
            m_ticker->TickerLinks.push_back(QString::fromStdString(link));
        }
        m_ticker->TickerCount = count;
        m_ticker->TickerIndex = 0;
    }

    // Runs the cycle from a show tick until the next show tick is due; returns the tops
    // the label passed through.
    std::vector<int> oneCaption() {
        std::vector<int> tops;
        m_ticker->TickerShowTick();
        while (m_slide.period() > 0 || m_wait.period() > 0) {
            if (m_wait.period() > 0) {
                m_ticker->TickerWaitTick();
                tops.push_back(1000); // the rest
                continue;
            }
            m_ticker->TickerSlideTick();
            tops.push_back(m_label.at.y());
        }
        return tops;
    }

private slots:
    void init() {
        m_label = FakeLabel{};
        for (PeriodTimer *timer : {&m_show, &m_slide, &m_wait}) {
            timer->setPeriod(0);
        }
        m_ticker = std::make_unique<Ticker>(TickerControls{m_label, m_show, m_slide, m_wait});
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
        fakes.connectivity->online = true;
        m_ticker->LoadTickerEntries(*fakes.services);
        // Caption by caption, what the label shows and what a press on it opens: the count
        // of 3 brings the first back after the third.
        QStringList shown;
        for (int caption = 0; caption < 4; ++caption) {
            oneCaption();
            shown << m_label.text;
            m_ticker->TickerPress(*fakes.services);
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("甲"), QStringLiteral("𠮷乙"),
                                     QStringLiteral("丙"), QStringLiteral("甲")}));
        QCOMPARE(fakes.addressOpener->opened,
                 (std::vector<std::string>{"http://a.test/1", "http://a.test/2",
                                           "http://a.test/1"})); // not the javascript: link
    }

    void anUnreadablePageLeavesNothing() {
        setEntries({"old"}, {"https://old.test/"}, 1);
        FakeServices fakes; // the page's port is closed
        fakes.connectivity->online = true;
        m_ticker->LoadTickerEntries(*fakes.services);
        oneCaption();
        QCOMPARE(m_label.text, QStringLiteral("loading")); // no old caption comes back
        m_ticker->TickerPress(*fakes.services);
        QVERIFY(fakes.addressOpener->opened.empty()); // nor its link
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
        m_ticker->TickerShowTick();
        QCOMPARE(m_show.period(), 3000);
        QCOMPARE(m_slide.period(), 100);
        m_ticker->TickerSlideTick();
        QCOMPARE(m_show.period(), 0);
    }

    void captionsThePageDidNotListKeepTheCurrentOne() {
        setEntries({"A"}, {}, 3);
        oneCaption();
        QCOMPARE(m_label.text, QStringLiteral("A"));
        oneCaption(); // index 2 has no caption
        QCOMPARE(m_label.text, QStringLiteral("A"));
        // Nothing loaded: the label keeps its caption, and the show starts again at the first
        // entry, whose link a press opens.
        setEntries({}, {"https://first.test/"}, 0);
        m_ticker->TickerShowTick();
        QCOMPARE(m_label.text, QStringLiteral("A"));
        FakeServices fakes;
        fakes.connectivity->online = true;
        m_ticker->TickerPress(*fakes.services);
        QCOMPARE(fakes.addressOpener->opened, std::vector<std::string>{"https://first.test/"});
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
        m_ticker->TickerMode = mode;
        m_ticker->TickerIndex = index;
        FakeServices fakes;
        fakes.connectivity->online = online;
        m_ticker->TickerPress(*fakes.services);
        const std::vector<std::string> expected =
            opened.isEmpty() ? std::vector<std::string>{}
                             : std::vector<std::string>{opened.toStdString()};
        QCOMPARE(fakes.addressOpener->opened, expected);
    }
};

QTEST_MAIN(TestTicker)
#include "tst_ticker.moc"
