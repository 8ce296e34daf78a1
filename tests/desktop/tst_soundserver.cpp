// The system voice's player heard through a real sound server: a PulseAudio server with a
// null sink, started by the test, whose monitor is recorded while clips play. Skipped
// where no such server can start.
#include "MissingTool.h"
#include "SoundServer.h"
#include "desktop/DesktopVoice.h"
#include "desktop/EspeakSynthesizer.h"
#include "desktop/PcmPlayer.h"

#include <QTest>
#include <cmath>
#include <utility>

namespace {

// The sentence both spoken tests use, in UTF-8.
constexpr const char *kSentence = "叫你呢，张三";

} // namespace

class TestSoundServer : public QObject {
    Q_OBJECT

    SoundServer m_server;

    // The sound heard has the shape of the one made: the same stretches, each beginning and
    // ending within `tolerance` seconds of where it was made to.
    static void compareShapes(const std::vector<std::pair<double, double>> &made,
                              const std::vector<std::pair<double, double>> &heard,
                              double tolerance) {
        QVERIFY(!made.empty());
        QCOMPARE(heard.size(), made.size());
        for (size_t i = 0; i < made.size(); ++i) {
            QVERIFY2(std::abs(heard[i].first - made[i].first) < tolerance &&
                         std::abs(heard[i].second - made[i].second) < tolerance,
                     qPrintable(QStringLiteral("stretch %1: made %2-%3 s, heard %4-%5 s")
                                    .arg(i)
                                    .arg(made[i].first)
                                    .arg(made[i].second)
                                    .arg(heard[i].first)
                                    .arg(heard[i].second)));
        }
    }

    // What the sound server played while the clips were queued, until the player is done.
    void record(const std::vector<std::vector<std::int16_t>> &clips, QByteArray &recorded) {
        SoundRecorder recorder;
        QVERIFY(recorder.start(m_server));
        PcmPlayer player(kSoundRate);
        for (const auto &clip : clips) {
            player.enqueue(clip);
        }
        QTRY_COMPARE_WITH_TIMEOUT(player.pending(), size_t(0), 20000);
        QTest::qWait(500); // anything played after "done" would be recorded too
        recorder.stop();
        recorded = recorder.recorded();
    }

private slots:
    void initTestCase() {
        if (!m_server.start()) {
            TALVENOR_MISSING_TOOL("no PulseAudio server here");
        }
    }

    // Two queued clips are both heard whole, in order, one after the other.
    void queuedClipsAreHeardWhole() {
        QByteArray recorded;
        record({Tone(440, 1.0), Tone(880, 1.0)}, recorded);
        const std::vector<Stretch> heard = Stretches(recorded);
        QCOMPARE(heard.size(), size_t(2));
        for (size_t i = 0; i < 2; ++i) {
            QVERIFY2(std::abs(heard[i].seconds() - 1.0) < 0.005,
                     qPrintable(
                         QStringLiteral("clip %1 heard for %2 s").arg(i).arg(heard[i].seconds())));
        }
        QVERIFY(std::abs(heard[0].frequency() - 440) < 10); // in order
        QVERIFY(std::abs(heard[1].frequency() - 880) < 10);
    }

    // A spoken sentence is heard as synthesised, from its first sound to its last.
    void aSentenceIsHeardToItsEnd() {
        EspeakSynthesizer synthesizer;
        QCOMPARE(synthesizer.sampleRate(), kSoundRate);
        const std::vector<std::int16_t> spoken = synthesizer.synthesize(kSentence);
        QByteArray recorded;
        record({spoken}, recorded);
        compareShapes(SoundShape(RawBytes(spoken)), SoundShape(recorded), 0.005);
    }

    // The system voice as the program has it: a sentence handed over in the program's text
    // (GB18030) is spoken and heard to its end, also with characters GBK lacks.
    void theSystemVoiceIsHeard_data() {
        QTest::addColumn<QString>("sentence");
        QTest::newRow("a name in GBK") << QString::fromUtf8(kSentence);
        QTest::newRow("a name outside GBK") << QStringLiteral("请𠮷田美同学回答问题");
        QTest::newRow("a rare character and Latin letters") << QStringLiteral("叫的就是你，Tom䶮");
    }
    void theSystemVoiceIsHeard() {
        QFETCH(QString, sentence);
        std::vector<std::pair<double, double>> made;
        {
            EspeakSynthesizer synthesizer; // one at a time: the engine's state is process-wide
            made = SoundShape(RawBytes(synthesizer.synthesize(sentence.toStdString())));
        }
        SoundRecorder recorder;
        QVERIFY(recorder.start(m_server));
        const std::unique_ptr<SystemVoice> voice = CreateSystemVoice();
        voice->selectVoice(QStringLiteral("Microsoft Simplified Chinese")); // not here: kept
        voice->speakAsync(sentence);
        QByteArray recorded;
        // Until as many stretches as were made have been heard and a second of quiet has
        // followed them (a busy machine may hold the stream up for a moment mid-sentence).
        const auto heardWhole = [&] {
            recorded = recorder.recorded();
            const std::vector<Stretch> heard = Stretches(recorded);
            return heard.size() >= made.size() &&
                   recorded.size() / 2 - heard.back().last > kSoundRate;
        };
        (void)QTest::qWaitFor(heardWhole, 30000); // a sentence cut short fails below
        recorder.stop();
        // Synthesised a second time the sentence comes out a few milliseconds different; read
        // wrongly (GBK taken as UTF-8) it has twice as many stretches.
        compareShapes(made, SoundShape(recorded), 0.02);
    }

    // Stopped, the player falls silent at once and drops what was queued; it plays the next
    // clip given to it as usual.
    void aStoppedPlayerFallsSilent() {
        SoundRecorder recorder;
        QVERIFY(recorder.start(m_server));
        PcmPlayer player(kSoundRate);
        player.enqueue(Tone(440, 3.0));
        player.enqueue(Tone(880, 1.0));
        QTRY_VERIFY_WITH_TIMEOUT(!Stretches(recorder.recorded()).empty(), 20000);
        QTest::qWait(500);
        player.stop();
        QCOMPARE(player.pending(), size_t(0));
        QTest::qWait(1500);
        player.enqueue(Tone(660, 0.5));
        QTRY_COMPARE_WITH_TIMEOUT(player.pending(), size_t(0), 20000);
        QTest::qWait(500);
        recorder.stop();
        const std::vector<Stretch> heard = Stretches(recorder.recorded());
        QCOMPARE(heard.size(), size_t(2));
        QVERIFY(std::abs(heard[0].frequency() - 440) < 10);
        // Heard for the half second before the stop, and no more than a tenth after it.
        QVERIFY2(heard[0].seconds() < 0.75,
                 qPrintable(QStringLiteral("heard %1 s").arg(heard[0].seconds())));
        QVERIFY(std::abs(heard[1].frequency() - 660) < 10); // not the dropped 880 Hz clip
    }

    // A server held still mid-sentence (a busy machine) starves the stream for a moment: the
    // clip goes on after it, to its end, and is not cut there.
    void aStarvedStreamPlaysOn() {
        SoundRecorder recorder;
        QVERIFY(recorder.start(m_server));
        PcmPlayer player(kSoundRate);
        player.enqueue(Tone(440, 2.0));
        QTRY_VERIFY_WITH_TIMEOUT(!Stretches(recorder.recorded()).empty(), 20000);
        QTest::qWait(300);
        m_server.stall(700);
        QTRY_COMPARE_WITH_TIMEOUT(player.pending(), size_t(0), 20000);
        QTest::qWait(500);
        recorder.stop();
        double heard = 0;
        for (const Stretch &stretch : Stretches(recorder.recorded())) {
            QVERIFY(std::abs(stretch.frequency() - 440) < 10);
            heard += stretch.seconds();
        }
        QVERIFY2(heard > 1.9, qPrintable(QStringLiteral("heard %1 s of 2 s").arg(heard)));
    }

    // Last, as it ends the server: a server that goes away mid-sentence costs the sentence
    // and nothing else; the clips queued behind it are dropped too, not stuck.
    void aServerThatDiesCostsTheSentenceOnly() {
        PcmPlayer player(kSoundRate);
        player.enqueue(Tone(440, 2.0));
        player.enqueue(Tone(880, 2.0));
        QTest::qWait(500);
        m_server.kill();
        QTRY_COMPARE_WITH_TIMEOUT(player.pending(), size_t(0), 10000);
        player.enqueue(Tone(440, 0.5)); // and a later one is simply not heard
        QTRY_COMPARE_WITH_TIMEOUT(player.pending(), size_t(0), 10000);
    }
};

QTEST_GUILESS_MAIN(TestSoundServer)
#include "tst_soundserver.moc"
