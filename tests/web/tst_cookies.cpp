// Merging cookie texts.
#include "platform/TextCodec.h"
#include "web/Cookies.h"

#include <QTest>

using platform::Gbk;
using namespace std::string_literals;

// Runs MergeCookies, CookieName and JoinDistinct over table rows. Each row's text goes through Gbk
// first, so the functions see GBK bytes, full-width spaces included.
class TestCookies : public QObject {
    Q_OBJECT

private slots:
    void merge_data() {
        QTest::addColumn<QByteArray>("oldCookies");
        QTest::addColumn<QByteArray>("newCookies");
        QTest::addColumn<QByteArray>("merged");
        // In the merged result the new items come first, then the old items whose names the new
        // text lacks. Here b=3 replaces b=2, and c, marked deleted, is dropped.
        QTest::newRow("new values replace old, deleted ones go")
            << QByteArray("a=1; b=2") << QByteArray("b=3; c=deleted") << QByteArray("b=3; a=1");
        QTest::newRow("a deleted cookie takes the old one with it")
            << QByteArray("a=1") << QByteArray("a=deleted") << QByteArray();
        QTest::newRow("old deleted items go too")
            << QByteArray("x=deleted") << QByteArray() << QByteArray();
        QTest::newRow("exact duplicates go")
            << QByteArray() << QByteArray("k=1;k=1") << QByteArray("k=1");
        QTest::newRow("same name, other value: both stay")
            << QByteArray() << QByteArray("k=1;k=2") << QByteArray("k=1; k=2");
        QTest::newRow("of two old items with one name the first stays")
            << QByteArray("a=1; a=5") << QByteArray() << QByteArray("a=1");
        QTest::newRow("spaces inside values go")
            << QByteArray("n=x y") << QByteArray() << QByteArray("n=xy");
        QTest::newRow("full-width spaces go too")
            << QByteArray("n=x　y") << QByteArray() << QByteArray("n=xy");
        // The names A and a count as different, so both stay, with the new one first.
        QTest::newRow("names compare with letter case")
            << QByteArray("A=1") << QByteArray("a=2") << QByteArray("a=2; A=1");
        // Items are rejoined with "; ", so an empty item shows up as a lone "; " between its
        // neighbours.
        QTest::newRow("an empty item survives")
            << QByteArray("a=1;;b=2") << QByteArray() << QByteArray("a=1; ; b=2");
        // An item with no '=' is named by its whole text, so the new flag replaces the old one.
        QTest::newRow("an item without a value is its own name")
            << QByteArray("flag; a=1") << QByteArray("flag") << QByteArray("flag; a=1");
        QTest::newRow("both empty") << QByteArray() << QByteArray() << QByteArray();
    }
    void merge() {
        QFETCH(QByteArray, oldCookies);
        QFETCH(QByteArray, newCookies);
        QFETCH(QByteArray, merged);
        // These copies are not const because MergeCookies rewrites both: it turns the old text
        // into the merged result and strips spaces from the new one.
        std::string oldText = Gbk(oldCookies.toStdString());
        std::string newText = Gbk(newCookies.toStdString());
        const std::string expected = Gbk(merged.toStdString());
        QCOMPARE(MergeCookies(oldText, newText), expected);
        QCOMPARE(oldText, expected); // rewritten in place
        // Whatever the row, the new text comes out with no ASCII space.
        QVERIFY(newText.find(' ') == std::string::npos);
    }

    void theNewTextLosesItsSpaces() {
        std::string oldText;
        // Spaces around '=' and after ';' are removed too, not only spaces inside values.
        std::string newText = "a = 1; b=2";
        MergeCookies(oldText, newText);
        QCOMPARE(newText, "a=1;b=2"s);
    }

    void aTrailByteOfA1IsNoSpace() {
        // "　" is A1 A1; "▲" is A1 F8: a half of one character never counts as a space.
        std::string oldText = Gbk("n=▲▲");
        std::string newText;
        // The text comes back unchanged, byte for byte.
        QCOMPARE(MergeCookies(oldText, newText), Gbk("n=▲▲"));
    }

    void cookieName_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QByteArray>("name");
        // The name ends at the first '=', and any later '=' belong to the value.
        QTest::newRow("name and value") << QByteArray("sid=abc=def") << QByteArray("sid");
        QTest::newRow("spaces trimmed") << QByteArray("  sid =1") << QByteArray("sid");
        QTest::newRow("full-width spaces trimmed") << QByteArray("　sid　=1") << QByteArray("sid");
        // With no '=', the whole trimmed item is the name.
        QTest::newRow("no value") << QByteArray(" flag ") << QByteArray("flag");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void cookieName() {
        QFETCH(QByteArray, item);
        QFETCH(QByteArray, name);
        QCOMPARE(CookieName(Gbk(item.toStdString())), Gbk(name.toStdString()));
    }

    void joinDistinct() {
        // Repeats keep their first position, and the empty piece after a trailing separator is
        // dropped.
        QCOMPARE(JoinDistinct("a; b; a; c; b", "; "), "a; b; c"s);
        QCOMPARE(JoinDistinct("", "; "), ""s);
        QCOMPARE(JoinDistinct("a|b|", "|"), "a|b"s);
    }
};

// No GUI application is created, since these tests only handle strings.
QTEST_GUILESS_MAIN(TestCookies)
#include "tst_cookies.moc"
