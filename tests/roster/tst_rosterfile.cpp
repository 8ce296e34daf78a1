// Reading roster files in the encodings teachers' editors produce, and malformed files.
#include "core/ReportListModel.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using platform::Gbk;
using namespace std::string_literals;

namespace {

// Writes each UTF-16 code unit as two bytes, high byte first for big-endian: 'A' gives 00 41
// big-endian and 41 00 little-endian. Characters beyond 16 bits come out as two surrogate units,
// because QString iterates over QChar. No byte-order mark is added; callers prepend it.
std::string Utf16(const QString &text, bool bigEndian) {
    std::string bytes;
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Class lists as teachers keep them: common surnames and given-name characters.
std::string OrdinaryClassList(QRandomGenerator &random, int students) {
    static const QString surnames = QStringLiteral(
        "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏"
        "魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚");
    static const QString given = QStringLiteral(
        "伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超兰霞平刚桂华建国文辉力俊峰宇浩然子轩梓涵一诺欣怡雨桐"
        "思远佳琪博嘉晨曦天佑");
    QString text;
    for (int i = 1; i <= students; ++i) {
        // One surname, then one or two given-name characters (bounded(1, 3) gives 1 or 2). The
        // seat is padded to two digits, so student 7 gets "-07". The whole text is then converted
        // to GBK bytes.
        text += surnames[random.bounded(surnames.size())];
        for (int k = random.bounded(1, 3); k > 0; --k) {
            text += given[random.bounded(given.size())];
        }
        text += QStringLiteral("-%1\r\n").arg(i, 2, 10, QLatin1Char('0'));
    }
    return platform::GbkFromQString(text);
}

} // namespace

class TestRosterFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Paths inside a temporary folder that lives as long as the test object.
    QString file(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

private slots:
    void encodingsAreRecognised_data() {
        const QString roster = QStringLiteral("张三-01\r\n李四-02\r\n");
        const std::string utf8 = roster.toUtf8().toStdString();
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("GBK") << QByteArray::fromStdString(Gbk(utf8));
        QTest::newRow("UTF-8 without a byte-order mark") << QByteArray::fromStdString(utf8);
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray::fromStdString("\xEF\xBB\xBF" + utf8);
        QTest::newRow("UTF-16 LE") << QByteArray::fromStdString("\xFF\xFE" + Utf16(roster, false));
        QTest::newRow("UTF-16 BE") << QByteArray::fromStdString("\xFE\xFF" + Utf16(roster, true));
    }
    void encodingsAreRecognised() {
        QFETCH(QByteArray, bytes);
        // Whatever the input encoding, the result must be the GBK bytes of the same roster.
        QCOMPARE(DecodeRosterBytes(bytes.toStdString()), Gbk("张三-01\r\n李四-02\r\n"));
    }

    // A name GBK lacks (𠮷, 䶮) comes in whole from every encoding and is shown as written.
    void namesOutsideGbkAreReadAndShownWhole_data() {
        const QString roster = QStringLiteral("张𠮷-01\r\n王䶮-02\r\n");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("GB18030") << QByteArray::fromStdString(platform::GbkFromQString(roster));
        QTest::newRow("UTF-8") << roster.toUtf8();
        QTest::newRow("UTF-16 LE") << QByteArray::fromStdString("\xFF\xFE" + Utf16(roster, false));
        QTest::newRow("UTF-16 BE") << QByteArray::fromStdString("\xFE\xFF" + Utf16(roster, true));
    }
    void namesOutsideGbkAreReadAndShownWhole() {
        QFETCH(QByteArray, bytes);
        const QString path = file("rare.txt");
        QVERIFY(platform::WriteWholeFile(path, bytes.toStdString()));
        ReportListModel list;
        // Reading converts the file to text and filling splits it into rows: column 1 holds the
        // name and column 2 the seat.
        FillRosterList(list, ReadRosterText(path));
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.index(0, 1).data().toString(), QStringLiteral("张𠮷"));
        QCOMPARE(list.index(0, 2).data().toString(), QStringLiteral("01"));
        QCOMPARE(list.index(1, 1).data().toString(), QStringLiteral("王䶮"));
        // Saved again, it is GB18030 whatever it was read from: 𠮷 is 95 34 B2 35.
        const QString saved = file("saved.txt");
        QVERIFY(WriteRosterText(saved, FormatRosterText(list)));
        QCOMPARE(QByteArray::fromStdString(platform::ReadWholeFile(saved).value_or("")),
                 QByteArray("\xD5\xC5\x95\x34\xB2\x35-01\r\n\xCD\xF5\xFE\x9F-02\r\n"));
    }

    void ordinaryGbkListsAreNeverTakenForUtf8() {
        // The fixed seed gives the same 2000 lists on every run, each with 3 to 60 students.
        QRandomGenerator random(2026);
        for (int list = 0; list < 2000; ++list) {
            const std::string gbk = OrdinaryClassList(random, random.bounded(3, 61));
            QCOMPARE(DecodeRosterBytes(gbk), gbk);
        }
    }

    // GBK names whose bytes happen to form two-byte UTF-8 sequences stay GBK, even alone.
    void shortGbkListsLookingLikeUtf8StayGbk() {
        for (const char *roster : {"郑伟-01\r\n", "谢强-01\r\n肖英-02\r\n", "谢然-07"}) {
            const std::string gbk = Gbk(roster);
            // Each sample must first pass as valid UTF-8, so the test really covers the ambiguous
            // case.
            QVERIFY(platform::IsValidUtf8(gbk));
            QCOMPARE(DecodeRosterBytes(gbk), gbk);
        }
    }

    void textEndsAtTheFirstNul() {
        // Decoding stops at the first NUL: later bytes are dropped, and an input of only NULs
        // gives empty text.
        QCOMPARE(DecodeRosterBytes("A-1\r\n\0B-2\r\n"s), "A-1\r\n"s);
        QCOMPARE(DecodeRosterBytes(std::string(4096, '\0')), ""s);
    }

    // A missing file gives empty text rather than an error.
    void missingFileReadsEmpty() { QCOMPARE(ReadRosterText(file("missing.txt")), QString()); }

    void writeThenReadGivesTheSameBytes() {
        const QString text = QStringLiteral("Tovan-048\r\n李四-12\r\n");
        // Writing stores GBK bytes, and reading them back gives the same QString.
        QVERIFY(WriteRosterText(file("三年九班.txt"), text));
        QCOMPARE(platform::ReadWholeFile(file("三年九班.txt")).value_or(""),
                 Gbk("Tovan-048\r\n李四-12\r\n"));
        QCOMPARE(ReadRosterText(file("三年九班.txt")), text);
    }

    void aSeparatorNeverStartsInsideACharacter() {
        // 0x8D 0x0A is no GBK character, but the scan steps over a lead byte with whatever
        // follows, so this CR LF is not a separator.
        const QString path = file("split.txt");
        QVERIFY(platform::WriteWholeFile(path, "A-1\x8D\r\nB-2\r\n"));
        ReportListModel list;
        FillRosterList(list, ReadRosterText(path));
        // After blank rows are swept, one row is left, named A with seat 2.
        SweepBlankRows(list);
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.cell(0, 1), QStringLiteral("A"));
        QCOMPARE(list.cell(0, 2), QStringLiteral("2"));
    }

    // Malformed files load without crash or hang, with the rows the format gives them.
    void malformedFilesLoad_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rows");
        // fillRange fills size / 4 random 32-bit words. A NUL ends decoding, so the replace keeps
        // the random data from being cut short. The -1 row count means the number of rows is not
        // checked.
        QByteArray binary(50 * 1024 * 1024, '\0');
        QRandomGenerator random(7);
        random.fillRange(reinterpret_cast<quint32 *>(binary.data()), binary.size() / 4);
        binary.replace('\0', '\x01'); // keep the whole 50 MB in play
        QTest::newRow("50 MB of random bytes") << binary << -1;
        QTest::newRow("50 MB of NUL bytes") << QByteArray(50 * 1024 * 1024, '\0') << 0;
        QTest::newRow("one line of a megabyte")
            << QByteArray("A-" + QByteArray(1024 * 1024, '7') + "\r\n") << 1;
        QTest::newRow("LF-only line ends, a line each") << QByteArray("A-1\nB-2\n") << 2;
        // Byte sequences that are not valid GBK still give two rows.
        QTest::newRow("invalid GBK") << QByteArray("\xFF\xFF-1\r\n\x81-2\r\nC-\xFE") << 2;
    }
    void malformedFilesLoad() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rows);
        const QString path = file("bad.txt");
        QVERIFY(platform::WriteWholeFile(path, bytes.toStdString()));
        ReportListModel list;
        FillRosterList(list, ReadRosterText(path));
        SweepBlankRows(list);
        if (rows >= 0) {
            QCOMPARE(list.rowCount(), rows);
        }
        // Whatever the input, no row that survives the sweep may have an empty first column.
        for (int row = 0; row < list.rowCount(); ++row) {
            QVERIFY(!list.cell(row, 0).isEmpty());
        }
    }
};

QTEST_MAIN(TestRosterFile)
#include "tst_rosterfile.moc"
