#include "desktop/DesktopVoice.h"

#include "desktop/EspeakSynthesizer.h"
#include "desktop/PcmPlayer.h"

namespace {

// The engine's data and the audio output are loaded on the first sentence, so a program
// that never speaks does not pay for them at start-up.
class EspeakVoice final : public SystemVoice {
public:
    void selectVoice(const QString &name) override {
        ready().synthesizer.selectVoice(name.toStdString());
    }

    void speakAsync(const QString &text) override {
        Engine &engine = ready();
        engine.player.enqueue(engine.synthesizer.synthesize(text.toStdString()));
    }

    void stop() override {
        if (m_engine) {
            m_engine->player.stop();
        }
    }

private:
    struct Engine {
        EspeakSynthesizer synthesizer;
        PcmPlayer player{synthesizer.sampleRate()};
    };

    Engine &ready() {
        if (!m_engine) {
            m_engine = std::make_unique<Engine>();
        }
        return *m_engine;
    }

    std::unique_ptr<Engine> m_engine;
};

} // namespace

std::unique_ptr<SystemVoice> CreateSystemVoice() {
    return std::make_unique<EspeakVoice>();
}
