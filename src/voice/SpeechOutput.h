// Calling the drawn student up: the dispatcher that picks a sentence and an output by the
// settings and the network, and the three outputs (online speech, the speech page, the
// system voice).
#pragma once

#include <QString>
#include <string>

class CoreServices;
class Services;
struct DeploymentValues;
struct SettingsRecord;

// The voice of one window: it reads the settings it is given at each call and knows which
// online announcement is the newest.
class SpeechOutput {
public:
    SpeechOutput(Services &services, const SettingsRecord &settings)
        : m_services(services), m_settings(settings) {}

    // The announcement for `name`: returns once the output has started, or, for online
    // speech, once the clip has had time to play.
    void Announce(const QString &name);

    // Ends every announcement still running or on its way: a clip downloading is dropped, a
    // clip playing stops, the speech page goes blank, the system voice's sentences are
    // discarded.
    void SilenceAnnouncements();

    // Fetches the sentence as speech from the online endpoint into `folder` + "tts.mp3",
    // plays it and holds the caller for its whole seconds plus one.
    void SpeakOnline(const QString &folder, const QString &sentence);

private:
    Services &m_services;
    const SettingsRecord &m_settings;
    // The newest online announcement; an older one that is still downloading plays nothing.
    unsigned m_latestOnlineCall = 0;
};

// Sentence `number` (1..5) of the call-up table around `name`.
QString AnnouncementSentence(int number, const QString &name);

// The address SpeakOnline fetches for an encoded sentence.
std::string OnlineSpeechAddress(const DeploymentValues &deployment, const std::string &encoded);

// Writes the speech page for the sentence and shows it in the HTML view.
void SpeakByPage(Services &services, const QString &sentence);

// The speech page with its placeholder (CR CR LF line breaks); written as GBK.
QString SpeechPageTemplate(const DeploymentValues &deployment);

// Hands the sentence to the system speech engine; returns at once.
void SpeakBySystemVoice(const CoreServices &services, const QString &sentence);

// The text as UTF-8, every byte written "%XX" with upper-case hexadecimal digits. Every
// voice's address is built with it, so a name reaches each voice whole, characters GBK
// lacks included.
std::string PercentEncodeUtf8(const QString &text);
