#include "voice/SpeechOutput.h"

#include "core/Folders.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "platform/EventWait.h"
#include "platform/FileSystem.h"
#include "platform/HttpGet.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The online endpoint must answer within these, so a dead server holds the announcement
// for at most about 10 seconds (plus the one-second hold).
constexpr HttpTimeouts kSpeechTimeouts{3000, 10000};

int NineWaySentence(RandomSource &random) {
    const int r = random.between(1, 9);
    return r == 5 ? 5 : (r - 1) % 5 + 1;
}

} // namespace

QString AnnouncementSentence(int number, const QString &name) {
    switch (number) {
    case 1:
        return u"请"_s + name + u"同学回答问题"_s;
    case 2:
        return u"请"_s + name + u"同志回答问题"_s;
    case 3:
        return u"叫你呢，"_s + name;
    case 4:
        return u"叫的就是你，"_s + name;
    default:
        return name + u"在吗？有个失传已久的问题要你回答"_s;
    }
}

void SpeechOutput::Announce(const QString &name) {
    Services &services = m_services;
    const SettingsRecord &settings = m_settings;
    RandomSource &random = services.random();
    if (services.connectivity().isOnline()) {
        if (!settings.VoiceEnabled) {
            return;
        }
        switch (settings.VoiceMode) {
        case 0:
            SpeakOnline(DataFolder(), AnnouncementSentence(NineWaySentence(random), name));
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

std::string PercentEncodeUtf8(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    return platform::PercentEncodeBytes(
        std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

void SpeechOutput::SilenceAnnouncements() {
    ++m_latestOnlineCall;
    m_services.mediaPlayer().close();
    m_services.htmlView().blank();
    if (SystemVoice *engine = m_services.speechEngine()) {
        engine->stop();
    }
}

std::string OnlineSpeechAddress(const DeploymentValues &deployment, const std::string &encoded) {
    return "http://" + deployment.speechHost + "/gettts?lan=zh&text=" + encoded +
           "&spd=5&source=web";
}

void SpeechOutput::SpeakOnline(const QString &folder, const QString &sentence) {
    Services &services = m_services;
    // A draw that finishes while this clip downloads starts its own announcement; the newest
    // one alone is heard, so this one then ends without writing or playing anything.
    const unsigned thisCall = ++m_latestOnlineCall;
    platform::CreateFolder(folder);
    MediaPlayer &player = services.mediaPlayer();
    player.close();
    const HttpGetResult reply = HttpGet(
        OnlineSpeechAddress(services.deployment(), PercentEncodeUtf8(sentence)), kSpeechTimeouts);
    if (thisCall != m_latestOnlineCall) {
        return;
    }
    const QString clip = QDir(folder).filePath(QStringLiteral("tts.mp3"));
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

QString SpeechPageTemplate(const DeploymentValues &deployment) {
    const QString br = u"\r\r\n"_s;
    return u"<IFRAME id=audio_iframe hspace=-10 vspace=-15 "_s + br + u"src=\"http://"_s +
           QString::fromStdString(deployment.speechWidgetHost) + u"/sockets/tts.asp?"_s + br +
           u"dir=zh&amp;speed=0&amp;B=1&amp;ID="_s +
           QString::fromStdString(deployment.speechWidgetAccount) +
           u"&amp;chr=MiaHead&amp;vc=VW%"_s + br + u"20Lily&amp;text=朗读内容"_s +
           u"\" frameBorder=0 "_s + br +
           u"width=235 scrolling=no height=200 target=\"_middle\"></IFRAME>"_s;
}

void SpeakByPage(Services &services, const QString &sentence) {
    // Converted from the whole text rather than GB2312, so no character is lost.
    QString page = SpeechPageTemplate(services.deployment());
    page.replace(u"朗读内容"_s, QString::fromStdString(PercentEncodeUtf8(sentence)));
    const QString file = QDir(DataFolder()).filePath(QStringLiteral("woxl.htm"));
    if (!platform::WriteWholeFile(file, platform::GbkFromQString(page))) {
        return; // the old page would speak the previous student's name
    }
    services.htmlView().navigate(QUrl::fromLocalFile(file).toEncoded().toStdString());
}

void SpeakBySystemVoice(const CoreServices &services, const QString &sentence) {
    SystemVoice *engine = services.speechEngine();
    if (!engine) {
        return;
    }
    engine->selectVoice(u"Microsoft Simplified Chinese"_s);
    engine->speakAsync(sentence);
}
