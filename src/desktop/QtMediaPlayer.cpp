#include "desktop/QtMediaPlayer.h"

#include "platform/EventWait.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QUrl>
#include <memory>

namespace {

// How long the player may take to read a file's length before it counts as unplayable.
constexpr int kLoadLimitMs = 3000;

} // namespace

struct QtMediaPlayer::Parts {
    QMediaPlayer player;
    QAudioOutput output;
};

QtMediaPlayer::QtMediaPlayer() = default;

QtMediaPlayer::~QtMediaPlayer() = default;

// The media framework is loaded on first use: most runs never play a clip.
QtMediaPlayer::Parts &QtMediaPlayer::parts() {
    if (!m_parts) {
        m_parts = std::make_unique<Parts>();
        m_parts->player.setObjectName(QStringLiteral("媒体播放1"));
        m_parts->player.setAudioOutput(&m_parts->output);
    }
    return *m_parts;
}

void QtMediaPlayer::close() {
    if (!m_parts) {
        return; // nothing was ever opened
    }
    m_parts->player.stop();
    m_parts->player.setSource(QUrl());
}

void QtMediaPlayer::openAndPlay(const QString &path) {
    QMediaPlayer &player = parts().player;
    player.setSource(QUrl::fromLocalFile(path));
    player.play();
}

int QtMediaPlayer::lengthMs() {
    QMediaPlayer &player = parts().player;
    QElapsedTimer waited;
    waited.start();
    // The length is known once the media has loaded; an invalid file never loads.
    while (player.duration() <= 0 && player.mediaStatus() != QMediaPlayer::InvalidMedia &&
           player.mediaStatus() != QMediaPlayer::NoMedia &&
           player.error() == QMediaPlayer::NoError && waited.elapsed() < kLoadLimitMs) {
        if (!PumpEventsFor(20)) {
            break; // the program is ending
        }
    }
    return player.duration() > 0 ? static_cast<int>(player.duration()) : 0;
}
