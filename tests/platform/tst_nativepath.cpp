// The program's path form ("\" separators, GBK) against native paths, and where the data
// folder's parent comes from.
#include "platform/NativePath.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QTest>

using namespace platform;

class TestNativePath : public QObject {
    Q_OBJECT

private slots:
    // cleanup runs after every test function, so a variable set by one test cannot change what
    // ProgramFilesFolder returns in the next.
    void cleanup() {
        qunsetenv("ProgramFiles");
        qunsetenv("XDG_DATA_HOME");
    }

    void mapsBothWays_data() {
        // Rows hold UTF-8 in the source; Gbk turns them into the program's byte form before the
        // comparisons.
        QTest::addColumn<QByteArray>("text"); // UTF-8 of the program's form
        QTest::addColumn<QString>("native");
        QTest::newRow("separators turn into slashes")
            << QByteArray("\\tmp\\Talvenor1.3\\abdata.ini")
            << QStringLiteral("/tmp/Talvenor1.3/abdata.ini");
        QTest::newRow("Chinese folder names become UTF-8")
            << QByteArray("\\tmp\\Talvenor1.3\\班级数据\\3年9班.txt")
            << QStringLiteral("/tmp/Talvenor1.3/班级数据/3年9班.txt");
        // As the row's name says, the bytes inside a character must not be taken for a "\"
        // separator, though one of them has that value.
        QTest::newRow("a trail byte of 0x5C is no separator")
            << QByteArray("\\tmp\\抃乗\\x.txt") << QStringLiteral("/tmp/抃乗/x.txt");
    }
    void mapsBothWays() {
        QFETCH(QByteArray, text);
        QFETCH(QString, native);
        const std::string gbk = Gbk(text.toStdString());
        QCOMPARE(NativePathFromText(gbk), native);
        // Both directions in one row, so every mapping is also checked as a round trip.
        QCOMPARE(TextFromNativePath(native), gbk);
    }

    void programFilesComesFromTheVariable() {
        // The trailing slash is dropped: "/srv/学校/" gives "\srv\学校".
        qputenv("ProgramFiles", "/srv/学校/");
        QCOMPARE(ProgramFilesFolder(), Gbk("\\srv\\学校"));
    }

    void emptyVariableFallsBackToTheDataHome() {
        qputenv("ProgramFiles", "");
        qputenv("XDG_DATA_HOME", "/home/t/data");
        QCOMPARE(ProgramFilesFolder(), Gbk("\\home\\t\\data"));
    }

    void relativeDataHomeIsIgnored() {
        qputenv("XDG_DATA_HOME", "relative/data");
        // With ProgramFiles unset by cleanup and a relative data home passed over, the folder
        // falls back to ~/.local/share.
        QCOMPARE(NativePathFromText(ProgramFilesFolder()),
                 QDir::homePath() + QStringLiteral("/.local/share"));
    }

    void rootStaysRoot() {
        qputenv("ProgramFiles", "/");
        // The root keeps its single separator instead of being trimmed away to nothing.
        QCOMPARE(ProgramFilesFolder(), std::string("\\"));
    }
};

QTEST_GUILESS_MAIN(TestNativePath)
#include "tst_nativepath.moc"
