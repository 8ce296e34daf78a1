// The system voice's player heard through a real sound server: a PulseAudio server with a
// null sink, started by the test, whose monitor is recorded while clips play. Skipped
// where no such server can start.
#include "desktop/DesktopVoice.h"
#include "desktop/EspeakSynthesizer.h"
#include "desktop/PcmPlayer.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr int kRate = 22050;

std::vector<std::int16_t> Tone(double frequency, double seconds) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(
            8000 * std::sin(2 * std::numbers::pi * frequency * i / kRate));
    }
    return samples;
}

// A stretch of sound in the recording: where it starts and ends, and its zero crossings.
struct Stretch {
    qsizetype first = 0;
    qsizetype last = 0;
    int crossings = 0;
    double seconds() const { return double(last - first + 1) / kRate; }
    double frequency() const { return crossings / 2.0 / seconds(); }
};

// Stretches of sound, split where the signal stays quiet longer than a few milliseconds
// (far longer than the quiet around a tone's zero crossings).
std::vector<Stretch> Stretches(const QByteArray &raw) {
    const auto *samples = reinterpret_cast<const std::int16_t *>(raw.constData());
    const qsizetype count = raw.size() / 2;
    const qsizetype quietGap = kRate * 5 / 1000;
    std::vector<Stretch> found;
    qsizetype lastLoud = -quietGap - 1;
    for (qsizetype i = 0; i < count; ++i) {
        if (std::abs(int(samples[i])) < 200) {
            continue;
        }
        if (i - lastLoud > quietGap) {
            found.push_back({i, i, 0});
        } else if ((samples[i] > 0) != (samples[lastLoud] > 0)) {
            ++found.back().crossings;
        }
        found.back().last = i;
        lastLoud = i;
    }
    return found;
}

// The samples as the raw bytes a recording gives.
QByteArray RawBytes(const std::vector<std::int16_t> &samples) {
    return QByteArray(reinterpret_cast<const char *>(samples.data()),
                      qsizetype(samples.size() * 2));
}

// The stretches of sound as seconds from the first sound: where each begins and ends. A
// sentence's pauses make it its own, as a fingerprint.
std::vector<std::pair<double, double>> SoundShape(const QByteArray &raw) {
    const std::vector<Stretch> found = Stretches(raw);
    std::vector<std::pair<double, double>> shape;
    for (const Stretch &stretch : found) {
        shape.emplace_back(double(stretch.first - found.front().first) / kRate,
                           double(stretch.last - found.front().first) / kRate);
    }
    return shape;
}

// The sentence both spoken tests use, in UTF-8.
constexpr const char *kSentence = "叫你呢，张三";

} // namespace

class TestSoundServer : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    QProcess m_server;

    QProcessEnvironment serverEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        environment.insert(QStringLiteral("PULSE_SERVER"), socket());
        return environment;
    }
    QString socket() const {
        return QStringLiteral("unix:") + m_home.filePath(QStringLiteral("native"));
    }

    // Starts recording what the sound server plays.
    void startRecorder(QProcess &recorder) {
        recorder.setProcessEnvironment(serverEnvironment());
        recorder.start(QStringLiteral("parec"),
                       {QStringLiteral("--device=talvenor_test.monitor"), QStringLiteral("--raw"),
                        QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                        QStringLiteral("--rate=%1").arg(kRate),
                        QStringLiteral("--latency-msec=10")});
        QVERIFY(recorder.waitForStarted());
        // The recording runs before the first sample is played: the monitor's first (silent)
        // samples have come. A busy machine can take far longer than a fixed wait for that.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.bytesAvailable() > 0, 20000);
    }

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
        QProcess recorder;
        startRecorder(recorder);
        if (QTest::currentTestFailed()) {
            return;
        }
        PcmPlayer player(kRate);
        for (const auto &clip : clips) {
            player.enqueue(clip);
        }
        QTRY_COMPARE_WITH_TIMEOUT(player.pending(), size_t(0), 20000);
        QTest::qWait(500); // anything played after "done" would be recorded too
        recorder.terminate();
        QVERIFY(recorder.waitForFinished());
        recorded = recorder.readAllStandardOutput();
    }

private slots:
    void initTestCase() {
        m_server.setProcessEnvironment(serverEnvironment());
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                        QStringLiteral("-L"),
                        QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") +
                            m_home.filePath(QStringLiteral("native")),
                        QStringLiteral("-L"),
                        QStringLiteral("module-null-sink sink_name=talvenor_test rate=") +
                            QString::number(kRate)});
        if (!m_server.waitForStarted()) {
            QSKIP("no PulseAudio server here");
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_home.filePath(QStringLiteral("native"))), 10000);
        // Qt's audio backend connects on first use, to the server this names.
        qputenv("PULSE_SERVER", socket().toUtf8());
    }
    void cleanupTestCase() {
        m_server.kill();
        m_server.waitForFinished();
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
        QCOMPARE(synthesizer.sampleRate(), kRate);
        const std::vector<std::int16_t> spoken = synthesizer.synthesize(kSentence);
        QByteArray recorded;
        record({spoken}, recorded);
        compareShapes(SoundShape(RawBytes(spoken)), SoundShape(recorded), 0.005);
    }

    // The system voice as the program has it: a sentence handed over in GBK is spoken and
    // heard to its end.
    void theSystemVoiceIsHeard() {
        std::vector<std::pair<double, double>> made;
        {
            EspeakSynthesizer synthesizer; // one at a time: the engine's state is process-wide
            made = SoundShape(RawBytes(synthesizer.synthesize(kSentence)));
        }
        QProcess recorder;
        startRecorder(recorder);
        if (QTest::currentTestFailed()) {
            return;
        }
        const std::unique_ptr<SystemVoice> voice = CreateSystemVoice();
        voice->selectVoice(platform::Gbk("Microsoft Simplified Chinese")); // not here: kept
        voice->speakAsync(platform::Gbk(kSentence));
        QByteArray recorded;
        // Until the sentence has been heard and a second of quiet has followed it.
        const auto heardWhole = [&] {
            recorded += recorder.readAllStandardOutput();
            const std::vector<Stretch> heard = Stretches(recorded);
            return !heard.empty() && recorded.size() / 2 - heard.back().last > kRate;
        };
        QTRY_VERIFY_WITH_TIMEOUT(heardWhole(), 30000);
        recorder.terminate();
        recorder.waitForFinished();
        // Synthesised a second time the sentence comes out a few milliseconds different; read
        // wrongly (GBK taken as UTF-8) it has twice as many stretches.
        compareShapes(made, SoundShape(recorded), 0.02);
    }

    // Last, as it ends the server: a server that goes away mid-sentence costs the sentence
    // and nothing else; the clips queued behind it are dropped too, not stuck.
    void aServerThatDiesCostsTheSentenceOnly() {
        PcmPlayer player(kRate);
        player.enqueue(Tone(440, 2.0));
        player.enqueue(Tone(880, 2.0));
        QTest::qWait(500);
        m_server.kill();
        QVERIFY(m_server.waitForFinished());
        QTRY_COMPARE_WITH_TIMEOUT(player.pending(), size_t(0), 10000);
        player.enqueue(Tone(440, 0.5)); // and a later one is simply not heard
        QTRY_COMPARE_WITH_TIMEOUT(player.pending(), size_t(0), 10000);
    }
};

QTEST_GUILESS_MAIN(TestSoundServer)
#include "tst_soundserver.moc"
