// Sending feedback to a real FTP server (pyftpdlib) started by the test on 127.0.0.1.
#include "FakeServices.h"
#include "LocalFtpServer.h"
#include "MissingTool.h"
#include "feedback/FeedbackUpload.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

using platform::Gbk;
using namespace std::string_literals;

class TestFeedbackUpload : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalFtpServer> m_server;
    std::unique_ptr<FakeServices> m_fakes;
    // As the main window holds it, one for the run.
    std::unique_ptr<FeedbackSender> m_sender;

    void makeServices(const std::string &password = "804615") {
        DeploymentValues deployment = TestDeployment();
        deployment.feedbackFtpPort = m_server->port();
        deployment.feedbackFtpPassword = password;
        m_fakes = std::make_unique<FakeServices>(deployment);
        m_fakes->random->answerLowestWhenUnscripted(); // the file name is checked where scripted
        m_fakes->connectivity->online = true;
    }
    QStringList uploaded() const { return m_server->uploaded(); }
    bool temporaryFileExists() const { return QFile::exists(FeedbackTemporaryFile()); }
    std::vector<QString> texts() const {
        std::vector<QString> result;
        for (const auto &shown : m_fakes->dialogs->shown()) {
            result.push_back(shown.text);
        }
        return result;
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<LocalFtpServer>();
        if (m_server->port() == 0) {
            TALVENOR_MISSING_TOOL(qPrintable(m_server->error()));
        }
    }
    void cleanupTestCase() { m_server.reset(); }
    void init() {
        m_server->removeUploads();
        makeServices();
        m_sender = std::make_unique<FeedbackSender>();
    }
    void cleanup() {
        m_sender.reset();
        m_fakes.reset();
    }

    // The scripted numbers 523 and 17 are drawn in that order and joined, giving 意见52317.txt; no
    // dialog answer is scripted, yet the upload happens, so the fakes' unscripted answer lets the
    // consent question through.
    void aSuccessfulUploadSaysNothing() {
        m_fakes->random->push(523);
        m_fakes->random->push(17);
        const QString typed = QStringLiteral("建议：\r\n名单能否按座位号排序？\r\n");
        // The expected bytes are the GBK encoding of the typed text, so the stored file must match
        // that encoding exactly, with no line-ending conversion.
        const std::string text = Gbk("建议：\r\n名单能否按座位号排序？\r\n");
        m_sender->FeedbackUpload(*m_fakes->services, typed, nullptr);
        QCOMPARE(uploaded(), QStringList{QStringLiteral("意见52317.txt")});
        QFile file(m_server->filePath(QStringLiteral("意见52317.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), text);          // byte for byte, CR LF included
        QCOMPARE(m_fakes->dialogs->shown().size(), size_t(1)); // the consent question only
        const auto &consent = m_fakes->dialogs->shown()[0];
        QCOMPARE(consent.title, QStringLiteral("谢谢使用"));
        QCOMPARE(consent.buttons, MessageButtons::YesNo);
        QCOMPARE(consent.text,
                 QStringLiteral("提交建议需登录ftp，可能会被防火墙拦截，不介意就按确认键，"
                                "如果介意，反馈意见就发到邮箱feedback@example.test"));
        // The recorded ranges show the first number is drawn with an upper bound of 10000 and the
        // second with 100.
        QCOMPARE(m_fakes->random->ranges()[0].high, 10000);
        QCOMPARE(m_fakes->random->ranges()[1].high, 100);
        // Every outcome in these tests, successful or not, must leave no temporary feedback file
        // behind.
        QVERIFY(!temporaryFileExists());
    }

    // The first send draws 1 and 1 (意见11.txt) and the second draws 10000 and 100 (意见10000100.txt).
    // The pattern accepts both, and two files prove that the second send is not blocked by the
    // first.
    void twoSendsGiveTwoFiles() {
        for (int value : {1, 1, 10000, 100}) {
            m_fakes->random->push(value);
        }
        m_sender->FeedbackUpload(*m_fakes->services, QStringLiteral("one"), nullptr);
        m_sender->FeedbackUpload(*m_fakes->services, QStringLiteral("two"), nullptr);
        const QRegularExpression pattern(QStringLiteral("^意见\\d{1,5}\\d{1,3}\\.txt$"));
        QCOMPARE(uploaded().size(), 2);
        for (const QString &name : uploaded()) {
            QVERIFY2(pattern.match(name).hasMatch(), qPrintable(name));
        }
    }

    // With the wrong password every login is refused. The three Yes answers go to the consent
    // question, the one retry and the chat offer in turn. Exactly three dialogs appear, so a
    // second failure leads to the offer rather than to another retry.
    void aRefusedLoginLeadsToTheMessengerOffer() {
        makeServices("wrong");
        m_fakes->dialogs->setNextAnswer(MessageAnswer::Yes); // consent
        m_fakes->dialogs->setNextAnswer(MessageAnswer::Yes); // try again
        m_fakes->dialogs->setNextAnswer(MessageAnswer::Yes); // open the chat
        m_sender->FeedbackUpload(*m_fakes->services, QStringLiteral("text"), nullptr);
        QCOMPARE(texts().size(), size_t(3));
        QCOMPARE(texts()[1], QStringLiteral("提交失败，点击确定继续提交！"));
        // The retry prompt carries the same title as the consent question.
        QCOMPARE(m_fakes->dialogs->shown()[1].title, QStringLiteral("谢谢使用"));
        QCOMPARE(texts()[2],
                 QStringLiteral("未发送，可能是免费空间到期了，请发送至QQ，是否打开对话窗口？"));
        QCOMPARE(m_fakes->dialogs->shown()[2].title, QStringLiteral("提示"));
        // Yes on the offer hands exactly one address to the address opener.
        QCOMPARE(m_fakes->addressOpener->opened,
                 std::vector<std::string>{"tencent://message/?uin=12345&Site"});
        QVERIFY(uploaded().isEmpty());
        QVERIFY(!temporaryFileExists());
    }

    // The server refuses the first upload; the retry the user agrees to goes through.
    void aRetryThatSucceedsSaysSo() {
        // An empty marker file named fail-once is placed in the server's folder; the final
        // comparison lists only the feedback file.
        QFile marker(m_server->filePath(QStringLiteral("fail-once")));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        // Only one pair is scripted, and the stored name is built from it.
        m_fakes->random->push(7);
        m_fakes->random->push(8);
        m_fakes->dialogs->setNextAnswer(MessageAnswer::Yes); // consent
        m_fakes->dialogs->setNextAnswer(MessageAnswer::Yes); // try again
        m_sender->FeedbackUpload(*m_fakes->services, QStringLiteral("text"), nullptr);
        QCOMPARE(texts().size(), size_t(3));
        QCOMPARE(texts()[1], QStringLiteral("提交失败，点击确定继续提交！"));
        // A success reached through a retry is confirmed in a dialog, unlike a first-try success,
        // which shows only the consent question.
        QCOMPARE(texts()[2], QStringLiteral("已发送，谢谢"));
        QCOMPARE(m_fakes->dialogs->shown()[2].title, QStringLiteral("信息："));
        QCOMPARE(uploaded(), QStringList{QStringLiteral("意见78.txt")});
        QVERIFY(!temporaryFileExists());
    }

    // No at the retry prompt ends the send after two dialogs, with no chat offer and no address
    // opened.
    void declinedRetryEndsQuietly() {
        makeServices("wrong");
        m_fakes->dialogs->setNextAnswer(MessageAnswer::Yes);
        m_fakes->dialogs->setNextAnswer(MessageAnswer::No);
        m_sender->FeedbackUpload(*m_fakes->services, QStringLiteral("text"), nullptr);
        QCOMPARE(texts().size(), size_t(2));
        QVERIFY(m_fakes->addressOpener->opened.empty());
        QVERIFY(!temporaryFileExists());
    }

    // Each row takes away one condition for sending. The message column is only a prefix, because
    // the consent text is longer. The offline row and the empty-text row script Yes, yet their
    // error is the only dialog shown, so both checks run before consent is asked.
    void nothingIsSentWithout_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("consent");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("title");
        QTest::newRow("a connection") << false << QByteArray("x") << int(MessageAnswer::Yes)
                                      << QByteArray("很抱歉，网络断开了") << QByteArray("信息：");
        QTest::newRow("any text") << true << QByteArray() << int(MessageAnswer::Yes)
                                  << QByteArray("反馈为空白") << QByteArray("错误");
        QTest::newRow("consent") << true << QByteArray("x") << int(MessageAnswer::No)
                                 << QByteArray("提交建议需登录ftp") << QByteArray("谢谢使用");
    }
    void nothingIsSentWithout() {
        QFETCH(bool, online);
        QFETCH(QByteArray, text);
        QFETCH(int, consent);
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, title);
        m_fakes->connectivity->online = online;
        m_fakes->dialogs->setNextAnswer(static_cast<MessageAnswer>(consent));
        // An empty QByteArray becomes an empty QString here.
        m_sender->FeedbackUpload(*m_fakes->services, QString::fromUtf8(text), nullptr);
        QCOMPARE(texts().size(), size_t(1));
        QVERIFY(texts()[0].startsWith(QString::fromUtf8(message)));
        QCOMPARE(m_fakes->dialogs->shown()[0].title, QString::fromUtf8(title));
        QVERIFY(uploaded().isEmpty());
        QVERIFY(!temporaryFileExists());
    }

    // A send's connection stays open after it, for the run: the next send closes it before
    // opening its own, and it closes when the sender goes (with the main window, at the end).
    void theConnectionStaysOpenUntilTheNextSendOrTheEnd() {
        // Its own server starts with an empty event list, so the exact sequences below can be
        // compared.
        LocalFtpServer server; // its own, so that it has seen no other test's connections
        DeploymentValues deployment = TestDeployment();
        deployment.feedbackFtpPort = server.port();
        FakeServices fakes(deployment);
        for (int value : {1, 1, 2, 2}) { // two names: 意见11.txt and 意见22.txt
            fakes.random->push(value);
        }
        fakes.connectivity->online = true;
        const QString connect = QStringLiteral("connect");
        const QString disconnect = QStringLiteral("disconnect");
        // Another client's connection, seen after the send's, shows whether that one is still
        // open.
        const auto probe = [&server] {
            // The probe connects a plain socket, waits until the server logs that connect, aborts,
            // and waits for the matching disconnect. The send's own close, if it had happened,
            // would show before the probe's connect.
            QTcpSocket other;
            other.connectToHost(QHostAddress::LocalHost, quint16(server.port()));
            QVERIFY(other.waitForConnected(5000));
            const qsizetype seen = server.connectionEvents().size();
            // QTRY_VERIFY keeps running the event loop until the condition holds or its timeout
            // passes, because the server logs events asynchronously.
            QTRY_VERIFY(server.connectionEvents().size() > seen &&
                        server.connectionEvents().last() == QStringLiteral("connect"));
            other.abort();
            QTRY_COMPARE(server.connectionEvents().last(), QStringLiteral("disconnect"));
        };

        m_sender->FeedbackUpload(*fakes.services, QStringLiteral("one"), nullptr);
        probe();
        // The events are: the send's connect, then the probe's connect and disconnect. No
        // disconnect belongs to the send, so its connection is still open.
        QCOMPARE(server.connectionEvents(), (QStringList{connect, connect, disconnect}));
        m_sender->FeedbackUpload(*fakes.services, QStringLiteral("two"), nullptr);
        probe();
        // The new events are: a disconnect (the second send closing the first connection), the
        // second send's connect, then the probe's pair.
        QCOMPARE(server.connectionEvents(), (QStringList{connect, connect, disconnect, disconnect,
                                                         connect, connect, disconnect}));
        // Destroying the sender closes the second send's connection, which adds the eighth event,
        // a disconnect.
        m_sender.reset();
        QTRY_COMPARE(server.connectionEvents().size(), 8);
        QCOMPARE(server.connectionEvents().last(), disconnect);
        QCOMPARE(server.uploaded(),
                 (QStringList{QStringLiteral("意见11.txt"), QStringLiteral("意见22.txt")}));
    }

    // Blank text is not trimmed away: three spaces pass the empty check and are uploaded.
    void spacesAreFeedbackToo() {
        m_sender->FeedbackUpload(*m_fakes->services, QStringLiteral("   "), nullptr);
        QCOMPARE(uploaded().size(), 1);
    }
};

QTEST_MAIN(TestFeedbackUpload)
#include "tst_feedbackupload.moc"
