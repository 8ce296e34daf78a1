// The regex helper: one search, then questions about its matches.
#include "platform/TextCodec.h"
#include "web/RegexHelper.h"

#include <QTest>

using platform::Gbk;
using namespace std::string_literals;

// Each test builds a RegexHelper with Create, which runs one search and keeps its result; the
// other calls only ask about that result. As used here, Create takes the pattern, the subject,
// then flags for case sensitivity, multiline, global and the quote placeholder. With the flags
// left out, the search ignores case, is multiline and keeps every match.
class TestRegexHelper : public QObject {
    Q_OBJECT

private slots:
    void anEmptySubjectHasNoMatches() {
        RegexHelper regex;
        // Create succeeds on an empty subject; only the search finds nothing. Matches are numbered
        // from 1, so MatchText(1) asks for a first match that does not exist and gets empty text.
        QVERIFY(regex.Create("a", ""));
        QCOMPARE(regex.MatchCount(), 0);
        QCOMPARE(regex.MatchText(1), ""s);
    }

    void anInvalidPatternFails() {
        RegexHelper regex;
        // The unbalanced parenthesis makes Create return false. The helper then answers every
        // question as if nothing had matched: no matches, no groups and empty texts.
        QVERIFY(!regex.Create("(a", "aaa"));
        QCOMPARE(regex.MatchCount(), 0);
        QCOMPARE(regex.SubMatchText(1, 1), ""s);
        QCOMPARE(regex.SubMatchCount(), 0);
    }

    void defaultFlags() {
        RegexHelper regex;
        QVERIFY(regex.Create("^abc", "ABC\nabc\nAbc"));
        QCOMPARE(regex.MatchCount(), 3); // any case, at every line start, every match
        // Matches are numbered in subject order, so the second is the middle line's lowercase
        // "abc", not "Abc".
        QCOMPARE(regex.MatchText(2), "abc"s);
    }

    void flagsTurnedOff() {
        RegexHelper regex;
        // With the third argument true, case counts, so "ABC" fails, and with multiline off "^"
        // fits only at the very start. In the second search global is off, so only the first of
        // the two "b"s is kept.
        QVERIFY(regex.Create("^abc", "ABC\nabc", true, false, false));
        QCOMPARE(regex.MatchCount(), 0);
        QVERIFY(regex.Create("b", "abcb", true, true, false));
        QCOMPARE(regex.MatchCount(), 1);
    }

    void dotStopsOnlyAtALineFeed() {
        RegexHelper regex;
        // Only LF stops ".", so "a\rb" matches while "a\nb" does not; [\s\S] is the way to take an
        // LF as well.
        QVERIFY(regex.Create("a.b", "a\nb"));
        QCOMPARE(regex.MatchCount(), 0);
        QVERIFY(regex.Create("a.b", "a\rb"));
        QCOMPARE(regex.MatchCount(), 1);
        QVERIFY(regex.Create("a[\\s\\S]b", "a\nb"));
        QCOMPARE(regex.MatchCount(), 1);
    }

    void quotePlaceholder() {
        RegexHelper regex;
        const std::string subject = Gbk("charset=#引号gbk\" charset=\"utf-8\"");
        // With the sixth argument true, each "#引号" in the pattern becomes a double quote before
        // the search. The pattern therefore skips the placeholder text in the subject and captures
        // utf-8 from charset="utf-8", and GetPattern returns the converted pattern. The third
        // argument false keeps case ignored.
        QVERIFY(regex.Create(Gbk("charset=#引号([^#引号]+)"), subject, false, true, true, true));
        QCOMPARE(regex.SubMatchText(1, 1), "utf-8"s);
        QCOMPARE(regex.GetPattern(), "charset=\"([^\"]+)"s);
        // Left at its default, the placeholder stays literal text and matches its own copy in the
        // subject, giving gbk; GetPattern returns the pattern unchanged.
        QVERIFY(regex.Create(Gbk("charset=#引号(\\w+)"), subject));
        QCOMPARE(regex.SubMatchText(1, 1), "gbk"s);
        QCOMPARE(regex.GetPattern(), Gbk("charset=#引号(\\w+)"));
    }

    void groups() {
        RegexHelper regex;
        QVERIFY(regex.Create("(a)|(b)", "b a"));
        // SubMatchCount counts the pattern's groups, two here. The first match is "b", found by
        // group 2, so group 1 of match 1 is empty; the second match is "a", found by group 1.
        // Match 3, group 3 and match 0 are out of range and answer empty.
        QCOMPARE(regex.SubMatchCount(), 2);
        QCOMPARE(regex.SubMatchText(1, 1), ""s); // the group took no part
        QCOMPARE(regex.SubMatchText(1, 2), "b"s);
        QCOMPARE(regex.SubMatchText(2, 1), "a"s);
        QCOMPARE(regex.SubMatchText(3, 1), ""s);
        QCOMPARE(regex.SubMatchText(1, 3), ""s);
        QCOMPARE(regex.SubMatchText(0, 1), ""s);
    }

    void positionsAreByteOffsets() {
        RegexHelper regex;
        const std::string subject = Gbk("张三李abc");
        // The position out-parameter is a 0-based byte offset into the GBK subject. The three
        // Chinese characters take two bytes each, so "abc" starts at 6, "bc" at 7 and its group
        // "c" at 8. Asking for a match that does not exist sets the position to -2.
        QVERIFY(regex.Create("b(c)", subject));
        int position = 0;
        QCOMPARE(regex.MatchText(1, &position), "bc"s);
        QCOMPARE(position, 7);
        QCOMPARE(regex.SubMatchText(1, 1, &position), "c"s);
        QCOMPARE(position, 8);
        QVERIFY(regex.Create("abc", subject));
        QCOMPARE(regex.MatchText(1, &position), "abc"s);
        QCOMPARE(position, 6);
        regex.MatchText(5, &position);
        QCOMPARE(position, -2);
    }

    // Positions stay right after two-byte characters, also where a trail byte equals the
    // matched character or the text also stands earlier.
    void positionsAfterChineseText_data() {
        // Group 0 asks for the whole first match through MatchText; any other number asks for that
        // group of the first match through SubMatchText. In the backslash row the pattern must
        // skip the two characters whose trail byte is a backslash byte and land on the real one at
        // 4. In "a(a)" on "张aa" the match starts at 2 and its group at 3, although the group's
        // text already stands at 2. A group that took no part gives -2.
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QByteArray>("subject"); // UTF-8, tested as GBK
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("position");
        QTest::newRow("after two characters")
            << QByteArray("abc") << QByteArray("张三abc") << 0 << 4;
        QTest::newRow("a backslash after characters whose trail byte is one")
            << QByteArray("\\\\") << QByteArray("孿孿\\") << 0 << 4;
        QTest::newRow("a group whose text also stands in the match before it")
            << QByteArray("a(a)") << QByteArray("张aa") << 1 << 3;
        QTest::newRow("a group that took no part")
            << QByteArray("x|(y)") << QByteArray("张x") << 1 << -2;
    }
    void positionsAfterChineseText() {
        QFETCH(QByteArray, pattern);
        QFETCH(QByteArray, subject);
        QFETCH(int, group);
        QFETCH(int, position);
        RegexHelper regex;
        QVERIFY(regex.Create(pattern.toStdString(), Gbk(subject.toStdString())));
        int found = 0;
        if (group == 0) {
            regex.MatchText(1, &found);
        } else {
            regex.SubMatchText(1, group, &found);
        }
        QCOMPARE(found, position);
    }

    // "\uXXXX" names a character, as in the scripting engines.
    void codePointEscapes_data() {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QByteArray>("match");
        QTest::newRow("a range of Chinese characters")
            << QByteArray("[\\u4e00-\\u9fa5]+") << QByteArray("张三");
        QTest::newRow("one character") << QByteArray("\\u0041") << QByteArray("A");
        QTest::newRow("an escaped backslash before u stays a backslash")
            << QByteArray("\\\\u0041") << QByteArray("\\u0041");
    }
    void codePointEscapes() {
        QFETCH(QByteArray, pattern);
        QFETCH(QByteArray, match);
        RegexHelper regex;
        QVERIFY(regex.Create(pattern.toStdString(), Gbk("Tom张三A\\u0041")));
        QCOMPARE(regex.MatchText(1), Gbk(match.toStdString()));
    }

    // Where the scripting engines' regular expressions differ from PCRE's: what each match
    // is, as those engines find them (node's RegExp gives the same for every row).
    void asTheScriptingEnginesMatch_data() {
        // Each row lists every match as its byte offset and text, where empty text is an empty
        // match. CR, LF and CR LF each end a line.
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QByteArray>("subject");
        QTest::addColumn<bool>("multiline");
        QTest::addColumn<bool>("global");
        QTest::addColumn<QByteArray>("matches"); // "offset:text|...", offsets in bytes
        QTest::newRow("a CR ends a line") << QByteArray("^\\w+$") << QByteArray("abc\r\ndef")
                                          << true << true << QByteArray("0:abc|5:def");
        QTest::newRow("a CR alone ends a line") << QByteArray("^\\w+$") << QByteArray("abc\rdef")
                                                << true << true << QByteArray("0:abc|4:def");
        QTest::newRow("a line starts after a CR")
            << QByteArray("^b") << QByteArray("a\rb") << true << true << QByteArray("2:b");
        QTest::newRow("a line end before a CR")
            << QByteArray("a$") << QByteArray("a\r") << true << true << QByteArray("0:a");
        QTest::newRow("every line start, the last after the final LF")
            << QByteArray("^") << QByteArray("a\nb\n") << true << true << QByteArray("0:|2:|4:");
        // "$" fits before the CR, before the LF of the pair and at the very end, giving 1, 2 and
        // 4.
        QTest::newRow("every line end of CR LF")
            << QByteArray("$") << QByteArray("a\r\nb") << true << true << QByteArray("1:|2:|4:");
        // Without multiline, "$" does not fit before a final LF, so "abc$" finds nothing in
        // "abc\n".
        QTest::newRow("without multiline the end is the very end")
            << QByteArray("abc$") << QByteArray("abc\n") << false << true << QByteArray("");
        QTest::newRow("without multiline only the start")
            << QByteArray("^") << QByteArray("a\nb") << false << true << QByteArray("0:");
        QTest::newRow("after an empty match one character on")
            << QByteArray("(?:)|b") << QByteArray("ab") << false << true << QByteArray("0:|1:|2:");
        // After a match the search goes on where it ended, and after an empty match it moves one
        // character on: "12" at 0, then empty matches at 2 and 3.
        QTest::newRow("an empty match after a long one")
            << QByteArray("\\d*") << QByteArray("12a") << false << true << QByteArray("0:12|2:|3:");
        QTest::newRow("lazy empty matches")
            << QByteArray("a*?") << QByteArray("aaa") << false << true << QByteArray("0:|1:|2:|3:");
        QTest::newRow("word boundaries") << QByteArray("\\b") << QByteArray("ab cd") << false
                                         << true << QByteArray("0:|2:|3:|5:");
        QTest::newRow("an escaped dollar is a dollar")
            << QByteArray("\\$\\d+") << QByteArray("price $12") << false << true
            << QByteArray("6:$12");
        QTest::newRow("anchors inside a class are characters")
            << QByteArray("[$^]") << QByteArray("a$b^c") << true << true << QByteArray("1:$|3:^");
        // Offset 3 follows the three ASCII bytes, and 张三 ends the subject, so "$" fits after it.
        QTest::newRow("Chinese characters by code point")
            << QByteArray("[\\u4e00-\\u9fa5]+$") << QByteArray("abc张三") << false << true
            << QByteArray("3:张三");
    }
    void asTheScriptingEnginesMatch() {
        QFETCH(QByteArray, pattern);
        QFETCH(QByteArray, subject);
        QFETCH(bool, multiline);
        QFETCH(bool, global);
        QFETCH(QByteArray, matches);
        RegexHelper regex;
        // The third argument false leaves case ignored. Pattern, subject and the expected texts
        // are all turned into GBK.
        QVERIFY(regex.Create(Gbk(pattern.toStdString()), Gbk(subject.toStdString()), false,
                             multiline, global));
        std::string found;
        // Matches are read from 1 to MatchCount and joined in the table's "offset:text" form, so a
        // wrong count, offset or text shows in one comparison.
        for (int i = 1; i <= regex.MatchCount(); ++i) {
            int position = 0;
            const std::string text = regex.MatchText(i, &position);
            found += (i > 1 ? "|" : "") + std::to_string(position) + ':' + text;
        }
        QCOMPARE(found, Gbk(matches.toStdString()));
    }

    void replaceAsTheScriptingEngines_data() {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QByteArray>("subject");
        QTest::addColumn<bool>("multiline");
        QTest::addColumn<QByteArray>("result");
        // "x*" matches empty at each of the four positions around "a", "b" and "c", so each
        // position gets a "-".
        QTest::newRow("empty matches between characters")
            << QByteArray("x*") << QByteArray("abc") << false << QByteArray("-a-b-c-");
        QTest::newRow("an empty alternative wins")
            << QByteArray("(?:)|b") << QByteArray("ab") << false << QByteArray("-a-b-");
        QTest::newRow("lazy empty matches")
            << QByteArray("a*?") << QByteArray("aaa") << false << QByteArray("-a-a-a-");
        QTest::newRow("line ends")
            << QByteArray("$") << QByteArray("a\nb") << true << QByteArray("a-\nb-");
        // "$" fits before the CR, before the LF and at the end, which gives three dashes.
        QTest::newRow("line ends of CR LF")
            << QByteArray("$") << QByteArray("a\r\nb") << true << QByteArray("a-\r-\nb-");
    }
    void replaceAsTheScriptingEngines() {
        QFETCH(QByteArray, pattern);
        QFETCH(QByteArray, subject);
        QFETCH(bool, multiline);
        QFETCH(QByteArray, result);
        RegexHelper regex;
        QVERIFY(regex.Create(pattern.toStdString(), subject.toStdString(), false, multiline, true));
        // Global is true here, so Replace substitutes at every match.
        QCOMPARE(regex.Replace("-"), result.toStdString());
    }

    void chineseMatches() {
        RegexHelper regex;
        // \S+ stops at the CR, so the first name is only 张三 and the second line gives a second
        // match; SubMatchText(2, 1) is group 1 of that match.
        QVERIFY(regex.Create(Gbk("名字：(\\S+)"), Gbk("名字：张三\r\n名字：李四")));
        QCOMPARE(regex.MatchCount(), 2);
        QCOMPARE(regex.SubMatchText(2, 1), Gbk("李四"));
    }

    // The subject "a1-b2-c3" has three matches, with group 1 the letter. "$1" inserts the group,
    // "$&" the whole match, "$$" one dollar, "$`" the text before and "$'" the text after the
    // match, which for the first match "a1" are empty and "-b2-c3". "$3" names no group and is
    // written out as is. "$12" with one group reads as group 1 followed by "2".
    void replace_data() {
        QTest::addColumn<bool>("global");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("every match") << true << QByteArray("[$1]") << QByteArray("[a]-[b]-[c]");
        QTest::newRow("the first match") << false << QByteArray("[$1]") << QByteArray("[a]-b2-c3");
        QTest::newRow("the whole match")
            << true << QByteArray("<$&>") << QByteArray("<a1>-<b2>-<c3>");
        QTest::newRow("a dollar sign") << true << QByteArray("$$") << QByteArray("$-$-$");
        QTest::newRow("before and after the match")
            << false << QByteArray("($`|$')") << QByteArray("(|-b2-c3)-b2-c3");
        QTest::newRow("a group that is not there stays as written")
            << true << QByteArray("$3") << QByteArray("$3-$3-$3");
        QTest::newRow("two digits: group 1 then a digit")
            << true << QByteArray("$12") << QByteArray("a2-b2-c2");
        QTest::newRow("Chinese replacement") << true << QByteArray("甲") << QByteArray("甲-甲-甲");
    }
    void replace() {
        QFETCH(bool, global);
        QFETCH(QByteArray, replacement);
        QFETCH(QByteArray, result);
        RegexHelper regex;
        // Multiline is on and case is ignored; only global changes between rows, so the
        // first-match rows replace "a1" alone.
        QVERIFY(regex.Create("([a-c])\\d", "a1-b2-c3", false, true, global));
        QCOMPARE(regex.Replace(Gbk(replacement.toStdString())), Gbk(result.toStdString()));
    }

    void aHelperWithoutASearchAnswersEmpty() {
        const RegexHelper regex;
        // A default-constructed helper has no search: every query, Replace included, answers empty
        // or zero, and each can be called on a const object.
        QCOMPARE(regex.GetPattern(), ""s);
        QCOMPARE(regex.MatchCount(), 0);
        QCOMPARE(regex.SubMatchCount(), 0);
        QCOMPARE(regex.Replace("x"), ""s);
    }

    void aCopyAnswersAlike() {
        RegexHelper regex;
        QVERIFY(regex.Create("b", "abcb"));
        // The copy keeps the search result, so both "b"s are still counted and replaced.
        const RegexHelper copy = regex;
        QCOMPARE(copy.MatchCount(), 2);
        QCOMPARE(copy.Replace("x"), "axcx"s);
    }
};

QTEST_GUILESS_MAIN(TestRegexHelper)
#include "tst_regexhelper.moc"
