// Whole-file reads and atomic whole-file writes.
#include "MissingTool.h"
#include "SmallFileSystem.h"
#include "platform/FileSystem.h"
#include "platform/NativePath.h"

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

    std::string path(const QString &name) const { return TextFromNativePath(m_dir.filePath(name)); }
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
        const std::string target = path(QStringLiteral("replace.txt"));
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
        QVERIFY(!WriteWholeFile("", "x"));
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
        const std::string target = path(QStringLiteral("keep.txt"));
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
        const std::string target = TextFromNativePath(folder.filePath(QStringLiteral("一班.txt")));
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
        const std::string target = TextFromNativePath(folder.filePath(QStringLiteral("一班.txt")));
        QVERIFY(WriteWholeFile(target, "old-1\r\n"));
        QVERIFY(disk.makeReadOnly());
        QVERIFY(!WriteWholeFile(target, "new-2\r\n"));
        QVERIFY(!WriteWholeFile(TextFromNativePath(folder.filePath(QStringLiteral("二班.txt"))),
                                "new-2\r\n"));
        QCOMPARE(ReadWholeFile(target).value_or("missing"), "old-1\r\n"s);
    }

    // The program's new files are readable by others, as any file an editor saves; a file
    // that exists keeps its own permissions.
    void permissionsOfNewAndReplacedFiles() {
        const QString fresh = m_dir.filePath(QStringLiteral("fresh.txt"));
        QVERIFY(WriteWholeFile(TextFromNativePath(fresh), "x"));
        QVERIFY(QFile::permissions(fresh).testFlag(QFile::ReadOther));
        QVERIFY(
            QFile::setPermissions(fresh, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(WriteWholeFile(TextFromNativePath(fresh), "y"));
        QCOMPARE(QFile::permissions(fresh) & (QFile::ExeOwner | QFile::ReadOther),
                 QFile::Permissions(QFile::ExeOwner));
    }

    void createsNestedFolders() {
        const std::string nested = path(QStringLiteral("a/b/班级数据"));
        QVERIFY(!PathExists(nested));
        QVERIFY(CreateFolder(nested));
        QVERIFY(PathExists(nested));
        QVERIFY(CreateFolder(nested)); // already there is fine
    }
};

QTEST_GUILESS_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
