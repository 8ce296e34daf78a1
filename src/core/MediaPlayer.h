// The media player control 媒体播放1: plays one sound file and tells its length.
#pragma once

#include <QString>

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // Releases the open file, so it can be replaced.
    virtual void close() = 0;

    // Opens the file and starts playing it from the beginning.
    virtual void openAndPlay(const QString &path) = 0;

    // The open file's length in milliseconds; 0 when it cannot be played.
    virtual int lengthMs() = 0;
};
