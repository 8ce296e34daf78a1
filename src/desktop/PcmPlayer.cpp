#include "desktop/PcmPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

namespace {

// Each more than what a sound server loses there (PulseAudio here: about 10 ms at the
// start, 0.1 s at the end).
constexpr int kLeadingSilenceMs = 50;
constexpr int kTrailingSilenceMs = 300;
constexpr int kBufferAheadMs = 500;
// How long a sink may stay starved before its clip is given up.
constexpr int kUnderrunPatienceMs = 2000;

} // namespace

PcmPlayer::PcmPlayer(int sampleRate, QObject *parent) : QObject(parent), m_sampleRate(sampleRate) {}

PcmPlayer::~PcmPlayer() {
    if (m_sink) {
        m_sink->stop();
    }
}

void PcmPlayer::enqueue(std::vector<std::int16_t> samples) {
    if (samples.empty()) {
        return;
    }
    m_queue.push_back(std::move(samples));
    if (!m_playing) {
        playNext();
    }
}

void PcmPlayer::playNext() {
    while (!m_queue.empty()) {
        std::vector<std::int16_t> clip = std::move(m_queue.front());
        m_queue.pop_front();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            continue; // nowhere to play: silence
        }
        QAudioFormat format;
        format.setSampleRate(m_sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            continue;
        }
        // Silence around the clip: the sound server drops the first few milliseconds of a new
        // stream, and the sink turns idle once its data is handed over, with the last part
        // still unplayed, so stopping then cuts it. The silence is what gets lost instead.
        const auto silence = [this](int milliseconds) {
            return QByteArray(
                m_sampleRate * milliseconds / 1000 * static_cast<int>(sizeof(std::int16_t)), '\0');
        };
        m_bytes = silence(kLeadingSilenceMs) +
                  QByteArray(reinterpret_cast<const char *>(clip.data()),
                             static_cast<qsizetype>(clip.size() * sizeof(std::int16_t))) +
                  silence(kTrailingSilenceMs);
        m_buffer = std::make_unique<QBuffer>(&m_bytes);
        m_buffer->open(QIODevice::ReadOnly);
        m_sink = std::make_unique<QAudioSink>(device, format);
        // Half a second handed to the sound server ahead: a busy machine that holds the
        // window's thread for a moment does not starve the stream mid-sentence.
        m_sink->setBufferSize(m_sampleRate * static_cast<int>(sizeof(std::int16_t)) *
                              kBufferAheadMs / 1000);
        const unsigned clipNumber = ++m_clip;
        connect(
            m_sink.get(), &QAudioSink::stateChanged, this, [this, clipNumber](QAudio::State state) {
                if (state == QAudio::StoppedState ||
                    (state == QAudio::IdleState && m_buffer->atEnd())) {
                    // Leave the sink's own signal handler before replacing the sink.
                    QTimer::singleShot(0, this, [this, clipNumber] { finishCurrent(clipNumber); });
                } else if (state == QAudio::IdleState) {
                    // Idle with the clip unread is an underrun (a busy machine starved
                    // the stream): it plays on as soon as it is fed, and stopping here
                    // cut sentences mid-name. A sink that stays idle is given up.
                    QTimer::singleShot(kUnderrunPatienceMs, this, [this, clipNumber] {
                        if (m_sink && m_sink->state() == QAudio::IdleState) {
                            finishCurrent(clipNumber);
                        }
                    });
                }
            });
        m_playing = true;
        m_sink->start(m_buffer.get());
        if (m_sink->error() != QAudio::NoError) {
            m_sink.reset();
            m_playing = false;
            continue;
        }
        return;
    }
}

void PcmPlayer::stop() {
    m_queue.clear();
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
    }
    m_playing = false;
}

void PcmPlayer::finishCurrent(unsigned clip) {
    if (!m_playing || clip != m_clip) {
        return;
    }
    m_playing = false;
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
    }
    playNext();
}
