// The JSON helper, both variants, on a script engine that is a sandbox with a time limit.
#include "platform/TextCodec.h"
#include "web/JsNumberText.h"
#include "web/JsonHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <cmath>
#include <limits>
#include <sys/resource.h>

using platform::Gbk;
using namespace std::string_literals;
using Variant = JsonHelper::Variant;
Q_DECLARE_METATYPE(JsonHelper::Variant)

namespace {

const std::string kDocument = R"({"a":1,"b":[1,2],"s":"x","o":{"k":true},"t":true,"n":null})";

} // namespace

namespace {

long PeakKilobytes(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

// The script processes this test has running now, counted by the system.
int LiveScriptProcesses() {
    const QString parent = QString::number(QCoreApplication::applicationPid());
    int count = 0;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromLatin1(status.readAll());
        const bool ours = text.contains(QStringLiteral("\nPPid:\t") + parent + u'\n');
        const bool script = text.startsWith(QStringLiteral("Name:\ttalvenor-script"));
        const bool zombie = text.contains(QStringLiteral("\nState:\tZ"));
        count += ours && script && !zombie ? 1 : 0;
    }
    return count;
}

} // namespace

class TestJsonHelper : public QObject {
    Q_OBJECT

    static void bothVariants() {
        QTest::addColumn<Variant>("variant");
        QTest::newRow("full") << Variant::Full;
        QTest::newRow("netdisk") << Variant::Netdisk;
    }

private slots:
    // Numbers are written as the script engine writes them. The expected texts are what
    // node gives for String(x); the engine itself is asked too.
    void numbersAreWrittenAsScriptsWriteThem_data() {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        QTest::newRow("minus zero") << -0.0 << QStringLiteral("0");
        QTest::newRow("one") << 1.0 << QStringLiteral("1");
        QTest::newRow("minus one") << -1.0 << QStringLiteral("-1");
        QTest::newRow("a tenth") << 0.1 << QStringLiteral("0.1");
        QTest::newRow("a third") << 1.0 / 3 << QStringLiteral("0.3333333333333333");
        QTest::newRow("minus two thirds") << -2.0 / 3 << QStringLiteral("-0.6666666666666666");
        QTest::newRow("a sum off by a little")
            << 0.1 + 0.2 << QStringLiteral("0.30000000000000004");
        QTest::newRow("4.35") << 4.35 << QStringLiteral("4.35");
        QTest::newRow("123.456") << 123.456 << QStringLiteral("123.456");
        QTest::newRow("one hundred") << 100.0 << QStringLiteral("100");
        QTest::newRow("2^53") << 9007199254740992.0 << QStringLiteral("9007199254740992");
        QTest::newRow("1e20 plain") << 1e20 << QStringLiteral("100000000000000000000");
        QTest::newRow("21 digits plain")
            << 123456789012345680000.0 << QStringLiteral("123456789012345680000");
        QTest::newRow("1e21 exponential") << 1e21 << QStringLiteral("1e+21");
        QTest::newRow("1e-6 plain") << 1e-6 << QStringLiteral("0.000001");
        QTest::newRow("1.234e-6 plain") << 1.234e-6 << QStringLiteral("0.000001234");
        QTest::newRow("1e-7 exponential") << 1e-7 << QStringLiteral("1e-7");
        QTest::newRow("minus 1e-7") << -1e-7 << QStringLiteral("-1e-7");
        QTest::newRow("1.5e-7") << 1.5e-7 << QStringLiteral("1.5e-7");
        QTest::newRow("1.2345e-7") << 1234.5e-10 << QStringLiteral("1.2345e-7");
        QTest::newRow("the smallest") << 5e-324 << QStringLiteral("5e-324");
        QTest::newRow("the largest")
            << std::numeric_limits<double>::max() << QStringLiteral("1.7976931348623157e+308");
        QTest::newRow("not a number")
            << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("NaN");
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                                  << QStringLiteral("Infinity");
        QTest::newRow("minus infinity")
            << -std::numeric_limits<double>::infinity() << QStringLiteral("-Infinity");
    }
    void numbersAreWrittenAsScriptsWriteThem() {
        QFETCH(double, number);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(JsNumberText(number)), text);
        // Set through the helper, the number is the same in the script, and the engine
        // writes it the same way.
        JsonHelper json;
        QVERIFY(json.Parse("{}"));
        json.SetMemberNumber("x", number);
        if (std::isfinite(number)) {
            QCOMPARE(json.GetMemberNumber("x"), number);
            QCOMPARE(QString::fromStdString(json.GetMemberText("x", true)), text);
        }
    }

    void parse_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("parsed");
        QTest::newRow("an object") << QByteArray(R"({"a":1})") << true;
        QTest::newRow("an array") << QByteArray("[1,2]") << true;
        QTest::newRow("null") << QByteArray("null") << false;
        QTest::newRow("not JSON") << QByteArray("{a:") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("an exception") << QByteArray("(function(){throw 1})()") << false;
    }
    void parse() {
        QFETCH(QByteArray, text);
        QFETCH(bool, parsed);
        JsonHelper json;
        QCOMPARE(json.Parse(text.toStdString()), parsed);
    }

    void countsKeysAndTexts_data() { bothVariants(); }
    void countsKeysAndTexts() {
        QFETCH(Variant, variant);
        JsonHelper json(variant);
        QVERIFY(json.Parse(R"({"a":1,"b":[1,2]})"));
        QCOMPARE(json.MemberCount(), 2);
        QCOMPARE(json.MemberCount("b"), 2);
        std::vector<std::string> keys{"stale"};
        QCOMPARE(json.GetKeys(keys), 2);
        QCOMPARE(keys, (std::vector<std::string>{"a", "b"}));
        QCOMPARE(json.GetKeys(keys, "b"), 2);
        QCOMPARE(keys, (std::vector<std::string>{"0", "1"}));
        QCOMPARE(json.GetMemberText("a"), "1"s);
        QCOMPARE(json.GetMemberText("b", true), "[1,2]"s);
        QCOMPARE(json.ToJson(), R"({"a":1,"b":[1,2]})"s);
    }

    void memberTypes_data() {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("type");
        for (const auto &entry :
             {std::pair{Variant::Full, "full"}, std::pair{Variant::Netdisk, "netdisk"}}) {
            const Variant variant = entry.first;
            const char *const name = entry.second;
            auto row = [&](const char *path, int type) {
                QTest::newRow(qPrintable(
                    QStringLiteral("%1: %2").arg(QLatin1String(name), QLatin1String(path))))
                    << variant << QByteArray(path) << type;
            };
            row("s", 6);
            row("b", 5);
            row("o", 4);
            row("a", 2);
            row("t", variant == Variant::Full ? 1 : -1);
            row("n", 0);
            row("missing", 0);
        }
    }
    void memberTypes() {
        QFETCH(Variant, variant);
        QFETCH(QByteArray, path);
        QFETCH(int, type);
        JsonHelper json(variant);
        QVERIFY(json.Parse(kDocument));
        QCOMPARE(json.MemberType(path.toStdString()), type);
    }

    void aRootArrayIsAnArray() {
        JsonHelper json;
        QVERIFY(json.Parse("[1,2,3]"));
        QCOMPARE(json.MemberType(), 5);
        QCOMPARE(json.GetMemberText("[1]"), "2"s);
        QCOMPARE(json.MemberCount("[0]"), 0); // a number has no members
        QCOMPARE(json.GetItemText(2), "3"s);
        QCOMPARE(json.GetMemberObject("[0]")->ToJson(), "1"s);
    }

    void setting() {
        JsonHelper json;
        QVERIFY(json.Parse(kDocument));
        std::string value = "x";
        json.SetMember("c", value);
        QCOMPARE(json.GetMemberText("c"), "x"s);
        std::string empty;
        json.SetMember("d", empty, true);
        QCOMPARE(empty, "{}"s);
        QCOMPARE(json.GetMemberJson("d"), "{}"s);
        std::string quoted = "it's";
        json.SetMember("c", quoted); // a single quote breaks the script: nothing changes
        QCOMPARE(json.GetMemberText("c"), "x"s);
        json.SetMemberNumber("e", 2.5);
        QCOMPARE(json.GetMemberNumber("e"), 2.5);
        QCOMPARE(json.GetMemberText("e"), "2.5"s);
        json.SetMemberJson("f", "[3]");
        QCOMPARE(json.GetMemberJson("f"), "[3]"s);
        QVERIFY(json.HasMember("f"));
        QVERIFY(!json.HasMember("n"));
        QVERIFY(!json.HasMember("nowhere"));
    }

    void chineseTexts() {
        JsonHelper json;
        QVERIFY(json.Parse(Gbk(R"({"名字":"张三"})")));
        QCOMPARE(json.GetMemberText(Gbk("名字")), Gbk("张三"));
    }

    void arrays() {
        JsonHelper json;
        QVERIFY(json.Parse("{}"));
        json.AppendToArray("v", "list");
        json.AppendToArray("1+1", "list", true);
        QCOMPARE(json.GetMemberJson("list"), R"(["v",2])"s);
        QCOMPARE(json.GetItemText(0, "list"), "v"s);
        QCOMPARE(json.GetItemText(0, "list", true), "\"v\""s);
        QCOMPARE(json.GetItemObject(1, "list")->ToJson(), "2"s);

        JsonHelper list;
        list.Reset(5);
        list.AppendToArray("a");
        list.AppendToArray("b");
        list.SetItem(0, "z");
        list.RemoveItem(1);
        QCOMPARE(list.ToJson(), R"(["z"])"s);
    }

    void removeByPath() {
        JsonHelper json;
        QVERIFY(json.Parse(R"({"a":1,"b":[1,2]})"));
        json.RemoveByPath("b[0]");
        QCOMPARE(json.GetMemberJson("b"), "[2]"s);
        JsonHelper netdisk(Variant::Netdisk);
        QVERIFY(netdisk.Parse(R"({"b":[1,2]})"));
        netdisk.RemoveByPath("b[0]");
        QCOMPARE(netdisk.GetMemberJson("b"), "[1,2]"s);
    }

    void resetRootAndClear() {
        JsonHelper json;
        QVERIFY(json.Parse(kDocument));
        json.Clear();
        QCOMPARE(json.ToJson(), "{}"s);
        json.SetRoot("text");
        QCOMPARE(json.ToJson(), "\"text\""s);
        json.SetRoot("[1]", true);
        QCOMPARE(json.ToJson(), "[1]"s);
        json.Reset(0);
        QCOMPARE(json.ToJson(), "{}"s);
        json.Reset(7); // no such type: nothing
        QCOMPARE(json.ToJson(), "{}"s);
    }

    // The full variant starts each parse afresh; the netdisk variant keeps its variables.
    void parsesAndEarlierVariables() {
        JsonHelper full;
        QVERIFY(full.Parse("(keep = 5, {})"));
        QVERIFY(!full.Parse("keep"));
        JsonHelper netdisk(Variant::Netdisk);
        QVERIFY(netdisk.Parse("(keep = 5, {})"));
        QVERIFY(netdisk.Parse("keep"));
    }

    void aCopySharesTheDocument() {
        JsonHelper json;
        QVERIFY(json.Parse(R"({"a":1})"));
        JsonHelper copy = json;
        std::string value = "y";
        copy.SetMember("a", value);
        QCOMPARE(json.GetMemberText("a"), "y"s);
    }

    // A reply is evaluated as a script: it may not hang the program or reach anything.
    void hostileReplies() {
        JsonHelper json;
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(!json.Parse("(function(){while(true){}})()"));
        QVERIFY(elapsed.elapsed() < 10000);
        QVERIFY(json.Parse(R"({"a":1})")); // the engine works again afterwards
        QCOMPARE(json.GetMemberText("a"), "1"s);
        JsonHelper netdisk(Variant::Netdisk);
        QVERIFY(!netdisk.Parse("(function(){while(true){}})()"));
        QVERIFY(netdisk.Parse("[typeof console, typeof Qt, typeof print, typeof XMLHttpRequest]"));
        QCOMPARE(netdisk.ToJson(), R"(["undefined","undefined","undefined","undefined"])"s);
    }

    // The time limit from both sides, on the caller's clock: a script that needs most of
    // the limit finishes; one that never ends holds the caller for the limit and a small
    // margin for ending its process, not longer.
    void theTimeLimitFromBothSides() {
        {
            JsonHelper slow;
            QVERIFY(slow.Parse("(function(){for(var t=Date.now();Date.now()-t<1500;){}"
                               "return {a:2}})()"));
            QCOMPARE(slow.GetMemberText("a"), "2"s);
        } // its script process waits for the next, so no start is timed below
        JsonHelper endless;
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(!endless.Parse("(function(){for(;;){}})()"));
        const qint64 took = elapsed.elapsed();
        QVERIFY2(took >= 2000 && took < 2600, qPrintable(QStringLiteral("%1 ms").arg(took)));
    }

    // Script processes are kept for the next reply, two at most: five helpers at once
    // have five, and once they are gone two stay waiting.
    void atMostTwoScriptProcessesWait() {
        {
            std::vector<JsonHelper> helpers(5);
            for (JsonHelper &json : helpers) {
                QVERIFY(json.Parse(R"({"a":1})"));
            }
            QCOMPARE(LiveScriptProcesses(), 5);
        }
        QCOMPARE(LiveScriptProcesses(), 2);
    }

    // Built-ins run to their end whatever the script's time: the whole host is ended instead,
    // and the next reply is read by a fresh engine.
    void hostileBuiltInsAreEnded_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("a sort of three million numbers")
            << QByteArray("(function(){var a=[];for(var i=0;i<3e6;i++)a.push(Math.random());"
                          "a.sort();return a})()");
        QTest::newRow("a string grown without end")
            << QByteArray("(function(){var s='x';for(;;)s=s+s+'y';})()");
        QTest::newRow("memory filled without end")
            << QByteArray("(function(){var a=[];for(;;)a.push(new Array(1e6).fill(1.5));})()");
        QTest::newRow("a regular expression that backtracks")
            << QByteArray("/^(a+)+$/.test('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab')");
    }
    void hostileBuiltInsAreEnded() {
        QFETCH(QByteArray, reply);
        JsonHelper json(Variant::Netdisk);
        const long ownPeakBefore = PeakKilobytes(RUSAGE_SELF);
        QElapsedTimer elapsed;
        elapsed.start();
        json.Parse(reply.toStdString());
        const qint64 took = elapsed.elapsed();
        QVERIFY2(took < 5000, qPrintable(QStringLiteral("held the caller %1 ms").arg(took)));
        // The memory is the host's, and the host has a ceiling.
        QVERIFY(PeakKilobytes(RUSAGE_SELF) - ownPeakBefore < 200 * 1024);
#if !defined(__SANITIZE_ADDRESS__)
        QVERIFY(PeakKilobytes(RUSAGE_CHILDREN) <= 1024 * 1024);
#endif
        QVERIFY(json.Parse(R"({"a":[1,2]})"));
        QCOMPARE(json.GetMemberText("a"), "1,2"s);
    }

    // The ceiling leaves room for any honest reply: here a listing of 30,000 files, about
    // 1.3 MB (more would test the machine's speed against the time limit, not the ceiling).
    void aLargeHonestReplyIsRead() {
        std::string reply = "{\"list\":[";
        for (int i = 0; i < 30000; ++i) {
            reply += (i > 0 ? ",{\"fs_id\":" : "{\"fs_id\":") + std::to_string(i) +
                     ",\"server_filename\":\"第" + std::to_string(i) + "课.mp3\"}";
        }
        reply += "]}";
        JsonHelper json(Variant::Netdisk);
        QVERIFY(json.Parse(Gbk(reply)));
        QCOMPARE(json.MemberCount("list"), 30000);
        QCOMPARE(json.GetMemberText("list[29999].server_filename"), Gbk("第29999课.mp3"));
    }

    // A 41-byte counter reply whose script builds a value of 20 million characters: the
    // value is not read (it counts as failed), and the program does not swell with it.
    void aHugeBuiltValueIsNotBroughtOver() {
        const long ownPeakBefore = PeakKilobytes(RUSAGE_SELF);
        JsonHelper json;
        QVERIFY(json.Parse(R"({"n":5,"av":new Array(20000001).join("8")})"));
        QCOMPARE(json.GetMemberText("av"), ""s);
        QCOMPARE(json.GetMemberJson("av"), ""s);
        QCOMPARE(json.GetMemberNumber("n"), 5.0); // the rest of the reply is still there
        const long grown = PeakKilobytes(RUSAGE_SELF) - ownPeakBefore;
        QVERIFY2(grown < 16 * 1024, qPrintable(QStringLiteral("grew by %1 kB").arg(grown)));
        // A value up to the bound still comes over whole.
        QVERIFY(json.Parse(R"({"av":new Array(500001).join("8")})"));
        QCOMPARE(json.GetMemberText("av"), std::string(500000, '8'));
    }

    void aLoopingGetterHoldsOneQuestionOnly() {
        JsonHelper json(Variant::Netdisk);
        QVERIFY(json.Parse("(function(){var o={};Object.defineProperty(o,'a',"
                           "{get:function(){for(;;){}}});return o})()"));
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(json.GetMemberText("a"), ""s);
        QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestJsonHelper)
#include "tst_jsonhelper.moc"
