// Speech synthesis to memory with libespeak-ng: no daemon, no sound device needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EspeakSynthesizer {
public:
    // Loads the engine and picks the first voice whose name contains "chinese" (any case) or
    // "中文" and that reads Chinese characters as Mandarin (else the first such voice at all).
    // One synthesizer exists at a time: the library's state (voice, output) is process-wide.
    // The library is started by the first and ended when the process ends.
    EspeakSynthesizer();
    ~EspeakSynthesizer() = default;
    EspeakSynthesizer(const EspeakSynthesizer &) = delete;
    EspeakSynthesizer &operator=(const EspeakSynthesizer &) = delete;

    bool ready() const { return m_sampleRate > 0; }
    int sampleRate() const { return m_sampleRate; }
    const std::string &voice() const { return m_voice; }

    // Selects the voice with exactly this name; false (and the voice unchanged) without one.
    bool selectVoice(const std::string &utf8Name);

    // The phonemes the current voice speaks for the UTF-8 text, in espeak-ng's notation
    // ("(en)" where it switches language), clauses closed with "|".
    std::string phonemes(const std::string &utf8Text) const;

    // 16-bit mono samples of the spoken UTF-8 text; none when the engine is not ready.
    std::vector<std::int16_t> synthesize(const std::string &utf8Text);

private:
    void chooseChineseVoice();

    int m_sampleRate = 0;
    std::string m_voice;
};
