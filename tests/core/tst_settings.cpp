// The settings file: conversions, loading, and where the files live.
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "core/GlobalState.h"
#include "core/Settings.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

using platform::Gbk;
using namespace std::string_literals;

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // Only the exact text 真 converts to true; the English word, the digit, the same character
    // followed by a space and an empty text all convert to false.
    void onlyTheExactTrueTextIsTrue_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("真") << QByteArray("真") << true;
        QTest::newRow("假") << QByteArray("假") << false;
        QTest::newRow("true") << QByteArray("true") << false;
        QTest::newRow("1") << QByteArray("1") << false;
        QTest::newRow("真 with a trailing space") << QByteArray("真 ") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void onlyTheExactTrueTextIsTrue() {
        QFETCH(QByteArray, text);
        QFETCH(bool, expected);
        // Each row's bytes are UTF-8 and are read as a QString before conversion, so the row data
        // can hold the characters themselves.
        QCOMPARE(SettingToBool(QString::fromUtf8(text)), expected);
    }

    // On disk true and false are the two GBK bytes of 真 and of 假.
    void trueAndFalseAreWrittenAsTwoGbkBytes() {
        TempProgramFiles folder;
        QVERIFY(EnsureDataFolders());
        QVERIFY(WriteSetting(SettingsFilePath(), "yuyin", "A", SettingTrueText()));
        QVERIFY(WriteSetting(SettingsFilePath(), "kuaijie", "C", SettingFalseText()));
        // Sections come out in the order they were written, each with its own header and CRLF line
        // ends, with no blank line between them.
        QCOMPARE(platform::ReadWholeFile(SettingsFilePath()).value_or(""),
                 "[yuyin]\r\nA=\xD5\xE6\r\n[kuaijie]\r\nC=\xBC\xD9\r\n"s);
    }

    void pathsFollowProgramFiles() {
        TempProgramFiles folder;
        // Every path is the temporary ProgramFiles folder plus the fixed Talvenor1.3 folder, so
        // the test never touches a real installation.
        QCOMPARE(DataFolder(), folder.path() + QStringLiteral("/Talvenor1.3"));
        QCOMPARE(ClassFolder(), folder.path() + QStringLiteral("/Talvenor1.3/班级数据"));
        QCOMPARE(SettingsFilePath(), folder.path() + QStringLiteral("/Talvenor1.3/abdata.ini"));
        QVERIFY(EnsureDataFolders());
        QVERIFY(platform::PathExists(ClassFolder()));
    }

    void loads_data() {
        // The five columns after the content are the expected record fields, in the order the
        // record is built from them at the end of the test.
        QTest::addColumn<QByteArray>("content"); // UTF-8; empty means no file
        QTest::addColumn<bool>("voice");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("hotKey");
        QTest::addColumn<int>("transparency");
        QTest::addColumn<bool>("effects");
        QTest::newRow("no file gives the defaults")
            << QByteArray() << false << 0 << false << 0 << false;
        QTest::newRow("a file without the five sections")
            << QByteArray("[other]\r\nA=真\r\n") << false << 0 << false << 0 << false;
        QTest::newRow("every setting")
            << QByteArray("[yuyin]\r\nA=真\r\n[fangshi]\r\nB=2\r\n[kuaijie]\r\nC=真\r\n"
                          "[toumingdu]\r\nD=250\r\n[texiao]\r\nF=真\r\n")
            << true << 2 << true << 250 << true;
        QTest::newRow("\"true\" and \"1\" are not true")
            << QByteArray("[yuyin]\r\nA=true\r\n[kuaijie]\r\nC=1\r\n[texiao]\r\nF=假\r\n") << false
            << 0 << false << 0 << false;
        QTest::newRow("opacity \"abc\" reads as 0")
            << QByteArray("[toumingdu]\r\nD=abc\r\n") << false << 0 << false << 0 << false;
        // A mode of 7 stays 7 and "-40x" reads as -40, because the conversion takes the leading
        // number and stops at the first other character.
        QTest::newRow("out-of-range numbers are kept as they are")
            << QByteArray("[fangshi]\r\nB=7\r\n[toumingdu]\r\nD=-40x\r\n") << false << 7 << false
            << -40 << false;
        // Section and key names match whatever their letter case, so [YUYIN] with key a still sets
        // the voice flag.
        QTest::newRow("names in another case")
            << QByteArray("[YUYIN]\r\na=真\r\n") << true << 0 << false << 0 << false;
    }
    void loads() {
        QFETCH(QByteArray, content);
        QFETCH(bool, voice);
        QFETCH(int, mode);
        QFETCH(bool, hotKey);
        QFETCH(int, transparency);
        QFETCH(bool, effects);
        TempProgramFiles folder;
        QVERIFY(EnsureDataFolders());
        if (!content.isEmpty()) {
            QVERIFY(platform::WriteWholeFile(SettingsFilePath(), Gbk(content.toStdString())));
        }
        // Every field is set to a non-default value before loading, so a row that expects defaults
        // proves that LoadSettings resets what the file lacks instead of keeping earlier values.
        Globals().AppSettings = SettingsRecord{true, 9, true, 9, true};
        LoadSettings();
        const SettingsRecord expected{voice, mode, hotKey, transparency, effects};
        QCOMPARE(Globals().AppSettings, expected);
    }

    void loadingWritesNothing() {
        TempProgramFiles folder;
        QVERIFY(EnsureDataFolders());
        LoadSettings();
        // Loading reads only: when there is no file, none is created.
        QVERIFY(!platform::PathExists(SettingsFilePath()));
    }

    void writeThenRead() {
        TempProgramFiles folder;
        QVERIFY(EnsureDataFolders());
        QVERIFY(WriteSetting(SettingsFilePath(), kVoiceEnabledKey.section, kVoiceEnabledKey.key,
                             SettingTrueText()));
        QCOMPARE(ReadSetting(SettingsFilePath(), "yuyin", "A", QString()), QStringLiteral("真"));
        const QString longValue(300, u'9');
        QVERIFY(WriteSetting(SettingsFilePath(), "toumingdu", "D", longValue));
        // A 300-character value reads back as 255 characters, so one side of the round trip cuts
        // values at 255.
        QCOMPARE(ReadSetting(SettingsFilePath(), "toumingdu", "D", QString()), QString(255, u'9'));
    }

    // The failure is the teacher's to ignore, but a maintainer who switches the category on
    // sees it; nobody else does.
    void writeWithoutFolderFails_data() {
        QTest::addColumn<bool>("logged");
        QTest::newRow("by default") << false;
        QTest::newRow("talvenor.settings on") << true;
    }
    void writeWithoutFolderFails() {
        QFETCH(bool, logged);
        TempProgramFiles folder; // the data folder does not exist yet
        // With empty rules the settings category is off; the rules are cleared again after the
        // write so that later tests start from the default.
        QLoggingCategory::setFilterRules(logged ? QStringLiteral("talvenor.settings=true")
                                                : QString());
        if (logged) {
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^setting not written.*yuyin")));
        } else {
            // Any warning at all fails the test here, which shows that nothing is printed while
            // the category is off.
            QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        }
        // EnsureDataFolders was never called, so the data folder is missing and the write must
        // return false.
        QVERIFY(!WriteSetting(SettingsFilePath(), "yuyin", "A", SettingTrueText()));
        QLoggingCategory::setFilterRules(QString());
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
