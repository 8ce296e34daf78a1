// The text utilities, on GBK texts whose double-byte characters may end in bytes that look
// like "\", "[" or ASCII letters.
#include "platform/TextCodec.h"
#include "web/TextUtils.h"

#include <QTest>
#include <QTimeZone>
#include <climits>

using platform::Gbk;
using namespace std::string_literals;

namespace {

// Turns the UTF-8 test data into GBK bytes, so the tables can be written in readable characters
// while the functions see the double-byte text they work on.
std::string G(const QByteArray &utf8) {
    return Gbk(utf8.toStdString());
}

} // namespace

class TestTextUtils : public QObject {
    Q_OBJECT

private slots:
    void textToInt_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("expected");
        // TextToInt reads a leading integer: blanks and one sign first, then digits up to the
        // first other character. Text without digits gives 0.
        QTest::newRow("digits") << QByteArray("190") << 190;
        QTest::newRow("letters give 0") << QByteArray("abc") << 0;
        QTest::newRow("a leading number counts") << QByteArray("12x") << 12;
        QTest::newRow("leading blanks are skipped") << QByteArray("  7") << 7;
        QTest::newRow("negative") << QByteArray("-5") << -5;
        QTest::newRow("plus sign") << QByteArray("+3") << 3;
        QTest::newRow("a sign alone") << QByteArray("-") << 0;
        // "2.9" stops at the dot, so the fraction is cut off, not rounded.
        QTest::newRow("fraction cut") << QByteArray("2.9") << 2;
        QTest::newRow("empty") << QByteArray() << 0;
        // A value beyond the range of int is clamped to INT_MAX or INT_MIN instead of wrapping.
        QTest::newRow("too large saturates") << QByteArray("99999999999999999999") << INT_MAX;
        QTest::newRow("too small saturates") << QByteArray("-99999999999") << INT_MIN;
    }
    void textToInt() {
        QFETCH(QByteArray, text);
        QFETCH(int, expected);
        QCOMPARE(TextToInt(text.toStdString()), expected);
    }

    // TextBetween with its defaults returns the text between the first left marker and the next
    // right marker after it. Markers are matched as literal text without regard to case, and the
    // capture may cross line breaks.
    void textBetweenFirstMatch_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("the first of several matches")
            << QByteArray("[a]1[/a][a]2[/a]") << QByteArray("[a]") << QByteArray("[/a]")
            << QByteArray("1");
        QTest::newRow("pattern characters in markers match literally")
            << QByteArray("xa.b(val)a.b(") << QByteArray("a.b(") << QByteArray(")")
            << QByteArray("val");
        QTest::newRow("a dot in a marker matches no other character")
            << QByteArray("aXb(v)") << QByteArray("a.b(") << QByteArray(")") << QByteArray();
        // The first "<b>" starts the match and the capture runs to the first "</b>", so the second
        // "<b>" stays inside it.
        QTest::newRow("a repeated left marker stays in the capture")
            << QByteArray("<b><b>x</b>") << QByteArray("<b>") << QByteArray("</b>")
            << QByteArray("<b>x");
        QTest::newRow("the capture runs over line breaks")
            << QByteArray("<p>a\r\nb</p>") << QByteArray("<p>") << QByteArray("</p>")
            << QByteArray("a\r\nb");
        QTest::newRow("markers match without regard to case")
            << QByteArray("<TD>x</td>") << QByteArray("<td>") << QByteArray("</TD>")
            << QByteArray("x");
        QTest::newRow("Chinese markers and capture")
            << QByteArray("格式是姓名加减号") << QByteArray("格式") << QByteArray("加减")
            << QByteArray("是姓名");
        // The backslash byte that is the trail byte of 抃 is not taken as the left marker, and the
        // text has no other backslash, so nothing is found.
        QTest::newRow("a marker byte inside a character never matches")
            << QByteArray("抃]x]") << QByteArray("\\") << QByteArray("]") << QByteArray();
        QTest::newRow("adjacent markers give an empty capture")
            << QByteArray("ab") << QByteArray("a") << QByteArray("b") << QByteArray();
        QTest::newRow("no match") << QByteArray("abc") << QByteArray("x") << QByteArray("c")
                                  << QByteArray();
        QTest::newRow("empty text")
            << QByteArray() << QByteArray("a") << QByteArray("b") << QByteArray();
    }
    void textBetweenFirstMatch() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(QByteArray, expected);
        QCOMPARE(TextBetween(G(text), G(left), G(right)), G(expected));
    }

    // In all-matches mode each capture is appended to the list, whose earlier entries stay, and
    // the count is returned as text. The empty middle capture still counts, giving "3". With no
    // match the result is "0" and the list is left as it was.
    void textBetweenAllMatchesAppends() {
        std::vector<std::string> list{"old"};
        QCOMPARE(TextBetween("[a]1[/a][a][/a][a]2[/a]", "[a]", "[/a]", true, &list), "3"s);
        QCOMPARE(list, (std::vector<std::string>{"old", "1", "", "2"}));
        QCOMPARE(TextBetween("none", "[a]", "[/a]", true, &list), "0"s);
        QCOMPARE(list.size(), size_t(4));
    }

    void textBetweenEmptyMarkersGiveEmptyText_data() {
        QTest::addColumn<bool>("allMatches");
        QTest::newRow("first-match mode") << false;
        QTest::newRow("all-matches mode, not \"0\"") << true;
    }
    // An empty left or right marker gives empty text in both modes, so all-matches mode does not
    // report "0", and nothing is appended.
    void textBetweenEmptyMarkersGiveEmptyText() {
        QFETCH(bool, allMatches);
        std::vector<std::string> list{"kept"};
        QCOMPARE(TextBetween("abc", "", "c", allMatches, &list), ""s);
        QCOMPARE(TextBetween("abc", "a", "", allMatches, &list), ""s);
        QCOMPARE(list, std::vector<std::string>{"kept"});
    }

    void textBetweenCaseSensitive() {
        // The sixth argument true makes case count, so the uppercase pair no longer fits the
        // lowercase markers and the lowercase pair gives "y". In TextBeforeFirst and FindText
        // below, true instead ignores case.
        QCOMPARE(TextBetween("<TD>x</TD><td>y</td>", "<td>", "</td>", false, nullptr, true), "y"s);
        QCOMPARE(TextBetween("<TD>x</TD>", "<TD>", "</TD>", false, nullptr, true), "x"s);
    }

    // EscapePatternText puts a backslash before each of the sixteen characters in the first row
    // and leaves every other byte alone. A byte that is the second half of a double-byte character
    // is never escaped, even when its value equals one of them, so the character stays intact.
    void escapePatternText_data() {
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<QByteArray>("escaped");
        QTest::newRow("all sixteen characters")
            << QByteArray("|(/)[]?.\\^$*+}{-")
            << QByteArray("\\|\\(\\/\\)\\[\\]\\?\\.\\\\\\^\\$\\*\\+\\}\\{\\-");
        QTest::newRow("other bytes unchanged") << QByteArray("a b#=") << QByteArray("a b#=");
        QTest::newRow("a trail byte of 0x5C is not escaped")
            << QByteArray("抃") << QByteArray("抃");
        QTest::newRow("a trail byte of '[' or '|' is not escaped")
            << QByteArray("乕亅") << QByteArray("乕亅");
    }
    void escapePatternText() {
        QFETCH(QByteArray, marker);
        QFETCH(QByteArray, escaped);
        QCOMPARE(EscapePatternText(G(marker)), G(escaped));
    }

    // TextBeforeFirst returns what precedes the first occurrence of the marker and TextAfterLast
    // what follows the last. When the marker is missing or empty, both return empty text. In the
    // second row the 0x5C trail bytes inside the characters are skipped, so only the two
    // standalone backslashes count.
    void plainSearches_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("a path") << QByteArray("abc\\def\\x.txt") << QByteArray("\\")
                                << QByteArray("abc") << QByteArray("x.txt");
        QTest::newRow("trail bytes of 0x5C are no backslash")
            << QByteArray("乗抃\\媆\\抃.txt") << QByteArray("\\") << QByteArray("乗抃")
            << QByteArray("抃.txt");
        QTest::newRow("only trail bytes, no backslash at all")
            << QByteArray("乗抃媆") << QByteArray("\\") << QByteArray() << QByteArray();
        // The first "-" is at the start and the last at the end, so both results are empty even
        // though the marker is found.
        QTest::newRow("the marker at both ends")
            << QByteArray("-a-") << QByteArray("-") << QByteArray() << QByteArray();
        QTest::newRow("a Chinese marker")
            << QByteArray("甲乙甲丙") << QByteArray("甲") << QByteArray() << QByteArray("丙");
        QTest::newRow("an empty marker is never found")
            << QByteArray("abc") << QByteArray() << QByteArray() << QByteArray();
    }
    void plainSearches() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, marker);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(TextBeforeFirst(G(text), G(marker)), G(before));
        QCOMPARE(TextAfterLast(G(text), G(marker)), G(after));
    }

    void plainSearchOptions() {
        // The start position limits where the search begins, not what is returned.
        QCOMPARE(TextBeforeFirst("a-b-c", "-", 3), "a-b"s);
        // A start of 0 searches from the beginning and gives "a"; a start past the end finds
        // nothing.
        QCOMPARE(TextBeforeFirst("a-b-c", "-", 0), "a"s);
        QCOMPARE(TextBeforeFirst("a-b-c", "-", 99), ""s);
        // With a start position only occurrences ending before it count.
        QCOMPARE(TextAfterLast("a-b-c", "-", 4), "b-c"s);
        // With 4, the "-" at byte index 3 does not count and the one at index 1 is taken, yet the
        // text after it still runs to the end, "b-c". With 2 neither counts, so the result is
        // empty.
        QCOMPARE(TextAfterLast("a-b-c", "-", 2), ""s);
        // Case folding covers ASCII letters only, never a trail byte.
        QCOMPARE(TextBeforeFirst("xABy", "ab", 1, true), "x"s);
        // The fourth argument false makes case count, so "ab" is not found in "xABy".
        QCOMPARE(TextBeforeFirst("xABy", "ab", 1, false), ""s);
        QCOMPARE(TextBeforeFirst(Gbk("丄x乤"), Gbk("乤"), 1, true), Gbk("丄x"));
        // FindText answers -1 when there is no occurrence.
        QCOMPARE(FindText(Gbk("丄"), "a", 1, true), -1);
    }

    void fourByteCharactersAreNeverSplit() {
        // 𠮷 is 95 34 B2 35: a digit inside it, and its second half with the first half of
        // the next one spells another four-byte character.
        const std::string twice = Gbk("𠮷𠮷");
        QCOMPARE(twice, "\x95"
                        "4"
                        "\xB2"
                        "5"
                        "\x95"
                        "4"
                        "\xB2"
                        "5"s);
        QCOMPARE(FindText(twice, "4"), -1);
        QCOMPARE(FindText(twice, "\xB2"
                                 "5"
                                 "\x95"
                                 "4"),
                 -1);
        // The second 𠮷 starts at the fifth byte and FindText reports 5, so its positions count
        // from 1; a search that starts there finds that character.
        QCOMPARE(FindText(twice, Gbk("𠮷"), 5), 5);
        QCOMPARE(TextBeforeFirst(Gbk("张𠮷-08"), "-"), Gbk("张𠮷"));
        QCOMPARE(TextAfterLast(Gbk("张𠮷5-08"), "5"), "-08"s);
    }

    // TextBetweenPlain matches the markers as plain text and, as the second row shows, reads "#引号"
    // in a marker as a double quote. It gives empty text when the right marker stands only before
    // the left one, follows it directly, or the left marker is missing.
    void textBetweenPlain_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain markers")
            << QByteArray("{\"errno\":12,\"x\":1}") << QByteArray("\"errno\":") << QByteArray(",")
            << QByteArray("12");
        QTest::newRow("quotes written as the placeholder")
            << QByteArray("{\"errno\":12,\"x\":1}") << QByteArray("#引号errno#引号:")
            << QByteArray(",") << QByteArray("12");
        QTest::newRow("right marker only before the left")
            << QByteArray("b..a") << QByteArray("a") << QByteArray("b") << QByteArray();
        QTest::newRow("adjacent markers")
            << QByteArray("ab") << QByteArray("a") << QByteArray("b") << QByteArray();
        QTest::newRow("left marker missing")
            << QByteArray("xb") << QByteArray("a") << QByteArray("b") << QByteArray();
        // The backslash byte inside 抃 is skipped, so the two standalone backslashes enclose "y".
        QTest::newRow("a trail byte is no marker")
            << QByteArray("抃x\\y\\") << QByteArray("\\") << QByteArray("\\") << QByteArray("y");
    }
    void textBetweenPlain() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(QByteArray, expected);
        QCOMPARE(TextBetweenPlain(G(text), G(left), G(right), 0), G(expected));
    }

    // UrlDecode turns each %XX, in either letter case, into its byte and leaves "+" as it is. A
    // "%" without two hex digits after it, also at the end, stays literally. With fromUtf8 the
    // decoded bytes are read as UTF-8 and returned as GBK, so %E4%B8%AD, 中, becomes D6 D0.
    void urlDecode_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("fromUtf8");
        QTest::addColumn<QByteArray>("expected"); // raw bytes
        QTest::newRow("both letter cases, plus kept")
            << QByteArray("a%2Fb%2fc+d") << false << QByteArray("a/b/c+d");
        QTest::newRow("UTF-8 to GBK") << QByteArray("%E4%B8%AD") << true << QByteArray("\xD6\xD0");
        QTest::newRow("bytes without conversion")
            << QByteArray("%E4%B8%AD") << false << QByteArray("\xE4\xB8\xAD");
        QTest::newRow("a percent sign without digits is kept")
            << QByteArray("100%zz%") << false << QByteArray("100%zz%");
        QTest::newRow("a percent sign cut off at the end")
            << QByteArray("a%4") << false << QByteArray("a%4");
        QTest::newRow("an encoded NUL") << QByteArray("a%00b") << false << QByteArray("a\0b", 3);
    }
    void urlDecode() {
        QFETCH(QByteArray, text);
        QFETCH(bool, fromUtf8);
        QFETCH(QByteArray, expected);
        // Both sides are built with explicit lengths, so the decoded NUL byte in the middle is
        // compared like any other byte.
        QCOMPARE(UrlDecode(text.toStdString(), fromUtf8),
                 std::string(expected.constData(), static_cast<size_t>(expected.size())));
    }

    void wideConversions() {
        // TextToWide gives UTF-16LE bytes followed by a two-byte zero terminator. "A" and 中
        // (U+4E2D, bytes 2D 4E) make six bytes. The input is read as UTF-8 with code page 0 and
        // false, and as GBK with 936 and true.
        QCOMPARE(TextToWide("A\xE4\xB8\xAD", 0, false), std::string("A\0\x2D\x4E\0\0", 6));
        QCOMPARE(TextToWide(Gbk("中"), 936, true), std::string("\x2D\x4E\0\0", 4));
        // The input ends at its first NUL: only "a" is converted, and then comes the terminator.
        QCOMPARE(TextToWide(std::string("a\0b", 3), 936, true), std::string("a\0\0\0", 4));
        // WideToText also stops at the wide zero, so the trailing "x" is dropped, and 中 comes back
        // as the GBK bytes D6 D0.
        QCOMPARE(WideToText(std::string("\x2D\x4E\0\0x\0", 6), 0, false), std::string("\xD6\xD0"));
        // With 65001 and true the same character comes back as UTF-8 bytes, even though this input
        // has no terminator.
        QCOMPARE(WideToText(std::string("\x2D\x4E", 2), 65001, true), std::string("\xE4\xB8\xAD"));
        QCOMPARE(Utf8ToGbk("\xE5\xBC\xA0"), Gbk("张"));
        // A byte that is not valid UTF-8 becomes "?".
        QCOMPARE(Utf8ToGbk("bad\xFF"), "bad?"s);
    }

    // Code page 936 is the program's own text: the wide route agrees with the text codec on
    // characters GBK lacks (𠮷, U+20BB7, a surrogate pair in UTF-16).
    void wideConversionsKeepCharactersOutsideGbk_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("outside GBK") << QStringLiteral("𠮷");
        QTest::newRow("among GBK characters") << QStringLiteral("张𠮷䶮-08");
    }
    void wideConversionsKeepCharactersOutsideGbk() {
        QFETCH(QString, text);
        const std::string gbk = platform::GbkFromQString(text);
        const std::string utf8 = text.toStdString();
        // The expected UTF-16 is the QString's code units as raw bytes, with 𠮷 taking two of them,
        // plus two zero bytes for the terminator that TextToWide appends. WideToText is given the
        // same bytes.
        std::string utf16(reinterpret_cast<const char *>(text.utf16()),
                          static_cast<size_t>(text.size()) * 2);
        utf16.append(2, '\0');
        QCOMPARE(TextToWide(gbk, 936, true), utf16);
        QCOMPARE(TextToWide(gbk, 0, true), utf16);
        QCOMPARE(WideToText(utf16, 936, true), gbk);
        QCOMPARE(WideToText(utf16, 0, false), gbk);
        // Utf8ToGbk must agree with the codec's own UTF-8 to GBK route on the same text.
        QCOMPARE(Utf8ToGbk(utf8), gbk);
        QCOMPARE(Utf8ToGbk(utf8), platform::GbkFromUtf8(utf8));
    }

    void base64_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("one byte, two pads") << QByteArray("f") << QByteArray("Zg==");
        QTest::newRow("two bytes, one pad") << QByteArray("fo") << QByteArray("Zm8=");
        QTest::newRow("three bytes, no pad") << QByteArray("foo") << QByteArray("Zm9v");
        // Four bytes are one group of three plus one left over, hence "AQ==" with two pads; the
        // high bytes bring out "/" and "+".
        QTest::newRow("zero and high bytes")
            << QByteArray("\0\xFF\xFE\x01", 4) << QByteArray("AP/+AQ==");
        QTest::newRow("RFC example") << QByteArray("foobar") << QByteArray("Zm9vYmFy");
    }
    void base64() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, encoded);
        QCOMPARE(Base64Encode(std::string(bytes.constData(), static_cast<size_t>(bytes.size()))),
                 encoded.toStdString());
    }

    void unixTimeTakesLocalTimeAsUtcPlus8() {
        // The QDateTime is in local time, yet UnixTimeTextAt reads its fields as UTC+8 whatever
        // the machine's zone. So 08:00:00.007 is midnight UTC, 1577836800 seconds, and the false
        // form adds the 7 milliseconds as "007".
        const QDateTime local(QDate(2020, 1, 1), QTime(8, 0, 0, 7));
        QCOMPARE(UnixTimeTextAt(local, false), "1577836800007"s);
        // True gives whole seconds, with the milliseconds dropped.
        QCOMPARE(UnixTimeTextAt(local, true), "1577836800"s);
        const QDateTime later(QDate(2026, 12, 12), QTime(20, 30, 15, 123));
        // 20:30:15.123 at UTC+8 is 12:30:15.123 UTC, and the millisecond text keeps all three
        // digits.
        QCOMPARE(UnixTimeTextAt(later, false), "1797078615123"s);
    }
};

QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_textutils.moc"
