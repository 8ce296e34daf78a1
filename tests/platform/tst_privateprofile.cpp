// INI reads and writes with the Windows private-profile semantics the settings rely on.
#include "platform/FileSystem.h"
#include "platform/PrivateProfile.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <optional>
#include <sys/stat.h>

using namespace platform;
using namespace std::string_literals;

namespace {

// Turns UTF-8 test text into the GBK bytes that the profile functions read and write.
std::string Bytes(const QByteArray &utf8) {
    return Gbk(utf8.toStdString());
}

} // namespace

// Each slot works on one file name inside a temporary folder that lasts as long as the test
// object.
class TestPrivateProfile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;

private slots:
    // init runs before every test function and before each data row, so every case starts with no
    // file at that name.
    void init() {
        m_file = m_dir.filePath(QStringLiteral("abdata.ini"));
        QFile::remove(m_file);
    }

    void reads_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("expected");
        // Each row gives the file's content, the names looked up and the expected value; an empty
        // expected value means the "" default passed by reads came back.
        QTest::newRow("a plain value") << QByteArray("[yuyin]\r\nA=真\r\n") << QByteArray("yuyin")
                                       << QByteArray("A") << QByteArray("真");
        QTest::newRow("names match without regard to ASCII case")
            << QByteArray("[YuYin]\r\na=1\r\n") << QByteArray("yuyin") << QByteArray("A")
            << QByteArray("1");
        QTest::newRow("blanks around names and value are trimmed")
            << QByteArray("  [ s ]  \r\n\t k  =  x y \t\r\n") << QByteArray("s") << QByteArray("k")
            << QByteArray("x y");
        // The blanks inside the quotes survive, so the line is trimmed first and the quotes are
        // taken off after.
        QTest::newRow("one pair of enclosing quotes is removed")
            << QByteArray("[s]\r\nk=\"  q  \"\r\n") << QByteArray("s") << QByteArray("k")
            << QByteArray("  q  ");
        QTest::newRow("comment lines are skipped")
            << QByteArray("[s]\r\n;k=no\r\nk=yes\r\n") << QByteArray("s") << QByteArray("k")
            << QByteArray("yes");
        QTest::newRow("a key before any section belongs to none")
            << QByteArray("k=x\r\n[s]\r\n") << QByteArray("s") << QByteArray("k") << QByteArray();
        QTest::newRow("a key of another section is not found")
            << QByteArray("[t]\r\nk=x\r\n[s]\r\nj=y\r\n") << QByteArray("s") << QByteArray("k")
            << QByteArray();
        QTest::newRow("the first of two equal keys wins")
            << QByteArray("[s]\r\nk=1\r\nk=2\r\n") << QByteArray("s") << QByteArray("k")
            << QByteArray("1");
        QTest::newRow("LF-only line ends")
            << QByteArray("[s]\nk=1\nj=2") << QByteArray("s") << QByteArray("j") << QByteArray("2");
        QTest::newRow("CR-only line ends") << QByteArray("[s]\rk=1\rj=2\r") << QByteArray("s")
                                           << QByteArray("j") << QByteArray("2");
        // "[s\r" still names section s: the lone CR ends the line, and the missing "]" does not
        // matter.
        QTest::newRow("a lone CR ends a section name that has no bracket")
            << QByteArray("[s\rk=1\r\n") << QByteArray("s") << QByteArray("k") << QByteArray("1");
        QTest::newRow("a lone CR inside a value ends it")
            << QByteArray("[s]\r\nk=ab\rcd\r\n") << QByteArray("s") << QByteArray("k")
            << QByteArray("ab");
        QTest::newRow("a lone LF after a CR LF line is a line of its own")
            << QByteArray("[s]\r\n\nk=1\r\n") << QByteArray("s") << QByteArray("k")
            << QByteArray("1");
        QTest::newRow("an equals sign inside the value")
            << QByteArray("[s]\r\nk=a=b\r\n") << QByteArray("s") << QByteArray("k")
            << QByteArray("a=b");
        // As the row's name says, case folding applies only to ASCII letters, so these two
        // different names must not match and the lookup finds nothing.
        QTest::newRow("a trail byte is never folded as an ASCII letter")
            << QByteArray("[丄]\r\nk=1\r\n") << QByteArray("乤") << QByteArray("k") << QByteArray();
        QTest::newRow("a section name holding a trail byte of ']'")
            << QByteArray("[乚]\r\nk=1\r\n") << QByteArray("乚") << QByteArray("k")
            << QByteArray("1");
        // The explicit length of 15 keeps the NUL inside the content; without it the file would
        // end at "ab".
        QTest::newRow("the value ends at a NUL byte")
            << QByteArray("[s]\r\nk=ab\0cd\r\n", 15) << QByteArray("s") << QByteArray("k")
            << QByteArray("ab");
        // With no size argument, a read returns at most 255 bytes, here 255 of the 300 'x'.
        QTest::newRow("a long value is cut to 255 bytes")
            << QByteArray("[s]\r\nk=" + QByteArray(300, 'x') + "\r\n") << QByteArray("s")
            << QByteArray("k") << QByteArray(255, 'x');
    }
    void reads() {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, expected);
        QVERIFY(WriteWholeFile(m_file, Bytes(content)));
        QCOMPARE(ReadPrivateProfileString(Bytes(section), Bytes(key), "", m_file), Bytes(expected));
    }

    void absentValuesGiveTheDefault() {
        QCOMPARE(ReadPrivateProfileString("s", "k", "dflt", m_file), "dflt"s); // no file
        QVERIFY(WriteWholeFile(m_file, "[s]\r\nj=1\r\n"));
        QCOMPARE(ReadPrivateProfileString("s", "k", "", m_file), ""s);
        // A size of 3 gives "df", two bytes, so one place of the size is kept back, as for a
        // terminating NUL.
        QCOMPARE(ReadPrivateProfileString("s", "k", "dflt", m_file, 3), "df"s);
    }

    void writes_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("an existing value is replaced where it stands, other lines kept")
            << QByteArray("; mine\r\n[yuyin]\r\nA=假\r\n\r\n[other]\r\nz = 1 \r\n")
            << QByteArray("yuyin") << QByteArray("A") << QByteArray("真")
            << QByteArray("; mine\r\n[yuyin]\r\nA=真\r\n\r\n[other]\r\nz = 1 \r\n");
        // The replaced line is rewritten as "name=value" in the file's spelling; its old blanks
        // are not kept.
        QTest::newRow("the file's spelling of the names is kept")
            << QByteArray("[YUYIN]\r\n  a = old \r\nrest") << QByteArray("yuyin") << QByteArray("A")
            << QByteArray("new") << QByteArray("[YUYIN]\r\na=new\r\nrest");
        // The new key goes straight after k1, so the blank line still separates the sections.
        QTest::newRow("a missing key goes after the section's last line, before blank lines")
            << QByteArray("[s]\r\nk1=1\r\n\r\n[t]\r\n") << QByteArray("s") << QByteArray("k2")
            << QByteArray("2") << QByteArray("[s]\r\nk1=1\r\nk2=2\r\n\r\n[t]\r\n");
        QTest::newRow("a section ending the file without a line break")
            << QByteArray("[s]\r\nk1=1") << QByteArray("s") << QByteArray("k2") << QByteArray("2")
            << QByteArray("[s]\r\nk1=1\r\nk2=2\r\n");
        // Existing lone-CR line ends are left alone; the added line gets CR LF.
        QTest::newRow("a section ending the file with a lone carriage return")
            << QByteArray("[s]\rk1=1\r") << QByteArray("s") << QByteArray("k2") << QByteArray("2")
            << QByteArray("[s]\rk1=1\rk2=2\r\n");
        QTest::newRow("an unclosed section name ended by a lone carriage return")
            << QByteArray("[texiao\r") << QByteArray("texiao") << QByteArray("F")
            << QByteArray("真") << QByteArray("[texiao\rF=真\r\n");
        // Only "old", up to the lone CR, is replaced; "tail" stays behind as a line of its own.
        QTest::newRow("a value ended by a lone carriage return is replaced up to it")
            << QByteArray("[s]\r\nk=old\rtail\r\n") << QByteArray("s") << QByteArray("k")
            << QByteArray("new") << QByteArray("[s]\r\nk=new\rtail\r\n");
        QTest::newRow("a key inserted before a lone LF line keeps it")
            << QByteArray("[s]\rk1=1\r\n\n[t]\r") << QByteArray("s") << QByteArray("k2")
            << QByteArray("2") << QByteArray("[s]\rk1=1\r\nk2=2\r\n\n[t]\r");
        // "x=1" first gets a line break, then the new section and key are added at the end.
        QTest::newRow("a missing section is appended")
            << QByteArray("x=1") << QByteArray("s") << QByteArray("k") << QByteArray("v")
            << QByteArray("x=1\r\n[s]\r\nk=v\r\n");
        QTest::newRow("a file with LF line ends gets LF lines")
            << QByteArray("[t]\nz=1\n") << QByteArray("s") << QByteArray("k") << QByteArray("v")
            << QByteArray("[t]\nz=1\n[s]\nk=v\n");
        // The value is cut at its first line break, so the text after it never becomes a section
        // or key of its own.
        QTest::newRow("a value cannot add lines")
            << QByteArray() << QByteArray("s") << QByteArray("k")
            << QByteArray("1\r\n[texiao]\r\nF=真") << QByteArray("[s]\r\nk=1\r\n");
        QTest::newRow("a value longer than a read returns is written whole")
            << QByteArray() << QByteArray("s") << QByteArray("k") << QByteArray(300, 'y')
            << QByteArray("[s]\r\nk=" + QByteArray(300, 'y') + "\r\n");
    }
    void writes() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, after);
        // An empty "before" means no file exists, so the write must create one.
        if (!before.isEmpty()) {
            QVERIFY(WriteWholeFile(m_file, Bytes(before)));
        }
        QVERIFY(WritePrivateProfileString(Bytes(section), Bytes(key), Bytes(value), m_file));
        QCOMPARE(ReadWholeFile(m_file).value_or("missing"), Bytes(after));
        // What was written reads back.
        QCOMPARE(ReadPrivateProfileString(Bytes(section), Bytes(key), "", m_file),
                 Bytes(value).substr(0, std::min(Bytes(value).find_first_of("\r\n"), size_t{255})));
    }

    void writeCreatesTheFileAndReadsBack() {
        QVERIFY(WritePrivateProfileString("toumingdu", "D", "200", m_file));
        QVERIFY(WritePrivateProfileString("texiao", "F", Gbk("真"), m_file));
        // Differing only in ASCII case, this write replaces D's value in the first section,
        // keeping the spelling of the first write, and adds no third section.
        QVERIFY(WritePrivateProfileString("TOUMINGDU", "d", "250", m_file));
        QCOMPARE(ReadWholeFile(m_file).value_or("missing"),
                 Gbk("[toumingdu]\r\nD=250\r\n[texiao]\r\nF=真\r\n"));
        QCOMPARE(ReadPrivateProfileString("toumingdu", "D", "", m_file), "250"s);
    }

    void badNamesAreRefused_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("empty section") << QByteArray() << QByteArray("k");
        QTest::newRow("blank key") << QByteArray("s") << QByteArray("  ");
        QTest::newRow("key with an equals sign") << QByteArray("s") << QByteArray("a=b");
        QTest::newRow("section with a bracket") << QByteArray("s]x") << QByteArray("k");
        QTest::newRow("section with a line break") << QByteArray("s\r\n[t") << QByteArray("k");
    }
    // Each name is refused and the file stays byte for byte as written.
    void badNamesAreRefused() {
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QVERIFY(WriteWholeFile(m_file, "[s]\r\nk=1\r\n"));
        QVERIFY(!WritePrivateProfileString(section.toStdString(), key.toStdString(), "v", m_file));
        QCOMPARE(ReadWholeFile(m_file).value_or("missing"), "[s]\r\nk=1\r\n"s);
    }

    // Files that are no INI file at all read as absent keys, and a write keeps every byte.
    void garbageFilesAreKept_data() {
        QTest::addColumn<QByteArray>("content");
        QByteArray binary(256 * 1024, '\0');
        // The fixed seed makes the same bytes every run; fillRange fills size / 4 words of 32
        // bits, the whole 256 KiB buffer.
        QRandomGenerator random(42);
        random.fillRange(reinterpret_cast<quint32 *>(binary.data()), binary.size() / 4);
        QTest::newRow("random binary") << binary;
        QTest::newRow("all NUL bytes") << QByteArray(512 * 1024, '\0');
        QTest::newRow("one line of half a megabyte") << QByteArray(512 * 1024, 'k');
        QTest::newRow("invalid GBK") << QByteArray("[s\xFF\xD5]\r\n\xFF=\xFE\r\n\xD5");
    }
    void garbageFilesAreKept() {
        QFETCH(QByteArray, content);
        // The explicit size keeps the NUL bytes that a C-string copy would stop at.
        const std::string bytes(content.constData(), static_cast<size_t>(content.size()));
        QVERIFY(WriteWholeFile(m_file, bytes));
        QCOMPARE(ReadPrivateProfileString("yuyin", "A", "", m_file), ""s);
        QVERIFY(WritePrivateProfileString("yuyin", "A", Gbk("真"), m_file));
        const std::string after = ReadWholeFile(m_file).value_or("");
        // The write only appends: all the original bytes remain as the file's prefix.
        QVERIFY(after.starts_with(bytes));
        // The appended section is found even after the garbage.
        QCOMPARE(ReadPrivateProfileString("yuyin", "A", "", m_file), Gbk("真"));
    }

    // A file larger than any settings file is read as absent keys without being parsed, and
    // is never rewritten; nor does a write make a file that large.
    void filesOverTheBoundAreLeftAlone_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("over the bound")
            << "[yuyin]\r\nA=1\r\n" + QByteArray(int(kLargestProfileFile), '\n');
        QTest::newRow("a write would take it over the bound")
            << "[yuyin]\r\nA=1\r\n" + QByteArray(int(kLargestProfileFile) - 14, '\n');
    }
    void filesOverTheBoundAreLeftAlone() {
        QFETCH(QByteArray, content);
        const std::string bytes = content.toStdString();
        QVERIFY(WriteWholeFile(m_file, bytes));
        const bool readable = bytes.size() <= kLargestProfileFile;
        QCOMPARE(ProfileFileUsable(m_file), readable);
        QCOMPARE(ReadPrivateProfileString("yuyin", "A", "none", m_file), readable ? "1"s : "none"s);
        // Refused in both rows; the next line checks that the file did not change.
        QVERIFY(!WritePrivateProfileString("yuyin", "B", "22", m_file));
        QCOMPARE(ReadWholeFile(m_file), std::optional<std::string>(bytes));
    }

    // What stands at the name decides whether the file can be used; nothing there can.
    void usableFiles_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("usable");
        // Nothing at the name counts as usable: reads give the default and a write may create the
        // file.
        QTest::newRow("nothing") << QString() << true;
        QTest::newRow("a small file") << QStringLiteral("file") << true;
        QTest::newRow("a folder") << QStringLiteral("folder") << false;
        QTest::newRow("a pipe") << QStringLiteral("fifo") << false;
        // A symbolic link to /dev/zero: the name resolves to a device, not a regular file.
        QTest::newRow("a link to a device") << QStringLiteral("/dev/zero") << false;
    }
    void usableFiles() {
        QFETCH(QString, what);
        QFETCH(bool, usable);
        if (what == QStringLiteral("file")) {
            QVERIFY(WriteWholeFile(m_file, "[s]\r\nk=1\r\n"));
        } else if (what == QStringLiteral("folder")) {
            QVERIFY(QDir().mkdir(m_file));
        } else if (what == QStringLiteral("fifo")) {
            // mkfifo returns 0 on success.
            QCOMPARE(::mkfifo(QFile::encodeName(m_file).constData(), 0644), 0);
        } else if (!what.isEmpty()) {
            QVERIFY(QFile::link(what, m_file));
        }
        QCOMPARE(ProfileFileUsable(m_file), usable);
        // Only the small file holds k=1; the other cases give the default.
        QCOMPARE(ReadPrivateProfileString("s", "k", "", m_file),
                 usable && !what.isEmpty() ? "1"s : ""s);
        // The write succeeds exactly where the file was judged usable.
        QCOMPARE(WritePrivateProfileString("s", "j", "2", m_file), usable);
        // Both removals run so that a folder, a file, a pipe or a link is gone before the next
        // row's init.
        QDir(m_file).removeRecursively();
        QFile::remove(m_file);
    }
};

QTEST_GUILESS_MAIN(TestPrivateProfile)
#include "tst_privateprofile.moc"
