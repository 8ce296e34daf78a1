// Plays 16-bit mono sound clips one after another on the default output device. Without a
// device, or when the device fails, clips are dropped: never an error, never a hang.
#pragma once

#include <QObject>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class QAudioSink;
class QBuffer;

class PcmPlayer final : public QObject {
    Q_OBJECT

public:
    explicit PcmPlayer(int sampleRate, QObject *parent = nullptr);
    ~PcmPlayer() override;

    // Queues a clip behind those still playing.
    void enqueue(std::vector<std::int16_t> samples);

    // Stops the clip playing at once and drops those waiting.
    void stop();

    // Clips waiting or playing.
    std::size_t pending() const { return m_queue.size() + (m_playing ? 1 : 0); }

private:
    void playNext();
    void finishCurrent(unsigned clip);

    int m_sampleRate;
    std::deque<std::vector<std::int16_t>> m_queue;
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QBuffer> m_buffer;
    QByteArray m_bytes;
    bool m_playing = false;
    unsigned m_clip = 0; // counts the clips started, so a late signal of an old one is ignored
};
