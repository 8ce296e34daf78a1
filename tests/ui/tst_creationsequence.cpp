// The main window's creation sequence with its online services: the ticker, the visit ping,
// the usage count and the update notice, against servers of the test's own on 127.0.0.1.
#include "FakeServices.h"
#include "LocalHttpServer.h"
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "core/PeriodTimer.h"
#include "core/Settings.h"
#include "platform/TextCodec.h"
#include "ui/MainWindow.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// A left-button press on the label, as the teacher's click gives it.
void PressLabel(QLabel &label) {
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton);
}

} // namespace

class TestCreationSequence : public QObject {
    Q_OBJECT

private slots:
    // Online at creation: the ticker starts, and the label shows the count.
    void theWindowShowsTheCount() {
        TempProgramFiles folder;
        QVERIFY(EnsureDataFolders()); // as at every start
        LocalHttpServer server;
        server.setReply(200, R"(r={"av":1234})");
        LocalHttpServer tickerPage;
        tickerPage.setReply(200, QByteArray::fromStdString(
                                     platform::Gbk("软件推荐甲,乙全部文件 网盘地址http://a.test/1,"
                                                   "http://a.test/2下载地址 总共2个项目")));
        DeploymentValues deployment = TestDeployment();
        deployment.counterHost = server.hostAndPort().toStdString();
        deployment.tickerPageUrl = "http://" + tickerPage.hostAndPort().toStdString() + "/post/x";
        FakeServices fakes(deployment);
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        fakes.connectivity->online = true;
        SettingsRecord settings;
        MainWindow window(*fakes.services, settings);
        window.runCreationSequence();
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("标签7"))->text(),
                 QStringLiteral("使用人数统计：1234人次"));
        // The ticker runs: its show timer was armed, and it starts the slide with the first
        // caption, whose link a press opens.
        auto *slide = window.findChild<PeriodTimer *>(QStringLiteral("消息滑动时钟"));
        QTRY_VERIFY_WITH_TIMEOUT(slide->period() > 0, 2000);
        auto *label = window.findChild<QLabel *>(QStringLiteral("消息标签"));
        QCOMPARE(label->text(), QStringLiteral("甲"));
        PressLabel(*label);
        QCOMPARE(fakes.addressOpener->opened, std::vector<std::string>{"http://a.test/1"});
    }

    // A second window, opened offline, shows the announcement in its corner; the first
    // window's ticker goes on with its own captions, and a press there still opens the
    // caption's link, not the announcement's page.
    void eachWindowHasItsOwnTicker() {
        TempProgramFiles folder;
        QVERIFY(EnsureDataFolders()); // as at every start
        LocalHttpServer tickerPage;
        tickerPage.setReply(200, QByteArray::fromStdString(platform::Gbk(
                                     "软件推荐甲全部文件 网盘地址http://a.test/1下载地址 "
                                     "总共1个项目")));
        DeploymentValues deployment = TestDeployment();
        deployment.tickerPageUrl = "http://" + tickerPage.hostAndPort().toStdString() + "/post/x";
        FakeServices fakes(deployment);
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        fakes.connectivity->online = true;
        SettingsRecord settings;
        MainWindow first(*fakes.services, settings);
        first.runCreationSequence();
        auto *firstLabel = first.findChild<QLabel *>(QStringLiteral("消息标签"));
        QTRY_COMPARE_WITH_TIMEOUT(firstLabel->text(), QStringLiteral("甲"), 2000);

        FakeServices offline;
        offline.random->answerLowestWhenUnscripted(); // which value is not the subject here
        MainWindow second(*offline.services, settings);
        second.runCreationSequence();
        QCOMPARE(second.findChild<QLabel *>(QStringLiteral("消息标签"))->text(),
                 QStringLiteral("【公告】12月12日全面更新"));

        PressLabel(*firstLabel);
        QCOMPARE(fakes.addressOpener->opened, std::vector<std::string>{"http://a.test/1"});
        QVERIFY(offline.addressOpener->opened.empty());
        PressLabel(*second.findChild<QLabel *>(QStringLiteral("消息标签")));
        QCOMPARE(offline.addressOpener->opened,
                 std::vector<std::string>{"https://share.test/s/1AbCdEfGhIjKlMnOpQrStUv"});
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
        QVERIFY(EnsureDataFolders()); // as at every start
        DeploymentValues deployment = TestDeployment();
        deployment.tickerPageUrl = "http://" + host.toStdString() + "/post/x";
        deployment.statsHost = deployment.counterHost = host.toStdString();
        FakeServices fakes(deployment);
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        fakes.connectivity->online = true;
        SettingsRecord settings;
        MainWindow window(*fakes.services, settings);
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
        QVERIFY(EnsureDataFolders()); // as at every start
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        fakes.connectivity->online = true;
        fakes.clock->now = QDateTime(QDate(2026, 12, 12), QTime(8, 0));
        fakes.dialogs->setNextAnswer(MessageAnswer::No);
        fakes.dialogs->setNextAnswer(MessageAnswer::Yes);
        SettingsRecord settings;
        settings.EffectsEnabled = true;
        MainWindow window(*fakes.services, settings);
        window.runCreationSequence();
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("标签7"))->text(),
                 QStringLiteral("使用人数统计："));
        QCOMPARE(window.findChild<QTimer *>(QStringLiteral("时钟渐变底色"))->isActive(), false);
        QCOMPARE(fakes.dialogs->shown().size(), size_t(2));
    }

    // The ticker's page is slow, and the teacher starts drawing meanwhile: the update
    // notice does not come over the draw page; it comes once the teacher is back home.
    void theUpdateNoticeWaitsForTheTeacher() {
        TempProgramFiles folder;
        QVERIFY(EnsureDataFolders()); // as at every start
        LocalHttpServer tickerPage;
        tickerPage.setReply(200, "<html>no entries</html>");
        tickerPage.setDelay(800);
        DeploymentValues deployment = TestDeployment();
        deployment.tickerPageUrl = "http://" + tickerPage.hostAndPort().toStdString() + "/post/x";
        FakeServices fakes(deployment);
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        fakes.connectivity->online = true;
        fakes.clock->now = QDateTime(QDate(2026, 12, 12), QTime(8, 0));
        fakes.dialogs->setNextAnswer(MessageAnswer::No);
        fakes.dialogs->setNextAnswer(MessageAnswer::Yes);
        SettingsRecord settings;
        MainWindow window(*fakes.services, settings);
        auto *pages = window.findChild<QTabWidget *>(QStringLiteral("选择夹1"));
        bool askedDuringTheDraw = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            askedDuringTheDraw = askedDuringTheDraw ||
                                 (pages->currentIndex() == 2 && !fakes.dialogs->shown().empty());
        });
        watch.start(20);
        QTimer::singleShot(200, this, [&] { pages->setCurrentIndex(2); }); // a draw begins
        bool backHome = false;
        QTimer::singleShot(2500, this, [&] { // 返回上一页
            pages->setCurrentIndex(0);
            backHome = true;
        });
        window.runCreationSequence();
        QVERIFY(backHome); // the sequence waited for the teacher to leave the draw
        QVERIFY(!askedDuringTheDraw);
        QCOMPARE(fakes.dialogs->shown().size(), size_t(2)); // asked, once back home
    }

    // A page that gives no caption (unreachable, or without the markers): nothing slides, the
    // corner shows the announcement as offline.
    void aTickerPageWithoutCaptionsShowsTheAnnouncement_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("unreachable") << QByteArray();
        QTest::newRow("without the markers") << QByteArray("<html>nothing here</html>");
        QTest::newRow("captions announced as none")
            << QByteArray::fromStdString(platform::Gbk("软件推荐甲全部文件 总共0个项目"));
    }
    void aTickerPageWithoutCaptionsShowsTheAnnouncement() {
        QFETCH(QByteArray, page);
        LocalHttpServer tickerPage;
        tickerPage.setReply(200, page);
        DeploymentValues deployment = TestDeployment(); // its ticker page refuses connections
        if (!page.isEmpty()) {
            deployment.tickerPageUrl =
                "http://" + tickerPage.hostAndPort().toStdString() + "/post/x";
        }
        FakeServices fakes(deployment);
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        fakes.connectivity->online = true;
        SettingsRecord settings;
        MainWindow window(*fakes.services, settings);
        window.runCreationSequence();
        auto *label = window.findChild<QLabel *>(QStringLiteral("消息标签"));
        QCOMPARE(label->text(), QStringLiteral("【公告】12月12日全面更新"));
        // A press opens the announcement's page.
        PressLabel(*label);
        QCOMPARE(fakes.addressOpener->opened,
                 std::vector<std::string>{"https://share.test/s/1AbCdEfGhIjKlMnOpQrStUv"});
        for (const char *timer : {"消息显示时钟", "消息滑动时钟", "消息等待时钟"}) {
            QCOMPARE(window.findChild<PeriodTimer *>(QString::fromUtf8(timer))->period(), 0);
        }
    }

    void beforeTheTickerDateTheAnnouncementShows() {
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        fakes.connectivity->online = true;
        fakes.clock->now = QDateTime(QDate(2018, 6, 12), QTime(12, 12, 11));
        SettingsRecord settings;
        MainWindow window(*fakes.services, settings);
        window.runCreationSequence();
        auto *label = window.findChild<QLabel *>(QStringLiteral("消息标签"));
        QCOMPARE(label->text(), QStringLiteral("【公告】12月12日全面更新"));
        PressLabel(*label);
        QCOMPARE(fakes.addressOpener->opened,
                 std::vector<std::string>{"https://share.test/s/1AbCdEfGhIjKlMnOpQrStUv"});
    }
};

QTEST_MAIN(TestCreationSequence)
#include "tst_creationsequence.moc"
