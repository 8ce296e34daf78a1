// Whole-file reads and atomic whole-file writes.
#include "FailingSync.h"
#include "MissingTool.h"
#include "SmallFileSystem.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform;
using namespace std::string_literals;

class TestFileSystem : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    static QStringList filesIn(const QString &folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private slots:
    void readsWhatWasWritten() {
        const std::string bytes("a\0b\r\n\xD5\xC5", 7);
        QVERIFY(WriteWholeFile(path(QStringLiteral("one.txt")), bytes));
        QCOMPARE(ReadWholeFile(path(QStringLiteral("one.txt"))).value_or("missing"), bytes);
    }

    void init() {
        for (const QString &name : filesIn(m_dir.path())) {
            QFile::remove(m_dir.filePath(name));
        }
    }

    void writeReplacesTheWholeContent() {
        const QString target = path(QStringLiteral("replace.txt"));
        QVERIFY(WriteWholeFile(target, "a long first content"));
        QVERIFY(WriteWholeFile(target, "short"));
        QCOMPARE(ReadWholeFile(target).value_or("missing"), "short"s);
        QVERIFY(WriteWholeFile(target, ""));
        QCOMPARE(ReadWholeFile(target).value_or("missing"), ""s);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).filter(QStringLiteral("replace")),
                 QStringList{QStringLiteral("replace.txt")}); // no temporary file left over
    }

    void readsNothingFromWhatIsNoFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a missing file") << QStringLiteral("missing.txt");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("a named pipe, which would block") << QStringLiteral("pipe");
    }
    void readsNothingFromWhatIsNoFile() {
        QFETCH(QString, name);
        QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
        mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pipe"))).constData(), 0600);
        QVERIFY(!ReadWholeFile(path(name)).has_value());
    }

    void writeFailsWithoutHarm() {
        QVERIFY(CreateFolder(path(QStringLiteral("dir"))));
        QVERIFY(!WriteWholeFile(path(QStringLiteral("dir")), "x"));
        QVERIFY(PathExists(path(QStringLiteral("dir"))));
        QVERIFY(!WriteWholeFile(path(QStringLiteral("no/such/folder/x.txt")), "x"));
        QVERIFY(!WriteWholeFile(QString(), "x"));
        QVERIFY(!WriteWholeFile(path(QString(300, u'a')), "x")); // a name too long
        QCOMPARE(filesIn(m_dir.path()), QStringList{});
    }

    // A write cut short (here by a file-size limit) reports failure and leaves the old
    // content whole, also for files small enough to sit in a write buffer until the end.
    void failedWriteKeepsTheOldContent_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("a class of a few dozen students") << 5000;
        QTest::newRow("a large class") << 10000;
        QTest::newRow("more than a write buffer") << 100000;
    }
    void failedWriteKeepsTheOldContent() {
        QFETCH(int, size);
        const QString target = path(QStringLiteral("keep.txt"));
        QVERIFY(WriteWholeFile(target, "old roster\r\n"));

        struct rlimit previous {};
        getrlimit(RLIMIT_FSIZE, &previous);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = previous;
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = WriteWholeFile(target, std::string(static_cast<size_t>(size), 'x'));
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(!written);
        QCOMPARE(ReadWholeFile(target).value_or("missing"), "old roster\r\n"s);
        QCOMPARE(filesIn(m_dir.path()), QStringList{QStringLiteral("keep.txt")});
    }

    // A disk that reports its write error only at the sync (as one that fails does, and
    // as a full network or thin-provisioned disk may): the save fails and the old file
    // stays whole, with no leftover; the next save, synced, goes through.
    void aFailedSyncKeepsTheOldContent() {
        // The file being written may have no name of its own until it is complete (an
        // unnamed temporary file): the failing disk is told by the folder.
        QVERIFY(CreateFolder(path(QStringLiteral("failing-disk"))));
        const QString target = path(QStringLiteral("failing-disk/synced.txt"));
        QVERIFY(WriteWholeFile(target, "old roster\r\n"));
        FailSyncOfPathsContaining("/failing-disk/");
        const bool written = WriteWholeFile(target, "new roster\r\n");
        FailSyncOfPathsContaining({});
        QVERIFY(!written);
        QCOMPARE(ReadWholeFile(target).value_or("missing"), "old roster\r\n"s);
        QCOMPARE(filesIn(m_dir.filePath(QStringLiteral("failing-disk"))),
                 QStringList{QStringLiteral("synced.txt")});
        QVERIFY(WriteWholeFile(target, "new roster\r\n"));
        QCOMPARE(ReadWholeFile(target).value_or("missing"), "new roster\r\n"s);
    }

    // A roster kept elsewhere and linked into the class folder (a shared folder, a synced
    // one) is saved where it lives: the link stays a link, and its target gets the bytes.
    void aSaveThroughALinkWritesWhereTheFileLives_data() {
        QTest::addColumn<QString>("pointsTo"); // what the link at 一班.txt holds
        QTest::addColumn<QString>("second");   // a second link between, if not empty
        QTest::newRow("a relative link") << QStringLiteral("shared/一班.txt") << QString();
        QTest::newRow("an absolute link")
            << m_dir.filePath(QStringLiteral("shared/一班.txt")) << QString();
        QTest::newRow("a link to a link")
            << QStringLiteral("middle.txt") << QStringLiteral("shared/一班.txt");
    }
    void aSaveThroughALinkWritesWhereTheFileLives() {
        QFETCH(QString, pointsTo);
        QFETCH(QString, second);
        QDir folder(m_dir.path());
        folder.mkdir(QStringLiteral("shared"));
        const QString real = folder.filePath(QStringLiteral("shared/一班.txt"));
        QVERIFY(WriteWholeFile(real, "old-1\r\n"));
        const QString link = folder.filePath(QStringLiteral("一班.txt"));
        QVERIFY(QFile::link(pointsTo, link));
        if (!second.isEmpty()) {
            QVERIFY(QFile::link(second, folder.filePath(pointsTo)));
        }

        QVERIFY(WriteWholeFile(link, "new-2\r\n"));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(second.isEmpty() || QFileInfo(folder.filePath(pointsTo)).isSymLink());
        QCOMPARE(ReadWholeFile(real).value_or("missing"), "new-2\r\n"s);
        QCOMPARE(filesIn(folder.filePath(QStringLiteral("shared"))),
                 QStringList{QStringLiteral("一班.txt")});
        QFile::remove(link);
        QFile::remove(folder.filePath(pointsTo));
        QFile::remove(real);
        folder.rmdir(QStringLiteral("shared"));
    }

    // The new name survives a power cut only once its folder is synced after the rename;
    // a folder the file system cannot sync does not fail the save.
    void theFolderIsSyncedAfterTheFile() {
        QVERIFY(CreateFolder(path(QStringLiteral("durable"))));
        const QString folder = QDir(m_dir.filePath(QStringLiteral("durable"))).canonicalPath();
        TakeSyncedPaths();
        QVERIFY(WriteWholeFile(path(QStringLiteral("durable/一班.txt")), "X-1\r\n"));
        const std::vector<std::string> synced = TakeSyncedPaths();
        QCOMPARE(synced.size(), size_t(2));
        QVERIFY(synced[0] != folder.toStdString()); // the file first
        QCOMPARE(synced[1], folder.toStdString());

        FailSyncOfPath(folder.toStdString());
        const bool written = WriteWholeFile(path(QStringLiteral("durable/一班.txt")), "Y-2\r\n");
        FailSyncOfPathsContaining({});
        QVERIFY(written);
        QCOMPARE(ReadWholeFile(path(QStringLiteral("durable/一班.txt"))).value_or("missing"),
                 "Y-2\r\n"s);
    }

    // A link whose file is not there yet gets it made; a loop of links has no file to
    // write, and is left as it is.
    void linksWithoutAFileAtTheirEnd() {
        QDir folder(m_dir.path());
        const QString dangling = folder.filePath(QStringLiteral("new.txt"));
        QVERIFY(QFile::link(QStringLiteral("made.txt"), dangling));
        QVERIFY(WriteWholeFile(dangling, "X-1\r\n"));
        QVERIFY(QFileInfo(dangling).isSymLink());
        QCOMPARE(ReadWholeFile(path(QStringLiteral("made.txt"))).value_or("missing"), "X-1\r\n"s);

        const QString loop = folder.filePath(QStringLiteral("loop.txt"));
        QVERIFY(QFile::link(QStringLiteral("back.txt"), loop));
        QVERIFY(
            QFile::link(QStringLiteral("loop.txt"), folder.filePath(QStringLiteral("back.txt"))));
        QVERIFY(!WriteWholeFile(loop, "X-1\r\n"));
        QVERIFY(QFileInfo(loop).isSymLink());
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("back.txt"))).isSymLink());
        for (const QString &name : {QStringLiteral("new.txt"), QStringLiteral("made.txt"),
                                    QStringLiteral("loop.txt"), QStringLiteral("back.txt")}) {
            QFile::remove(folder.filePath(name));
        }
    }

    // On a real file system with no space left, a write of any size fails and the old file
    // keeps every byte; once space is there again the same write succeeds.
    void fullDiskKeepsTheOldContent_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("a short roster") << 242;
        QTest::newRow("a class of a few dozen students") << 5000;
        QTest::newRow("a large class") << 10000;
        QTest::newRow("more than a write buffer") << 100000;
    }
    void fullDiskKeepsTheOldContent() {
        QFETCH(int, size);
        QTemporaryDir folder;
        SmallFileSystem disk(folder.path(), 64);
        if (!disk.mounted()) {
            TALVENOR_MISSING_TOOL("cannot mount a small file system here");
        }
        const QString target = folder.filePath(QStringLiteral("一班.txt"));
        const std::string old = "张三-1\r\n李四-2\r\n";
        QVERIFY(WriteWholeFile(target, old));
        QVERIFY(disk.fill());

        QVERIFY(!WriteWholeFile(target, std::string(static_cast<size_t>(size), 'x')));
        QCOMPARE(ReadWholeFile(target).value_or("missing"), old);
        QCOMPARE(filesIn(folder.path()),
                 (QStringList{QStringLiteral("ballast"), QStringLiteral("一班.txt")}));

        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("ballast"))));
        QVERIFY(WriteWholeFile(target, "王五-3\r\n"));
        QCOMPARE(ReadWholeFile(target).value_or("missing"), "王五-3\r\n"s);
    }

    void readOnlyFolderKeepsTheOldContent() {
        QTemporaryDir folder;
        SmallFileSystem disk(folder.path(), 64);
        if (!disk.mounted()) {
            TALVENOR_MISSING_TOOL("cannot mount a small file system here");
        }
        const QString target = folder.filePath(QStringLiteral("一班.txt"));
        QVERIFY(WriteWholeFile(target, "old-1\r\n"));
        QVERIFY(disk.makeReadOnly());
        QVERIFY(!WriteWholeFile(target, "new-2\r\n"));
        QVERIFY(!WriteWholeFile(folder.filePath(QStringLiteral("二班.txt")), "new-2\r\n"));
        QCOMPARE(ReadWholeFile(target).value_or("missing"), "old-1\r\n"s);
    }

    // The program's new files are readable by others, as any file an editor saves; a file
    // that exists keeps its own permissions.
    void permissionsOfNewAndReplacedFiles() {
        const QString fresh = m_dir.filePath(QStringLiteral("fresh.txt"));
        QVERIFY(WriteWholeFile(fresh, "x"));
        QVERIFY(QFile::permissions(fresh).testFlag(QFile::ReadOther));
        QVERIFY(
            QFile::setPermissions(fresh, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(WriteWholeFile(fresh, "y"));
        QCOMPARE(QFile::permissions(fresh) & (QFile::ExeOwner | QFile::ReadOther),
                 QFile::Permissions(QFile::ExeOwner));
    }

    void createsNestedFolders() {
        const QString nested = path(QStringLiteral("a/b/班级数据"));
        QVERIFY(!PathExists(nested));
        QVERIFY(CreateFolder(nested));
        QVERIFY(PathExists(nested));
        QVERIFY(CreateFolder(nested)); // already there is fine
    }
};

QTEST_GUILESS_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
