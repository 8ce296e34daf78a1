/*
 * Wraps espeak-ng in synchronous mode. The constructor starts the engine and picks the first voice
 * whose name marks it as Chinese. synthesize turns UTF-8 text into 16-bit samples, which the
 * callback collects into the vector the call returns.
 */
#include "platform/EspeakSynthesizer.h"

#include <QString>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

namespace {

// CollectSamples reaches the caller's vector only through this pointer, which is set for the
// length of one synthesize call. Because it is a single global, only one synthesis can collect at
// a time.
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

} // namespace

EspeakSynthesizer::EspeakSynthesizer() {
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak_ng_Initialize(&context) != ENS_OK) {
        espeak_ng_ClearErrorContext(&context);
        return;
    }
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
        espeak_ng_Terminate();
        return;
    }
    m_sampleRate = espeak_ng_GetSampleRate();
    espeak_SetSynthCallback(CollectSamples);
    // Only the first matching voice is tried. If selecting it fails, the engine keeps its default
    // voice and m_voice is left unchanged.
    for (const espeak_VOICE **voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
        if ((*voice)->name && IsChineseVoice((*voice)->name)) {
            if (espeak_SetVoiceByName((*voice)->name) == EE_OK) {
                m_voice = (*voice)->name;
            }
            break;
        }
    }
}

EspeakSynthesizer::~EspeakSynthesizer() {
    if (ready()) {
        espeak_ng_Terminate();
    }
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
    // The length passed includes the terminating NUL. In synchronous mode, every sample has
    // reached CollectSamples once espeak_Synth and espeak_Synchronize return.
    espeak_Synth(utf8Text.c_str(), utf8Text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                 nullptr, nullptr);
    espeak_Synchronize();
    // Cleared so that a callback arriving outside synthesize writes nowhere.
    g_target = nullptr;
    return samples;
}
