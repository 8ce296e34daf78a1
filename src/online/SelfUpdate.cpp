#include "online/SelfUpdate.h"

#include "core/Services.h"
#include "online/InetRequest.h"
#include "online/NetdiskShare.h"
#include "platform/EventWait.h"
#include "platform/FileSystem.h"
#include "platform/SystemFolders.h"
#include "platform/TextCodec.h"
#include "web/TextUtils.h"
#include "web/WebRequest.h"

#include <QDir>

using platform::Gbk;
using namespace Qt::StringLiterals;

namespace {

const QDateTime kNoticeStart(QDate(2018, 12, 12), QTime(11, 5, 1));

enum class UpdateResult { Saved, Failed, Ended };

// What one self-update works with: the share it resolves and what the resolve gave. It lives
// for the update that uses it; the update comes once in a run.
struct UpdateState {
    std::unique_ptr<NetdiskShare> share;
    std::vector<ShareFileEntry> entries;
    std::string fileName;
    int resolveCode = 0;
    std::string extractCode;
    std::string captchaCode;
};

} // namespace

std::string SafeUpdateFileName(const std::string &name) {
    // A name from a web page: keep what follows its last separator, and no dot names.
    std::string bare = name;
    for (const char *separator : {"\\", "/"}) {
        const int at = FindTextBackward(bare, separator, static_cast<int>(bare.size()) + 1);
        if (at > 0) {
            bare = bare.substr(static_cast<size_t>(at));
        }
    }
    if (bare.find_first_not_of(". ") == std::string::npos) {
        return {};
    }
    // Control characters would add invented lines to the message that names the file.
    for (const char c : bare) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return {};
        }
    }
    return bare;
}

bool UpdateNoticeDue(const Services &services) {
    return services.clock().localNow() >= kNoticeStart;
}

NoticeOutcome RunUpdateNotice(Services &services, QObject *window, const CloseQuestion &askToClose,
                              const TeacherWait &waitForTheTeacher) {
    if (!UpdateNoticeDue(services)) {
        return NoticeOutcome::Continue;
    }
    Dialogs &dialogs = services.dialogs();
    if (!services.connectivity().isOnline()) {
        dialogs.showMessage(window, QStringLiteral("本软件出现bug，请联网后继续使用"),
                            QStringLiteral("信息"), MessageButtons::Ok);
        return NoticeOutcome::Continue;
    }
    if (dialogs.showMessage(window,
                            QStringLiteral("本程序已经有最新版本了，请下载最新版，点击确认键下载"),
                            QStringLiteral("关闭"), MessageButtons::YesNo) == MessageAnswer::Yes) {
        RunSelfUpdate(services, askToClose, waitForTheTeacher);
        return NoticeOutcome::Continue;
    }
    if (dialogs.showMessage(window, QStringLiteral("是否继续使用?"), QStringLiteral("信息"),
                            MessageButtons::YesNo) == MessageAnswer::Yes) {
        return NoticeOutcome::EndCreation;
    }
    return NoticeOutcome::EndProgram;
}

namespace {

// Saves a whole download as a new file named `fileName`: beside the program, as always, and
// where the teacher may not write there (a program installed for every user) in the
// teacher's download folder, else the home folder. The path written, or "" when no place
// took it whole.
QString SaveUpdate(const QString &fileName, const std::string &bytes) {
    QStringList folders{platform::ProgramFolder(), platform::DownloadFolder(), QDir::homePath()};
    folders.removeDuplicates();
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (platform::WriteNewFile(path, bytes)) {
            return path;
        }
    }
    return {};
}

UpdateResult DownloadUpdate(Services &services, UpdateState &state, const CloseQuestion &askToClose,
                            const TeacherWait &waitForTheTeacher) {
    const std::string page = WebRequest(services.deployment().updatePageUrl);
    std::string shareAddress = TextBetween(page, Gbk("下载地址"), Gbk("最新地址"));
    state.fileName = TextBetween(page, Gbk("文件名称"), Gbk("最新名称"));
    if (shareAddress.empty()) {
        return UpdateResult::Failed;
    }
    if (!state.share) {
        state.share = std::make_unique<NetdiskShare>(services.deployment().netdiskHost,
                                                     services.random(), services.clock());
    }
    state.share->ClearCookies();
    for (ShareFileEntry &entry : state.entries) {
        entry = ShareFileEntry{};
    }
    state.resolveCode = 1;
    state.extractCode.clear();
    state.captchaCode.clear();
    int next = 1;
    state.resolveCode = state.share->ResolveShare(shareAddress, state.entries, next,
                                                  state.extractCode, state.captchaCode);
    if (state.resolveCode == -62 || state.resolveCode == -20) {
        state.captchaCode.clear();
    } else if (state.resolveCode == -9 || state.resolveCode == -12) {
        state.extractCode.clear();
    }

    const std::string name = SafeUpdateFileName(state.fileName);
    if (name.empty()) {
        return UpdateResult::Failed; // nothing may be named after it
    }
    // The name came from the share's page, in its bytes.
    const QString savedName = platform::QStringFromGbk(name) + u".exe"_s;
    bool savedAny = false;
    for (int i = 1; i <= static_cast<int>(state.entries.size()); ++i) {
        const ShareFileEntry &entry = state.entries[static_cast<size_t>(i - 1)];
        if (entry.isdir == "1" || i >= next || !IsWebAddress(entry.dlink)) {
            continue;
        }
        bool whole = false;
        const std::string bytes = InetRequest(entry.dlink, {.whole = &whole});
        if (ProgramEnding()) {
            return UpdateResult::Ended; // ended during the download: nothing is written or asked
        }
        // Only a download that came whole is an update: an error page, one cut short (by the
        // server, a bound or the slow-server rule) or one that cannot be saved is not, and
        // nothing is asked as if a new version had arrived. It becomes a new plain file,
        // never written through a link that stood at its name, never executable.
        if (!whole || bytes.empty()) {
            continue;
        }
        const QString saved = SaveUpdate(savedName, bytes);
        if (saved.isEmpty()) {
            continue;
        }
        savedAny = true;
        // A download takes its time, and the teacher may be drawing meanwhile.
        waitForTheTeacher();
        if (ProgramEnding()) {
            return UpdateResult::Ended;
        }
        // The bytes came over plain http, unchecked: they are saved and shown to the user,
        // never run by the program itself.
        services.dialogs().showMessage(
            nullptr,
            QStringLiteral("新版本已下载到：") + QDir::toNativeSeparators(saved) +
                QStringLiteral("\r\n为了安全，本程序不会自动运行它，请确认来源后再手动安装。"),
            QStringLiteral("信息"), MessageButtons::Ok);
        if (askToClose()) {
            return UpdateResult::Ended;
        }
    }
    return savedAny ? UpdateResult::Saved : UpdateResult::Failed;
}

} // namespace

void RunSelfUpdate(Services &services, const CloseQuestion &askToClose,
                   const TeacherWait &waitForTheTeacher) {
    const TeacherWait wait = waitForTheTeacher ? waitForTheTeacher : [] {};
    // The teacher asked for the update: a failure is said, not left to silence.
    UpdateState state;
    if (DownloadUpdate(services, state, askToClose, wait) == UpdateResult::Failed) {
        wait();
        if (!ProgramEnding()) {
            services.dialogs().showMessage(nullptr, QStringLiteral("新版本下载失败，请稍后再试。"),
                                           QStringLiteral("信息"), MessageButtons::Ok);
        }
    }
}
