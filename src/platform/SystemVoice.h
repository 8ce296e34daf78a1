// The system speech engine (the program's SpeechEngine): speaks texts with a named voice,
// queueing them in order.
#pragma once

#include <QString>

class SystemVoice {
public:
    virtual ~SystemVoice() = default;

    // Selects the installed voice with exactly this name; keeps the current voice when
    // there is none.
    virtual void selectVoice(const QString &name) = 0;

    // Speaks a text and returns at once; texts still being spoken come first.
    virtual void speakAsync(const QString &text) = 0;

    // Stops the text being spoken at once and drops those waiting.
    virtual void stop() = 0;
};
