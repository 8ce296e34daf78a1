// The media player control on Qt Multimedia.
#pragma once

#include "core/MediaPlayer.h"

#include <memory>

// QMediaPlayer playing on the default output; without a device it still plays silently.
class QtMediaPlayer final : public MediaPlayer {
public:
    QtMediaPlayer();
    ~QtMediaPlayer() override;

    void close() override;
    void openAndPlay(const QString &path) override;
    int lengthMs() override;

private:
    struct Parts;
    Parts &parts();

    std::unique_ptr<Parts> m_parts;
};
