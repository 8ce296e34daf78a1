#include "desktop/EspeakSynthesizer.h"

#include "platform/Diagnostics.h"

#include <QString>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

namespace {

std::vector<std::int16_t> *g_target = nullptr;

int CollectSamples(short *samples, int count, espeak_EVENT *) {
    if (g_target && samples && count > 0) {
        g_target->insert(g_target->end(), samples, samples + count);
    }
    return 0; // go on
}

bool IsChineseVoice(const char *name) {
    const QString text = QString::fromUtf8(name);
    return text.contains(QStringLiteral("chinese"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("中文"));
}

// The voice's first language: "languages" is a list of a priority byte and a text.
bool IsMandarinVoice(const espeak_VOICE &voice) {
    if (!voice.languages || !voice.languages[0]) {
        return false;
    }
    const std::string language = voice.languages + 1;
    return language.starts_with("cmn") || language.starts_with("zh-cmn") || language == "zh";
}

// A sentence of characters only: a voice that reads them as Mandarin gives Mandarin
// phonemes throughout, with no switch to another language's phonemes, marked "(en)".
bool ReadsCharactersAsMandarin(const std::string &phonemes) {
    return !phonemes.empty() && phonemes.find('(') == std::string::npos;
}

// The library, started once per process and ended with it: started again after it has been
// ended, espeak-ng waits forever for its first sentence.
class EspeakLibrary {
public:
    EspeakLibrary() {
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        if (const espeak_ng_STATUS status = espeak_ng_Initialize(&context); status != ENS_OK) {
            espeak_ng_ClearErrorContext(&context);
            qCWarning(platform::lcSpeech) << "espeak-ng not started, status" << Qt::hex << status;
            return;
        }
        if (const espeak_ng_STATUS status =
                espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
            status != ENS_OK) {
            espeak_ng_Terminate();
            qCWarning(platform::lcSpeech)
                << "espeak-ng output not started, status" << Qt::hex << status;
            return;
        }
        m_sampleRate = espeak_ng_GetSampleRate();
    }
    ~EspeakLibrary() {
        if (m_sampleRate > 0) {
            espeak_ng_Terminate();
        }
    }
    EspeakLibrary(const EspeakLibrary &) = delete;
    EspeakLibrary &operator=(const EspeakLibrary &) = delete;

    // 0 when the library could not start.
    int sampleRate() const { return m_sampleRate; }

private:
    int m_sampleRate = 0;
};

const EspeakLibrary &Library() {
    static const EspeakLibrary library;
    return library;
}

} // namespace

EspeakSynthesizer::EspeakSynthesizer() : m_sampleRate(Library().sampleRate()) {
    if (!ready()) {
        return;
    }
    espeak_SetSynthCallback(CollectSamples);
    chooseChineseVoice();
}

// The first Mandarin voice that reads Chinese characters as Mandarin; else the first Chinese
// voice. espeak-ng's default Mandarin voice ("latin as English") turns characters into
// pinyin and reads that as English, so a listed voice is tried, not trusted.
void EspeakSynthesizer::chooseChineseVoice() {
    std::string fallback;
    for (const espeak_VOICE **voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
        const char *name = (*voice)->name;
        if (!name || !IsChineseVoice(name) || espeak_SetVoiceByName(name) != EE_OK) {
            continue;
        }
        if (fallback.empty()) {
            fallback = name;
        }
        if (IsMandarinVoice(**voice) && ReadsCharactersAsMandarin(phonemes("请同学回答问题"))) {
            m_voice = name;
            return;
        }
    }
    if (!fallback.empty() && espeak_SetVoiceByName(fallback.c_str()) == EE_OK) {
        m_voice = fallback;
    }
}

std::string EspeakSynthesizer::phonemes(const std::string &utf8Text) const {
    std::string result;
    if (!ready()) {
        return result;
    }
    // One clause at a time, each closed with "|", up to the end of the text.
    const void *next = utf8Text.c_str();
    while (next) {
        const char *clause = espeak_TextToPhonemes(&next, espeakCHARS_UTF8, 0);
        result += clause ? clause : "";
        result += '|';
    }
    return result;
}

bool EspeakSynthesizer::selectVoice(const std::string &utf8Name) {
    if (!ready()) {
        return false;
    }
    for (const espeak_VOICE **voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
        if ((*voice)->name && utf8Name == (*voice)->name) {
            if (espeak_SetVoiceByName((*voice)->name) != EE_OK) {
                return false;
            }
            m_voice = utf8Name;
            return true;
        }
    }
    return false;
}

std::vector<std::int16_t> EspeakSynthesizer::synthesize(const std::string &utf8Text) {
    std::vector<std::int16_t> samples;
    if (!ready() || utf8Text.empty()) {
        return samples;
    }
    g_target = &samples;
    espeak_Synth(utf8Text.c_str(), utf8Text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                 nullptr, nullptr);
    espeak_Synchronize();
    g_target = nullptr;
    return samples;
}
