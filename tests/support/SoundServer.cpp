/*
 * Starts pulseaudio with its home, runtime folder and native socket inside a temporary folder,
 * plus a null sink at kSoundRate. start() also points this process at the server. SoundRecorder
 * runs parec on that sink's monitor with the server's environment and collects raw mono s16le
 * bytes, so the server must be started first. The free functions build test sound (samples, raw
 * bytes, WAV files) and measure recordings by cutting them into stretches of sound.
 */
#include "SoundServer.h"

#include <QFile>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <cmath>
#include <csignal>
#include <numbers>
#include <sys/prctl.h>

SoundServer::~SoundServer() {
    kill();
}

QString SoundServer::socket() const {
    return QStringLiteral("unix:") + m_home.filePath(QStringLiteral("native"));
}

QProcessEnvironment SoundServer::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    environment.insert(QStringLiteral("PULSE_SERVER"), socket());
    return environment;
}

bool SoundServer::start() {
    m_server.setProcessEnvironment(environment());
    // Ended with the test, however the test ends: a server left behind would outlive it.
    m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // -n skips the default configuration script and --exit-idle-time=-1 keeps the server from
    // quitting while idle, so it lives until kill().
    m_server.start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                    QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                    QStringLiteral("-L"),
                    QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") +
                        m_home.filePath(QStringLiteral("native")),
                    QStringLiteral("-L"),
                    QStringLiteral("module-null-sink sink_name=talvenor_test rate=") +
                        QString::number(kSoundRate)});
    if (!m_server.waitForStarted()) {
        return false;
    }
    const QString native = m_home.filePath(QStringLiteral("native"));
    // A started process does not yet accept clients, so the wait (up to 10 s) is for its socket
    // file to appear.
    if (!QTest::qWaitFor([&] { return QFile::exists(native); }, 10000)) {
        return false;
    }
    // Qt's audio backend and the web engine connect on first use, to the server this names.
    qputenv("PULSE_SERVER", socket().toUtf8());
    return true;
}

void SoundServer::stall(int milliseconds) {
    const auto pid = static_cast<pid_t>(m_server.processId());
    ::kill(pid, SIGSTOP);
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    ::kill(pid, SIGCONT);
}

void SoundServer::kill() {
    if (m_server.state() != QProcess::NotRunning) {
        // Waits so the server is surely gone when this returns.
        m_server.kill();
        m_server.waitForFinished();
    }
}

SoundRecorder::~SoundRecorder() {
    stop();
}

bool SoundRecorder::start(const SoundServer &server) {
    m_recorder.setProcessEnvironment(server.environment());
    m_recorder.start(QStringLiteral("parec"),
                     {QStringLiteral("--device=talvenor_test.monitor"), QStringLiteral("--raw"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                      QStringLiteral("--rate=%1").arg(kSoundRate),
                      QStringLiteral("--latency-msec=10")});
    if (!m_recorder.waitForStarted()) {
        return false;
    }
    // A busy machine can take far longer than a fixed wait to deliver the first samples.
    if (!QTest::qWaitFor([this] { return m_recorder.bytesAvailable() > 0; }, 20000)) {
        return false;
    }
    // The first delivered bytes become the start of the recording, replacing anything kept from an
    // earlier run.
    m_recorded = m_recorder.readAllStandardOutput();
    return true;
}

const QByteArray &SoundRecorder::recorded() {
    m_recorded += m_recorder.readAllStandardOutput();
    return m_recorded;
}

void SoundRecorder::stop() {
    if (m_recorder.state() != QProcess::NotRunning) {
        // terminate rather than kill, so parec ends its output, which is then read in full.
        m_recorder.terminate();
        m_recorder.waitForFinished();
        m_recorded += m_recorder.readAllStandardOutput();
    }
}

std::vector<std::int16_t> Tone(double frequency, double seconds) {
    // The sample count is truncated: 0.5 s gives 11025 samples.
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * kSoundRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        // An amplitude of 8000 keeps a tone's loud samples well above the quiet threshold of 200
        // used in Stretches.
        samples[i] = static_cast<std::int16_t>(
            8000 * std::sin(2 * std::numbers::pi * frequency * double(i) / kSoundRate));
    }
    return samples;
}

QByteArray RawBytes(const std::vector<std::int16_t> &samples) {
    // Two bytes per sample in the machine's byte order, which is s16le on a little-endian machine.
    return QByteArray(reinterpret_cast<const char *>(samples.data()),
                      qsizetype(samples.size() * 2));
}

QByteArray WavFile(const std::vector<std::int16_t> &samples) {
    const auto le32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    const auto le16 = [](quint16 value) {
        QByteArray bytes(2, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    const QByteArray data = RawBytes(samples);
    // A 44-byte header for PCM, mono, 16 bits, byte rate rate*2 and block align 2. For 100 samples
    // the data is 200 bytes and the RIFF size 236.
    return "RIFF" + le32(quint32(36 + data.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
           le32(kSoundRate) + le32(kSoundRate * 2) + le16(2) + le16(16) + "data" +
           le32(quint32(data.size())) + data;
}

std::vector<Stretch> Stretches(const QByteArray &raw) {
    const auto *samples = reinterpret_cast<const std::int16_t *>(raw.constData());
    // An odd trailing byte is ignored.
    const qsizetype count = raw.size() / 2;
    // 22050*5/1000 gives 110 samples, about 5 ms.
    const qsizetype quietGap = kSoundRate * 5 / 1000;
    std::vector<Stretch> found;
    // The start of -111 makes a loud first sample at index 0 open a stretch.
    qsizetype lastLoud = -quietGap - 1;
    for (qsizetype i = 0; i < count; ++i) {
        // Samples under 200 in magnitude count as quiet, both between stretches and around zero
        // crossings.
        if (std::abs(int(samples[i])) < 200) {
            continue;
        }
        if (i - lastLoud > quietGap) {
            found.push_back({i, i});
        } else if ((samples[i] > 0) != (samples[lastLoud] > 0)) {
            // A sign change against the previous loud sample is a crossing. The first one in a
            // stretch only sets lastCrossing.
            Stretch &stretch = found.back();
            // Half a period of 200 Hz: the lowest tone measured; a longer wait is a dropout.
            if (stretch.lastCrossing >= 0 && i - stretch.lastCrossing <= kSoundRate / 400) {
                // A 441 Hz tone crosses every 25 samples, so frequency() gives (1/2)/(25/22050) =
                // 441.
                ++stretch.steadyCrossings;
                stretch.steadySpan += i - stretch.lastCrossing;
            }
            stretch.lastCrossing = i;
        }
        // A stretch always exists here, because a loud sample either opens one or follows another
        // loud sample within the gap.
        found.back().last = i;
        lastLoud = i;
    }
    return found;
}

std::vector<std::pair<double, double>> SoundShape(const QByteArray &raw) {
    const std::vector<Stretch> found = Stretches(raw);
    std::vector<std::pair<double, double>> shape;
    for (const Stretch &stretch : found) {
        // Times count from the first stretch's start; an empty recording yields no stretches, so
        // front() is never reached.
        shape.emplace_back(double(stretch.first - found.front().first) / kSoundRate,
                           double(stretch.last - found.front().first) / kSoundRate);
    }
    return shape;
}
