/*
 * Speaks GBK text through an espeak synthesizer: each text is turned into UTF-8, synthesized, and
 * the result is queued on a PCM player.
 */
#include "platform/SystemVoice.h"

#include "platform/EspeakSynthesizer.h"
#include "platform/PcmPlayer.h"
#include "platform/TextCodec.h"

namespace {

class EspeakVoice final : public SystemVoice {
public:
    // m_synthesizer is declared before m_player, so it already exists when its sample rate sets up
    // the player.
    EspeakVoice() : m_player(m_synthesizer.sampleRate()) {}

    void selectVoice(const std::string &name) override {
        m_synthesizer.selectVoice(platform::Utf8FromGbk(name));
    }

    void speakAsync(const std::string &text) override {
        m_player.enqueue(m_synthesizer.synthesize(platform::Utf8FromGbk(text)));
    }

private:
    EspeakSynthesizer m_synthesizer;
    PcmPlayer m_player;
};

} // namespace

std::unique_ptr<SystemVoice> CreateSystemVoice() {
    return std::make_unique<EspeakVoice>();
}
