// GBK conversions: valid text round-trips exactly, bad bytes never crash and are replaced.
#include "platform/TextCodec.h"

#include <QTest>

using namespace platform;
using namespace std::string_literals;

class TestTextCodec : public QObject {
    Q_OBJECT

private slots:
    void gbkRoundTrips_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("gbk");
        QTest::newRow("ASCII stays as it is") << QByteArray("Tovan-048") << QByteArray("Tovan-048");
        QTest::newRow("Chinese names become two bytes a character")
            << QByteArray("张三") << QByteArray("\xD5\xC5\xC8\xFD");
        // The trail byte has the value of an ASCII backslash. The real backslash and x after it
        // check that the pair is not split at that byte and that the following text is kept as it
        // is.
        QTest::newRow("a trail byte of 0x5C survives")
            << QByteArray("抃\\x") << QByteArray("\x92\x5C\\x");
        QTest::newRow("full-width space") << QByteArray("　") << QByteArray("\xA1\xA1");
        QTest::newRow("the euro sign") << QByteArray("€") << QByteArray("\xA2\xE3");
        QTest::newRow("a name character GBK lacks takes four bytes")
            << QByteArray("张𠮷") << QByteArray("\xD5\xC5\x95\x34\xB2\x35");
        QTest::newRow("a character GBK kept in its private-use area")
            << QByteArray("䶮") << QByteArray("\xFE\x9F");
        // The literal is cut into pieces because a hex escape takes every hex digit after it:
        // "\x949" would be read as one escape, and so would "\x36b".
        QTest::newRow("beyond the first plane") << QByteArray("a😀b")
                                                << QByteArray("a\x94"
                                                              "9"
                                                              "\xFC\x36"
                                                              "b");
        // Both columns are null here, so the check is that empty text gives empty text in all four
        // directions.
        QTest::newRow("empty text") << QByteArray() << QByteArray();
    }
    void gbkRoundTrips() {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, gbk);
        // A single expected std::string serves both std::string checks and the GbkFromQString
        // check, so all conversion paths must agree byte for byte.
        const std::string gbkText = gbk.toStdString();
        QCOMPARE(GbkFromUtf8(utf8.toStdString()), gbkText);
        QCOMPARE(Utf8FromGbk(gbkText), utf8.toStdString());
        QCOMPARE(QStringFromGbk(gbkText), QString::fromUtf8(utf8));
        QCOMPARE(GbkFromQString(QString::fromUtf8(utf8)), gbkText);
    }

    void badBytesAreReplaced_data() {
        QTest::addColumn<QByteArray>("gbk");
        QTest::addColumn<QString>("expected");
        // A lead byte with nothing after it turns into exactly one U+FFFD, and the ASCII text
        // before it is kept.
        QTest::newRow("a lead byte cut off at the end")
            << QByteArray("ab\xD5") << QStringLiteral("ab\uFFFD");
        // The CR after the bad lead byte is not taken as its trail byte, so the CR LF pair
        // survives whole.
        QTest::newRow("a lead byte before a line break keeps the break")
            << QByteArray("a\xFF\r\nb") << QStringLiteral("a\uFFFD\r\nb");
        QTest::newRow("0xFF is no character")
            << QByteArray("\xFF\xFF") << QStringLiteral("\uFFFD\uFFFD");
        QTest::newRow("NUL bytes pass through")
            << QByteArray("a\0b", 3) << QString::fromUtf8("a\0b", 3);
    }
    void badBytesAreReplaced() {
        QFETCH(QByteArray, gbk);
        QFETCH(QString, expected);
        QCOMPARE(QStringFromGbk(std::string(gbk.constData(), static_cast<size_t>(gbk.size()))),
                 expected);
    }

    void malformedTextBecomesQuestionMarks() {
        // Conversion to GBK uses "?" for malformed input. In the next line, the first two bytes of
        // a three-byte sequence give a single "?" and the x after them is kept.
        QCOMPARE(GbkFromUtf8("\xC3"), "?"s); // cut-off UTF-8
        QCOMPARE(GbkFromUtf8("a\xE4\xB8x"), "a?x"s);
        // A high surrogate with no low surrogate after it cannot be encoded, and it gives one "?".
        QCOMPARE(GbkFromQString(QString(QChar(0xD800))), "?"s); // lone surrogate
    }

    // The loop appends every ordered pair of byte values, which is 65,536 pairs or 131,072 bytes.
    // Only non-empty output is checked, not what the output contains.
    void everyByteSequenceConvertsWithoutCrash() {
        std::string all;
        for (int i = 0; i < 256; ++i) {
            for (int j = 0; j < 256; ++j) {
                all.push_back(static_cast<char>(i));
                all.push_back(static_cast<char>(j));
            }
        }
        const QString text = QStringFromGbk(all);
        QVERIFY(text.size() > 0);
        QVERIFY(!GbkFromQString(text).empty());
    }

    void unknownEncodingGivesNothing() {
        // ok starts out true, so the test shows that ConvertEncoding itself sets it to false when
        // it cannot open the encoding, and that it then returns an empty string.
        bool ok = true;
        QCOMPARE(ConvertEncoding("abc", "NO-SUCH-ENCODING", "UTF-8", "?", &ok), ""s);
        QVERIFY(!ok);
    }

    void utf16WithBadUnits() {
        // An unpaired high surrogate followed by "A", then an odd trailing byte.
        const std::string wide("\x00\xD8\x41\x00\x42", 5);
        // The fourth argument is the replacement text. The expected "?A?" shows that the lone
        // surrogate and the odd trailing byte each become one replacement, while the valid unit
        // between them converts normally.
        QCOMPARE(ConvertEncoding(wide, "UTF-16LE", "CP936", "?"), "?A?"s);
    }

    // Invalid cases cover what the UTF-8 standard forbids even when the byte pattern is well
    // formed: overlong forms, encoded surrogates and code points above U+10FFFF, plus sequences
    // cut short.
    void utf8Validity_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ASCII") << QByteArray("abc") << true;
        QTest::newRow("Chinese in UTF-8") << QByteArray("张三-01") << true;
        QTest::newRow("four-byte character") << QByteArray("\xF0\x9F\x98\x80") << true;
        QTest::newRow("Chinese in GBK") << QByteArray("\xD5\xC5\xC8\xFD") << false;
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("overlong three-byte form") << QByteArray("\xE0\x80\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("cut off at the end") << QByteArray("\xE5\xBC") << false;
        QTest::newRow("lone continuation byte") << QByteArray("\x80") << false;
    }
    void utf8Validity() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(IsValidUtf8(bytes.toStdString()), valid);
    }
};

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
