// A private PulseAudio server with a null sink, started by a test, and what it plays: the
// sink's monitor recorded as 16-bit mono samples. Skipped where no such server can start.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdint>
#include <utility>
#include <vector>

inline constexpr int kSoundRate = 22050;

class SoundServer {
public:
    SoundServer() = default;
    ~SoundServer();
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    // Starts the server and points this process's sound output (and the web engine's) at
    // it; false when it cannot start here.
    bool start();
    // Ends the server at once, as a sound server that goes away.
    void kill();
    // Holds the server still for a moment, as a machine too busy to run it does.
    void stall(int milliseconds);

    // The environment a program needs to play to (or record from) this server.
    QProcessEnvironment environment() const;

private:
    QString socket() const;

    QTemporaryDir m_home;
    QProcess m_server;
};

// Records what the server plays from the moment start() returns.
class SoundRecorder {
public:
    ~SoundRecorder();

    // Starts recording; returns once the recording really runs (its first, silent, samples
    // have come). False when the recorder could not start.
    bool start(const SoundServer &server);
    // Everything recorded so far (appended to what was taken before).
    const QByteArray &recorded();
    void stop();

private:
    QProcess m_recorder;
    QByteArray m_recorded;
};

// A sine tone at `frequency` Hz, at kSoundRate.
std::vector<std::int16_t> Tone(double frequency, double seconds);
// The samples as the raw bytes a recording gives.
QByteArray RawBytes(const std::vector<std::int16_t> &samples);
// A mono 16-bit WAV file of the samples.
QByteArray WavFile(const std::vector<std::int16_t> &samples);

// A stretch of sound in a recording: where it starts and ends, and its zero crossings.
struct Stretch {
    qsizetype first = 0;
    qsizetype last = 0;
    // Crossings that follow the one before within a short half period, and the samples
    // between them: a tone's pitch, untouched by the player's dropouts of a millisecond or
    // two inside the stretch (which would count as time without crossings).
    int steadyCrossings = 0;
    qsizetype steadySpan = 0;
    qsizetype lastCrossing = -1;
    double seconds() const { return double(last - first + 1) / kSoundRate; }
    double frequency() const {
        return steadySpan > 0 ? steadyCrossings / 2.0 / (double(steadySpan) / kSoundRate) : 0.0;
    }
    double startSeconds() const { return double(first) / kSoundRate; }
};

// Stretches of sound, split where the signal stays quiet longer than a few milliseconds
// (far longer than the quiet around a tone's zero crossings).
std::vector<Stretch> Stretches(const QByteArray &raw);

// The stretches of sound as seconds from the first sound: where each begins and ends. A
// sentence's pauses make it its own, as a fingerprint.
std::vector<std::pair<double, double>> SoundShape(const QByteArray &raw);
