// Whole-file reads and atomic whole-file writes.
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

private slots:
    void readsWhatWasWritten() {
        const std::string bytes("a\0b\r\n\xD5\xC5", 7);
        QVERIFY(WriteWholeFile(path(QStringLiteral("one.txt")), bytes));
        QCOMPARE(ReadWholeFile(path(QStringLiteral("one.txt"))).value_or("missing"), bytes);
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
    }

    // A write cut short (here by a file-size limit, as by a full disk) reports failure and
    // leaves the old content whole.
    void failedWriteKeepsTheOldContent() {
        const std::string target = path(QStringLiteral("keep.txt"));
        QVERIFY(WriteWholeFile(target, "old roster\r\n"));

        struct rlimit previous {};
        getrlimit(RLIMIT_FSIZE, &previous);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = previous;
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = WriteWholeFile(target, std::string(100000, 'x'));
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(!written);
        QCOMPARE(ReadWholeFile(target).value_or("missing"), "old roster\r\n"s);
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
