// Calling the student up: sentence choice, the online clip, the speech page and the system
// voice, against a local HTTP server and fakes for the player, the view and the engine.
#include "FakeServices.h"
#include "LocalHttpServer.h"
#include "MissingTool.h"
#include "SmallFileSystem.h"
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "core/Settings.h"
#include "desktop/QtMediaPlayer.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "voice/SpeechOutput.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace std::string_literals;

class TestSpeechOutput : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFiles> m_folder;
    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<FakeServices> m_fakes;
    FakeDialogs *m_dialogs = nullptr;
    FakeRandom *m_random = nullptr;
    FakeConnectivity *m_connectivity = nullptr;
    FakeMediaPlayer *m_player = nullptr;
    FakeHtmlView *m_view = nullptr;
    FakeVoice *m_voice = nullptr;
    Services *m_services = nullptr;
    // The settings the voice reads, as the main window holds them, and the voice itself.
    SettingsRecord m_settings;
    std::unique_ptr<SpeechOutput> m_speech;

    // Fakes whose speech host is the local server; `player` replaces the fake player.
    void makeServices(std::unique_ptr<MediaPlayer> player = nullptr) {
        DeploymentValues deployment = TestDeployment();
        deployment.speechHost = m_server->hostAndPort().toStdString();
        m_fakes = std::make_unique<FakeServices>(deployment, std::move(player));
        m_dialogs = m_fakes->dialogs;
        m_random = m_fakes->random;
        m_connectivity = m_fakes->connectivity;
        m_player = m_fakes->mediaPlayer;
        m_view = m_fakes->htmlView;
        m_voice = m_fakes->voice;
        m_services = m_fakes->services.get();
        m_speech = std::make_unique<SpeechOutput>(*m_services, m_settings);
    }

    QString clipPath() const { return DataFolder() + QStringLiteral("/tts.mp3"); }

private slots:
    void init() {
        m_folder = std::make_unique<TempProgramFiles>();
        QVERIFY(EnsureDataFolders());
        m_settings = SettingsRecord{};
        m_server = std::make_unique<LocalHttpServer>();
        makeServices();
    }
    void cleanup() {
        m_speech.reset();
        m_fakes.reset();
        m_server.reset();
        m_folder.reset();
    }

    void percentEncoding_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("one letter") << QByteArray("A") << QByteArray("%41");
        QTest::newRow("a Chinese character") << QByteArray("请") << QByteArray("%E8%AF%B7");
        QTest::newRow("a tab keeps its leading zero") << QByteArray("\t") << QByteArray("%09");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void percentEncoding() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(PercentEncodeUtf8(QString::fromUtf8(text)), encoded.toStdString());
    }

    void sentences_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("sentence");
        QTest::newRow("1") << 1 << QByteArray("请张三同学回答问题");
        QTest::newRow("2") << 2 << QByteArray("请张三同志回答问题");
        QTest::newRow("3") << 3 << QByteArray("叫你呢，张三");
        QTest::newRow("4") << 4 << QByteArray("叫的就是你，张三");
        QTest::newRow("5") << 5 << QByteArray("张三在吗？有个失传已久的问题要你回答");
    }
    void sentences() {
        QFETCH(int, number);
        QFETCH(QByteArray, sentence);
        QCOMPARE(AnnouncementSentence(number, QStringLiteral("张三")), QString::fromUtf8(sentence));
    }

    void nineWayRule_data() {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("sentence");
        const int expected[] = {1, 2, 3, 4, 5, 1, 2, 3, 4};
        for (int r = 1; r <= 9; ++r) {
            QTest::newRow(qPrintable(QStringLiteral("r = %1").arg(r))) << r << expected[r - 1];
        }
    }
    // Online, the system voice and the online clip both pick their sentence this way.
    void nineWayRule() {
        QFETCH(int, r);
        QFETCH(int, sentence);
        m_connectivity->online = true;
        m_settings.VoiceEnabled = true;
        m_settings.VoiceMode = 2;
        m_random->push(r);
        m_speech->Announce(QStringLiteral("张三"));
        QCOMPARE(m_random->ranges().back().high, 9);
        QCOMPARE(m_voice->spoken,
                 std::vector<QString>{AnnouncementSentence(sentence, QStringLiteral("张三"))});

        m_settings.VoiceMode = 0;
        m_server->setReply(404, "");
        m_random->push(r);
        m_speech->Announce(QStringLiteral("张三"));
        QCOMPARE(m_random->ranges().back().high, 9);
        const std::string expected =
            PercentEncodeUtf8(AnnouncementSentence(sentence, QStringLiteral("张三")));
        QCOMPARE(m_server->targets().size(), 1);
        QVERIFY2(m_server->targets()[0].contains("text=" + QByteArray::fromStdString(expected) +
                                                 "&spd=5"),
                 m_server->targets()[0].constData());
    }

    // Every mode online and offline: which output speaks, if any.
    void dispatch_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("output"); // "online", "page", "voice" or "" for silence
        for (const bool online : {true, false}) {
            for (const bool enabled : {true, false}) {
                for (const int mode : {0, 1, 2, 3}) {
                    QString output;
                    if (online && enabled) {
                        output = QStringList{QStringLiteral("online"), QStringLiteral("page"),
                                             QStringLiteral("voice"), QString()}[mode];
                    } else if (!online && mode == 2) {
                        output = QStringLiteral("voice");
                    }
                    QTest::newRow(qPrintable(QStringLiteral("%1, voice %2, mode %3")
                                                 .arg(QLatin1String(online ? "online" : "offline"))
                                                 .arg(QLatin1String(enabled ? "on" : "off"))
                                                 .arg(mode)))
                        << online << enabled << mode << output;
                }
            }
        }
    }
    void dispatch() {
        QFETCH(bool, online);
        QFETCH(bool, enabled);
        QFETCH(int, mode);
        QFETCH(QString, output);
        m_connectivity->online = online;
        m_settings.VoiceEnabled = enabled;
        m_settings.VoiceMode = mode;
        m_server->setReply(200, "ID3");
        if (mode == 2 || output == QLatin1String("online")) {
            m_random->push(1); // which sentence
        }
        m_speech->Announce(QStringLiteral("A"));
        QCOMPARE(m_connectivity->queries, 1);
        QCOMPARE(m_server->targets().size(), qsizetype(output == QLatin1String("online")));
        QCOMPARE(m_view->addresses.size(), size_t(output == QLatin1String("page")));
        QCOMPARE(m_voice->spoken.size(), size_t(output == QLatin1String("voice")));
        if (!online && mode == 2) {
            QCOMPARE(m_random->ranges().back().high, 5); // the five-way rule
        }
        QVERIFY(m_dialogs->shown().empty());
    }

    void onlineClipIsFetchedWrittenAndHeld() {
        const QByteArray clip("ID3\x04\0\0fake clip bytes\xFF\xFB", 24);
        m_server->setReply(200, clip);
        m_player->length = 2900;
        QElapsedTimer held;
        held.start();
        m_speech->SpeakOnline(DataFolder(), QStringLiteral("请A同学回答问题"));
        // 2 whole seconds of clip, plus one; not the clip's 2.9 s rounded up
        QVERIFY2(held.elapsed() >= 3000 && held.elapsed() < 3900,
                 qPrintable(QString::number(held.elapsed())));
        QCOMPARE(m_server->targets(),
                 QList<QByteArray>{"/gettts?lan=zh&text=%E8%AF%B7%41%E5%90%8C%E5%AD%A6%E5%9B%9E"
                                   "%E7%AD%94%E9%97%AE%E9%A2%98&spd=5&source=web"});
        QCOMPARE(platform::ReadWholeFile(clipPath()).value_or("missing"), clip.toStdString());
        QCOMPARE(m_player->calls,
                 (std::vector<std::string>{"close", "play " + clipPath().toStdString(), "length"}));
    }

    // The speech folder is made when it is missing, and the clip lands in it.
    void theFolderIsCreatedWhenMissing() {
        m_server->setReply(200, "ID3 clip");
        const QString folder = DataFolder() + QStringLiteral("/new/speech");
        QVERIFY(!platform::PathExists(folder));
        m_speech->SpeakOnline(folder, QStringLiteral("A"));
        QCOMPARE(platform::ReadWholeFile(folder + QStringLiteral("/tts.mp3")).value_or("missing"),
                 "ID3 clip"s);
        QCOMPARE(m_player->calls[1], "play " + (folder + QStringLiteral("/tts.mp3")).toStdString());
    }

    // Only a clip that came whole is written and played: an error page, a clip cut short
    // of its length or no answer at all holds one second, silently.
    void aFailedFetchHoldsOneSecondAndSaysNothing_data() {
        QTest::addColumn<QByteArray>("reply"); // the raw reply; empty: nobody listens
        QTest::newRow("an error page")
            << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 21\r\n\r\n"
                          "<html>not here</html>");
        QTest::newRow("a clip cut short")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: "
                          "100000\r\n\r\nID3 twenty bytes....");
        QTest::newRow("no server") << QByteArray();
    }
    void aFailedFetchHoldsOneSecondAndSaysNothing() {
        QFETCH(QByteArray, reply);
        if (reply.isEmpty()) {
            m_server.reset(); // nobody listens on that port any more
        } else {
            m_server->setRawReply(reply);
        }
        m_player->length = 5000;
        QElapsedTimer held;
        held.start();
        m_speech->SpeakOnline(DataFolder(), QStringLiteral("A"));
        QVERIFY(held.elapsed() >= 1000);
        QVERIFY(held.elapsed() < 4000);
        QCOMPARE(platform::ReadWholeFile(clipPath()).value_or("missing"), "missing"s);
        QCOMPARE(m_player->calls, std::vector<std::string>{"close"});
        QVERIFY(m_dialogs->shown().empty());
    }

    // "再点一次" finishes a new draw while the earlier clip still downloads: the newer clip
    // is played, and the earlier one, arriving last, neither replaces it nor plays after it.
    void theNewestStudentIsTheOneHeard() {
        m_server->setReply(200, "ID3 clip of A");
        m_server->setDelay(1500);
        QTimer::singleShot(300, this, [this] {
            m_server->setDelay(0);
            m_server->setReply(200, "ID3 clip of B");
            m_speech->SpeakOnline(DataFolder(), QStringLiteral("B"));
        });
        m_speech->SpeakOnline(DataFolder(), QStringLiteral("A"));
        QCOMPARE(m_server->targets().size(), 2);
        QCOMPARE(platform::ReadWholeFile(clipPath()).value_or("missing"), "ID3 clip of B"s);
        QCOMPARE(m_player->calls,
                 (std::vector<std::string>{"close", "close", "play " + clipPath().toStdString(),
                                           "length"}));
    }

    // On a full disk the old clip stays, and it is not played: it holds the previous
    // student's name. The speech page likewise is not shown with its old sentence.
    void anOldClipOrPageThatCannotBeReplacedIsNotPlayed() {
        SmallFileSystem disk(DataFolder(), 64);
        if (!disk.mounted()) {
            TALVENOR_MISSING_TOOL("cannot mount a small file system here");
        }
        const QString page = DataFolder() + QStringLiteral("/woxl.htm");
        QVERIFY(platform::WriteWholeFile(clipPath(), "ID3 old clip"));
        QVERIFY(platform::WriteWholeFile(page, "<IFRAME old page>"));
        QVERIFY(disk.fill());
        m_server->setReply(200, QByteArray(20000, 'c'));
        m_player->length = 5000;
        QElapsedTimer held;
        held.start();
        m_speech->SpeakOnline(DataFolder(), QStringLiteral("请A同学回答问题"));
        QVERIFY(held.elapsed() >= 1000 && held.elapsed() < 5000);
        QCOMPARE(m_player->calls, std::vector<std::string>{"close"});
        QCOMPARE(platform::ReadWholeFile(clipPath()).value_or("missing"), "ID3 old clip"s);

        SpeakByPage(*m_services, QStringLiteral("请A同学回答问题"));
        QVERIFY(m_view->addresses.empty());
        QCOMPARE(platform::ReadWholeFile(page).value_or("missing"), "<IFRAME old page>"s);
    }

    // The real player with a clip we made: 2.9 s, so the caller is held at least 3 s (a
    // length that could not be read would hold it 1 s); loading may add up to 3 s.
    void theRealPlayerReadsTheClipLength() {
        QFile chime(QStringLiteral(TALVENOR_TEST_DATA "/chime-2900ms.mp3"));
        QVERIFY(chime.open(QIODevice::ReadOnly));
        m_server->setReply(200, chime.readAll());
        makeServices(std::make_unique<QtMediaPlayer>());
        QElapsedTimer held;
        held.start();
        m_speech->SpeakOnline(DataFolder(), QStringLiteral("A"));
        const qint64 elapsed = held.elapsed();
        QVERIFY2(elapsed >= 3000 && elapsed < 4000 + 3000, qPrintable(QString::number(elapsed)));
    }

    void speechPageIsWrittenByteForByte() {
        m_connectivity->online = true;
        m_settings.VoiceEnabled = true;
        m_settings.VoiceMode = 1;
        m_speech->Announce(QStringLiteral("A"));
        const std::string expected =
            "<IFRAME id=audio_iframe hspace=-10 vspace=-15 \r\r\n"
            "src=\"http://widget.test/sockets/tts.asp?\r\r\n"
            "dir=zh&amp;speed=0&amp;B=1&amp;ID=123456&amp;chr=MiaHead&amp;vc=VW%\r\r\n"
            "20Lily&amp;text=%E8%AF%B7%41%E5%90%8C%E5%AD%A6%E5%9B%9E%E7%AD%94%E9%97%AE%E9%A2%98"
            "\" frameBorder=0 \r\r\n"
            "width=235 scrolling=no height=200 target=\"_middle\"></IFRAME>";
        const QString page = DataFolder() + QStringLiteral("/woxl.htm");
        QCOMPARE(platform::ReadWholeFile(page).value_or("missing"), expected);
        QCOMPARE(m_view->addresses.size(), size_t(1));
        QCOMPARE(QUrl::fromEncoded(QByteArray::fromStdString(m_view->addresses[0])).toLocalFile(),
                 page);
    }

    void thePageKeepsCharactersOutsideGb2312() {
        SpeakByPage(*m_services, QStringLiteral("喆"));
        const std::string page =
            platform::ReadWholeFile(DataFolder() + QStringLiteral("/woxl.htm")).value_or("");
        QVERIFY(page.find("text=%E5%96%86\"") != std::string::npos);
    }

    void systemVoiceQueuesInOrder() {
        m_settings.VoiceMode = 2;
        m_random->push(1);
        m_random->push(3);
        m_speech->Announce(QStringLiteral("张三"));
        m_speech->Announce(QStringLiteral("李四"));
        QCOMPARE(m_voice->spoken,
                 (std::vector<QString>{AnnouncementSentence(1, QStringLiteral("张三")),
                                       AnnouncementSentence(3, QStringLiteral("李四"))}));
        QCOMPARE(m_voice->selected,
                 (std::vector<QString>{QStringLiteral("Microsoft Simplified Chinese"),
                                       QStringLiteral("Microsoft Simplified Chinese")}));
    }

    // A name reaches each voice as written: mode 0's address and mode 1's page carry its
    // UTF-8 bytes, mode 2's engine gets the program's text of it whole. Characters GBK lacks
    // (𠮷 and 䶮 are in GB18030 only) and markup stay what they are.
    void aNameReachesEveryVoiceWhole_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        const QList<std::pair<const char *, QString>> names{
            {"outside GBK", QStringLiteral("𠮷田美")},
            {"a rare character", QStringLiteral("䶮")},
            {"Latin letters among them", QStringLiteral("Tom𠮷䶮")},
            {"a tab, quotes and markup", QStringLiteral("<b>\"王\"\t五</b>&amp;")},
        };
        for (const int mode : {0, 1, 2}) {
            for (const auto &[row, name] : names) {
                QTest::newRow(
                    qPrintable(QStringLiteral("mode %1, %2").arg(mode).arg(QLatin1String(row))))
                    << mode << name;
            }
        }
    }
    void aNameReachesEveryVoiceWhole() {
        QFETCH(int, mode);
        QFETCH(QString, name);
        m_connectivity->online = true;
        m_settings.VoiceEnabled = true;
        m_settings.VoiceMode = mode;
        m_random->push(1); // sentence 1 in every mode
        m_server->setReply(200, "ID3");
        const QString sentence = QStringLiteral("请") + name + QStringLiteral("同学回答问题");
        QByteArray encoded;
        for (const char byte : sentence.toUtf8()) {
            encoded += '%' + QByteArray::number(static_cast<unsigned char>(byte), 16)
                                 .rightJustified(2, '0')
                                 .toUpper();
        }
        m_speech->Announce(name);
        switch (mode) {
        case 0:
            QCOMPARE(m_server->targets(),
                     QList<QByteArray>{"/gettts?lan=zh&text=" + encoded + "&spd=5&source=web"});
            break;
        case 1: {
            const std::string page =
                platform::ReadWholeFile(DataFolder() + QStringLiteral("/woxl.htm")).value_or("");
            QVERIFY2(page.find("text=" + encoded.toStdString() + "\"") != std::string::npos,
                     page.c_str());
            break;
        }
        default:
            QCOMPARE(m_voice->spoken.size(), size_t(1));
            QCOMPARE(m_voice->spoken[0], sentence);
        }
    }

    // Silenced, every output lets go of the earlier student: the player closes, the page
    // goes blank, the engine drops its sentences, and a clip still downloading is not played.
    void silencingEndsEveryOutput() {
        m_server->setReply(200, "ID3 clip of A");
        m_server->setDelay(800);
        QTimer::singleShot(200, this, [this] { m_speech->SilenceAnnouncements(); });
        m_speech->SpeakOnline(DataFolder(), QStringLiteral("A"));
        QCOMPARE(m_server->targets().size(), 1);
        QCOMPARE(m_player->calls, (std::vector<std::string>{"close", "close"}));
        QCOMPARE(m_view->addresses, std::vector<std::string>{"blank"});
        QCOMPARE(m_voice->stops, 1);
    }

    void noEngineMeansSilence() {
        const CoreServices withoutEngine(CoreServices::Parts{});
        SpeakBySystemVoice(withoutEngine, QStringLiteral("请张三同学回答问题")); // must not crash
    }
};

QTEST_MAIN(TestSpeechOutput)
#include "tst_speechoutput.moc"
