#include "voice/SpeechOutput.h"

#include "core/GlobalState.h"
#include "core/Services.h"
#include "platform/EventWait.h"
#include "platform/FileSystem.h"
#include "platform/HttpGet.h"
#include "platform/NativePath.h"
#include "platform/TextCodec.h"

#include <QUrl>

using platform::Gbk;

namespace {

// The online endpoint must answer within these, so a dead server holds the announcement
// for at most about 10 seconds (plus the one-second hold).
constexpr HttpTimeouts kSpeechTimeouts{3000, 10000};

int NineWaySentence(RandomSource &random) {
    const int r = random.between(1, 9);
    return r == 5 ? 5 : (r - 1) % 5 + 1;
}

// The newest online announcement; an older one that is still downloading plays nothing.
unsigned latestOnlineCall = 0;

std::string SpeechWorkFolder() {
    return platform::ProgramFilesFolder() + "\\Talvenor1.3\\";
}

} // namespace

std::string AnnouncementSentence(int number, const std::string &name) {
    switch (number) {
    case 1:
        return Gbk("请") + name + Gbk("同学回答问题");
    case 2:
        return Gbk("请") + name + Gbk("同志回答问题");
    case 3:
        return Gbk("叫你呢，") + name;
    case 4:
        return Gbk("叫的就是你，") + name;
    default:
        return name + Gbk("在吗？有个失传已久的问题要你回答");
    }
}

void Announce(Services &services, const std::string &name) {
    const SettingsRecord &settings = Globals().AppSettings;
    RandomSource &random = services.random();
    if (services.connectivity().isOnline()) {
        if (!settings.VoiceEnabled) {
            return;
        }
        switch (settings.VoiceMode) {
        case 0:
            SpeakOnline(services, SpeechWorkFolder(),
                        AnnouncementSentence(NineWaySentence(random), name));
            break;
        case 1:
            SpeakByPage(services, AnnouncementSentence(1, name));
            break;
        case 2:
            SpeakBySystemVoice(services, AnnouncementSentence(NineWaySentence(random), name));
            break;
        default:
            break;
        }
        return;
    }
    // Offline only the system voice can speak, and it does so even with voice switched off.
    if (settings.VoiceMode == 2) {
        SpeakBySystemVoice(services, AnnouncementSentence(random.between(1, 5), name));
    }
}

std::string PercentEncodeUtf8(const std::string &text) {
    if (text.empty()) {
        return {};
    }
    return platform::PercentEncodeBytes(platform::Utf8FromGbk(text));
}

void SilenceAnnouncements(Services &services) {
    ++latestOnlineCall;
    services.mediaPlayer().close();
    services.htmlView().blank();
    if (SystemVoice *engine = services.speechEngine()) {
        engine->stop();
    }
}

std::string OnlineSpeechAddress(const DeploymentValues &deployment, const std::string &encoded) {
    return "http://" + deployment.speechHost + "/gettts?lan=zh&text=" + encoded +
           "&spd=5&source=web";
}

void SpeakOnline(Services &services, const std::string &folder, const std::string &sentence) {
    // A draw that finishes while this clip downloads starts its own announcement; the newest
    // one alone is heard, so this one then ends without writing or playing anything.
    const unsigned thisCall = ++latestOnlineCall;
    std::string target = folder;
    if (!target.ends_with('\\')) {
        target += '\\';
    }
    platform::CreateFolder(target);
    MediaPlayer &player = services.mediaPlayer();
    player.close();
    const HttpGetResult reply = HttpGet(
        OnlineSpeechAddress(services.deployment(), PercentEncodeUtf8(sentence)), kSpeechTimeouts);
    if (thisCall != latestOnlineCall) {
        return;
    }
    const std::string clip = target + "tts.mp3";
    // Only a clip that came whole is played: an error page or a clip cut short would be
    // noise or half a name. An old clip that could not be replaced would call up the
    // previous student, so it is not played either; the hold is then that of a clip that
    // does not play.
    int seconds = 0;
    if (reply.whole() && platform::WriteWholeFile(clip, reply.body)) {
        player.openAndPlay(clip);
        seconds = player.lengthMs() / 1000;
    }
    WaitPumpingEvents(seconds + 1, 1);
}

std::string SpeechPageTemplate(const DeploymentValues &deployment) {
    const std::string br = "\r\r\n";
    return "<IFRAME id=audio_iframe hspace=-10 vspace=-15 " + br + "src=\"http://" +
           deployment.speechWidgetHost + "/sockets/tts.asp?" + br +
           "dir=zh&amp;speed=0&amp;B=1&amp;ID=" + deployment.speechWidgetAccount +
           "&amp;chr=MiaHead&amp;vc=VW%" + br + Gbk("20Lily&amp;text=朗读内容") +
           "\" frameBorder=0 " + br +
           "width=235 scrolling=no height=200 target=\"_middle\"></IFRAME>";
}

void SpeakByPage(Services &services, const std::string &sentence) {
    // Converted from the program's whole text rather than GB2312, so no character is lost.
    const std::string encoded = PercentEncodeUtf8(sentence);
    std::string page = SpeechPageTemplate(services.deployment());
    const std::string placeholder = Gbk("朗读内容");
    for (size_t at = page.find(placeholder); at != std::string::npos;
         at = page.find(placeholder, at + encoded.size())) {
        page.replace(at, placeholder.size(), encoded);
    }
    const std::string file = platform::ProgramFilesFolder() + "\\Talvenor1.3\\woxl.htm";
    if (!platform::WriteWholeFile(file, page)) {
        return; // the old page would speak the previous student's name
    }
    services.htmlView().navigate(
        QUrl::fromLocalFile(platform::NativePathFromText(file)).toEncoded().toStdString());
}

void SpeakBySystemVoice(const CoreServices &services, const std::string &sentence) {
    SystemVoice *engine = services.speechEngine();
    if (!engine) {
        return;
    }
    engine->selectVoice(Gbk("Microsoft Simplified Chinese"));
    engine->speakAsync(sentence);
}
