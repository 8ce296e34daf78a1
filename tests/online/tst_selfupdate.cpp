// The update notice and the self-update, with the dialogs scripted and the update page
// and netdisk served locally.
#include "FakeServices.h"
#include "LocalHttpServer.h"
#include "LocalNetdisk.h"
#include "MissingTool.h"
#include "PlainUser.h"
#include "online/SelfUpdate.h"
#include "platform/EventWait.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using platform::Gbk;
using namespace std::string_literals;

namespace {

// Serves an update page naming the disk's share, and points the deployment at both.
DeploymentValues UpdateDeployment(LocalHttpServer &page, const LocalNetdisk &disk,
                                  const QByteArray &fileName = "talvenor-update-test") {
    const QByteArray body = "<meta charset=\"utf-8\">下载地址" + disk.shareAddress() +
                            "最新地址 文件名称" + fileName + "最新名称";
    page.setRawReply("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                     "\r\nConnection: close\r\n\r\n" + body);
    DeploymentValues deployment = TestDeployment();
    deployment.updatePageUrl = "http://" + page.hostAndPort().toStdString() + "/post/x";
    deployment.netdiskHost = disk.host().toStdString();
    return deployment;
}

const QString kDownloadFailed = QStringLiteral("新版本下载失败，请稍后再试。");

QByteArray ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

} // namespace

class TestSelfUpdate : public QObject {
    Q_OBJECT

    static std::vector<QString> Texts(const FakeDialogs &dialogs) {
        std::vector<QString> texts;
        for (const auto &shown : dialogs.shown()) {
            texts.push_back(shown.text);
        }
        return texts;
    }

private slots:
    void notice_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("outcome");
        const QDateTime before(QDate(2018, 12, 12), QTime(11, 5, 0));
        const QDateTime after(QDate(2018, 12, 12), QTime(11, 5, 1));
        QTest::newRow("before the date, online")
            << before << true << QList<int>{} << 0 << int(NoticeOutcome::Continue);
        QTest::newRow("before the date, offline")
            << before << false << QList<int>{} << 0 << int(NoticeOutcome::Continue);
        QTest::newRow("offline") << after << false << QList<int>{} << 1
                                 << int(NoticeOutcome::Continue);
        // No update page here: the teacher is told the download failed.
        QTest::newRow("online, Yes: the update runs")
            << after << true << QList<int>{int(MessageAnswer::Yes)} << 2
            << int(NoticeOutcome::Continue);
        QTest::newRow("online, No then Yes: creation ends")
            << after << true << QList<int>{int(MessageAnswer::No), int(MessageAnswer::Yes)} << 2
            << int(NoticeOutcome::EndCreation);
        QTest::newRow("online, No then No: the program ends")
            << after << true << QList<int>{int(MessageAnswer::No), int(MessageAnswer::No)} << 2
            << int(NoticeOutcome::EndProgram);
    }
    void notice() {
        QFETCH(QDateTime, now);
        QFETCH(bool, online);
        QFETCH(QList<int>, answers);
        QFETCH(int, boxes);
        QFETCH(int, outcome);
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        fakes.clock->now = now;
        fakes.connectivity->online = online;
        for (const int answer : answers) {
            fakes.dialogs->setNextAnswer(static_cast<MessageAnswer>(answer));
        }
        const NoticeOutcome result =
            RunUpdateNotice(*fakes.services, nullptr, [] { return false; });
        QCOMPARE(int(result), outcome);
        const auto &shown = fakes.dialogs->shown();
        QCOMPARE(int(shown.size()), boxes);
        if (!online && boxes == 1) {
            QCOMPARE(shown[0].text, QStringLiteral("本软件出现bug，请联网后继续使用"));
            QCOMPARE(shown[0].title, QStringLiteral("信息"));
            QCOMPARE(shown[0].buttons, MessageButtons::Ok);
        }
        if (online && boxes >= 1) {
            QCOMPARE(shown[0].text,
                     QStringLiteral("本程序已经有最新版本了，请下载最新版，点击确认键下载"));
            QCOMPARE(shown[0].title, QStringLiteral("关闭"));
        }
        if (boxes == 2) {
            QCOMPARE(shown[1].text,
                     answers.size() == 1 ? kDownloadFailed : QStringLiteral("是否继续使用?"));
            QCOMPARE(shown[1].title, QStringLiteral("信息"));
        }
    }

    void safeFileNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("safe");
        QTest::newRow("plain") << QByteArray("随机点名2.0") << QByteArray("随机点名2.0");
        QTest::newRow("a path") << QByteArray("..\\..\\Windows\\evil") << QByteArray("evil");
        QTest::newRow("slashes") << QByteArray("../../bin/sh") << QByteArray("sh");
        QTest::newRow("dots only") << QByteArray("..") << QByteArray();
        QTest::newRow("ends in a separator") << QByteArray("dir/") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("a line break would invent a line")
            << QByteArray("new\r\n官方版本") << QByteArray();
        QTest::newRow("a tab") << QByteArray("new\tversion") << QByteArray();
        QTest::newRow("markup stays as written, shown as text")
            << QByteArray("<font size=7>新版") << QByteArray("<font size=7>新版");
    }
    void safeFileNames() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, safe);
        QCOMPARE(SafeUpdateFileName(Gbk(name.toStdString())), Gbk(safe.toStdString()));
    }

    // Two files in the share: both are downloaded to the same path, each is started and
    // the close question follows each.
    void theWholeUpdate() {
        LocalNetdisk disk;
        disk.topLevel = {{1, "a.exe", "/a.exe", false}, {2, "b.exe", "/b.exe", false}};
        LocalHttpServer page;
        FakeServices fakes(UpdateDeployment(page, disk));
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        const QString saved =
            QCoreApplication::applicationDirPath() + QStringLiteral("/talvenor-update-test.exe");
        QFile::remove(saved);

        int questions = 0;
        QByteArrayList contentAtQuestion;
        std::vector<size_t> shownAtWait; // what the teacher had been told when each wait began
        RunSelfUpdate(
            *fakes.services,
            [&] {
                ++questions;
                QFile file(saved);
                contentAtQuestion << (file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                     : QByteArray());
                return false; // No: go on with the next file
            },
            [&] { shownAtWait.push_back(fakes.dialogs->shown().size()); });
        QCOMPARE(questions, 2);
        // Each message waits until the teacher is free for it.
        QCOMPARE(shownAtWait, (std::vector<size_t>{0, 1}));
        QCOMPARE(contentAtQuestion, (QByteArrayList{"content of file1", "content of file2"}));
        QCOMPARE(disk.downloadsAsked, (QList<qint64>{1, 2})); // both files of the share
        // Each download is shown to the user, and never made a program to run.
        const QString told =
            QStringLiteral("新版本已下载到：") + saved +
            QStringLiteral("\r\n为了安全，本程序不会自动运行它，请确认来源后再手动安装。");
        QCOMPARE(Texts(*fakes.dialogs), (std::vector<QString>{told, told}));
        QVERIFY(!QFileInfo(saved).isExecutable());
        QFile::remove(saved);
    }

    // A download that is not whole, or a file name from the page that tries to leave the
    // program's folder: the file there is kept, nothing outside is written, and instead of
    // a new version the teacher is told the download failed.
    void whatIsNotAnUpdateChangesNothing_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("saved");
        QTest::newRow("an empty download")
            << QByteArray("talvenor-update-test") << QByteArray() << QString();
        QTest::newRow("a 404 page")
            << QByteArray("talvenor-update-test")
            << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 26\r\nConnection: "
                          "close\r\n\r\n<html>404 not found</html>")
            << QString();
        QTest::newRow("a body cut short of its length")
            << QByteArray("talvenor-update-test")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: "
                          "close\r\n\r\nMZ only twenty bytes")
            << QString();
        QTest::newRow("a body past the longest bound")
            << QByteArray("talvenor-update-test")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") +
                   QByteArray((64 << 20) + 1000, 'x')
            << QString();
        QTest::newRow("a line break in the name")
            << QByteArray("talvenor-update-test\r\n官方版本") << QByteArray("new") << QString();
        QTest::newRow("a name with a path")
            << QByteArray("../talvenor-escape-test") << QByteArray("new")
            << QStringLiteral("talvenor-escape-test.exe");
    }
    void whatIsNotAnUpdateChangesNothing() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, saved);
        LocalNetdisk disk;
        disk.topLevel = {{1, "a.exe", "/a.exe", false}};
        if (content.startsWith("HTTP/")) {
            disk.rawFile[1] = content;
        } else {
            disk.fileContent[1] = content;
        }
        LocalHttpServer page;
        FakeServices fakes(UpdateDeployment(page, disk, name));
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        const QDir folder(QCoreApplication::applicationDirPath());
        const QString existing = folder.filePath(QStringLiteral("talvenor-update-test.exe"));
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(80, 'o'));
        old.close();
        int questions = 0;
        RunSelfUpdate(*fakes.services, [&] {
            ++questions;
            return false;
        });
        QCOMPARE(ReadAll(existing), QByteArray(80, 'o'));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("../talvenor-escape-test.exe"))));
        if (saved.isEmpty()) {
            QCOMPARE(questions, 0);
            QCOMPARE(Texts(*fakes.dialogs), std::vector<QString>{kDownloadFailed});
        } else {
            QCOMPARE(ReadAll(folder.filePath(saved)), content);
            QFile::remove(folder.filePath(saved));
        }
        QFile::remove(existing);
    }

    void aShareThatNeedsACodeDownloadsNothing() {
        LocalNetdisk disk;
        disk.page = LocalNetdisk::Page::Protected;
        disk.topLevel = {{1, "a.exe", "/a.exe", false}};
        LocalHttpServer page;
        FakeServices fakes(UpdateDeployment(page, disk));
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        int questions = 0;
        RunSelfUpdate(*fakes.services, [&] {
            ++questions;
            return false;
        });
        QVERIFY(disk.downloadsAsked.isEmpty()); // without the code, nothing is asked for
        QCOMPARE(questions, 0);
        QCOMPARE(Texts(*fakes.dialogs), std::vector<QString>{kDownloadFailed});
    }

    void anUnreadablePageDoesNothing() {
        FakeServices fakes; // the update page's port is closed
        int questions = 0;
        size_t shownAtWait = 99;
        RunSelfUpdate(
            *fakes.services,
            [&] {
                ++questions;
                return false;
            },
            [&] { shownAtWait = fakes.dialogs->shown().size(); });
        QCOMPARE(shownAtWait, size_t(0)); // the failure, too, waits for the teacher
        QCOMPARE(questions, 0);
        QCOMPARE(Texts(*fakes.dialogs), std::vector<QString>{kDownloadFailed});
    }

    // Whatever stood at the file's name, the update becomes a new plain file, rw-r--r--:
    // a link there is replaced, not written through, and an executable's mode is not kept.
    void theUpdateIsAlwaysANewPlainFile_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("a symlink to a file elsewhere") << true;
        QTest::newRow("an executable file") << false;
    }
    void theUpdateIsAlwaysANewPlainFile() {
        QFETCH(bool, link);
        LocalNetdisk disk;
        disk.topLevel = {{1, "a.exe", "/a.exe", false}};
        LocalHttpServer page;
        FakeServices fakes(UpdateDeployment(page, disk));
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("outside.txt"));
        QFile other(outside);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("not to be touched");
        other.close();
        const QString saved =
            QCoreApplication::applicationDirPath() + QStringLiteral("/talvenor-update-test.exe");
        QFile::remove(saved);
        if (link) {
            QVERIFY(QFile::link(outside, saved));
        } else {
            QFile old(saved);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            QVERIFY(old.setPermissions(old.permissions() | QFile::ExeOwner | QFile::ExeGroup |
                                       QFile::ExeOther));
        }
        RunSelfUpdate(*fakes.services, [] { return false; });
        const QFileInfo info(saved);
        QVERIFY(!info.isSymLink());
        QCOMPARE(ReadAll(saved), QByteArray("content of file1"));
        QCOMPARE(ReadAll(outside), QByteArray("not to be touched"));
        QCOMPARE(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::remove(saved);
    }

    // A program installed for every user (its folder not the teacher's to write): the whole
    // download lands in the teacher's download folder as the desktop names it, else in the
    // home folder, and the message names that place; it is never called failed.
    void anInstalledProgramSavesTheUpdateForTheTeacher_data() {
        QTest::addColumn<QString>("downloads"); // as the desktop names it; empty: none
        QTest::newRow("the desktop's download folder") << QStringLiteral("下载");
        QTest::newRow("no download folder named") << QString();
        QTest::newRow("a download folder named but gone") << QStringLiteral("不在了");
    }
    void anInstalledProgramSavesTheUpdateForTheTeacher() {
        QFETCH(QString, downloads);
        LocalNetdisk disk;
        disk.topLevel = {{1, "a.exe", "/a.exe", false}};
        LocalHttpServer page;
        FakeServices fakes(UpdateDeployment(page, disk));
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here

        // The teacher's own home, with the desktop's folder names in it.
        QTemporaryDir home;
        QVERIFY(QFile::setPermissions(home.path(), QFile::Permissions(0x7777)));
        const QString config = home.filePath(QStringLiteral(".config"));
        QVERIFY(QDir().mkpath(config));
        const QString previousHome = QDir::homePath();
        const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", QFile::encodeName(previousHome));
            qputenv("XDG_CONFIG_HOME", previousConfig);
        });
        QString expectedFolder = home.path();
        if (!downloads.isEmpty()) {
            QFile dirs(QDir(config).filePath(QStringLiteral("user-dirs.dirs")));
            QVERIFY(dirs.open(QIODevice::WriteOnly));
            dirs.write("XDG_DOWNLOAD_DIR=\"$HOME/" + downloads.toUtf8() + "\"\n");
            dirs.close();
            if (downloads == QStringLiteral("下载")) {
                expectedFolder = home.filePath(downloads);
                QVERIFY(QDir().mkdir(expectedFolder));
                QVERIFY(QFile::setPermissions(expectedFolder, QFile::Permissions(0x7777)));
            }
        }

        // The program's folder is not the teacher's to write.
        const QString programFolder = QCoreApplication::applicationDirPath();
        const QFile::Permissions programRights = QFile::permissions(programFolder);
        QVERIFY(QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadGroup | QFile::ExeGroup |
                                                         QFile::ReadOther | QFile::ExeOther));
        const auto reopen =
            qScopeGuard([&] { QFile::setPermissions(programFolder, programRights); });
        auto teacher = std::make_unique<PlainUser>(home.path());
        if (!teacher->active()) {
            TALVENOR_MISSING_TOOL("cannot act as an ordinary user here");
        }
        RunSelfUpdate(*fakes.services, [] { return false; });
        teacher.reset();

        const QString saved =
            QDir(expectedFolder).filePath(QStringLiteral("talvenor-update-test.exe"));
        QCOMPARE(ReadAll(saved), QByteArray("content of file1"));
        QVERIFY(!QFile::exists(
            QDir(programFolder).filePath(QStringLiteral("talvenor-update-test.exe"))));
        QCOMPARE(
            Texts(*fakes.dialogs),
            std::vector<QString>{
                QStringLiteral("新版本已下载到：") + saved +
                QStringLiteral("\r\n为了安全，本程序不会自动运行它，请确认来源后再手动安装。")});
    }

    // Ended while the file itself trickles in: nothing is written, nothing asked, nothing
    // said after the end. The end is for good in a process, so this test comes last.
    void lastAnEndDuringTheDownloadWritesAndSaysNothing() {
        LocalNetdisk disk;
        disk.topLevel = {{1, "a.exe", "/a.exe", false}};
        disk.fileContent[1] = QByteArray(5000, 'u');
        disk.trickleDownloads(100, 250); // two seconds for the whole file
        LocalHttpServer page;
        FakeServices fakes(UpdateDeployment(page, disk));
        fakes.random->answerLowestWhenUnscripted(); // which value is not the subject here
        const QString saved =
            QCoreApplication::applicationDirPath() + QStringLiteral("/talvenor-update-test.exe");
        QFile::remove(saved);
        // The program ends a little after the file has begun to arrive.
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (!disk.downloadsAsked.isEmpty()) {
                watch.stop();
                QTimer::singleShot(300, [] { MarkProgramEnding(); });
            }
        });
        watch.start(10);
        int questions = 0;
        RunSelfUpdate(*fakes.services, [&] {
            ++questions;
            return false;
        });
        QVERIFY(ProgramEnding());
        QCOMPARE(disk.downloadsAsked, QList<qint64>{1});
        QVERIFY(!QFile::exists(saved));
        QCOMPARE(questions, 0);
        QVERIFY(fakes.dialogs->shown().empty());
    }
};

QTEST_MAIN(TestSelfUpdate)
#include "tst_selfupdate.moc"
