#include "feedback/FeedbackUpload.h"

#include "core/Folders.h"
#include "core/Services.h"
#include "platform/FileSystem.h"
#include "platform/FtpUpload.h"
#include "platform/SystemFolders.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

// Removes the temporary file however the upload ends.
class TemporaryFile {
public:
    explicit TemporaryFile(QString path) : m_path(std::move(path)) {}
    ~TemporaryFile() { QFile::remove(m_path); }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace

QString FeedbackTemporaryFile() {
    const QString folder = platform::ProgramFolder();
    if (QFileInfo(folder).isWritable()) {
        return QDir(folder).filePath(QStringLiteral("意见.txt"));
    }
    // An installed program's folder is not writable: the file goes into the data folder,
    // which is the user's own. Not into the shared temporary folder, where another account
    // could put a link at its name beforehand and have the write land in the user's files.
    return QDir(DataFolder())
        .filePath(
            QStringLiteral(".talvenor-feedback-%1.txt").arg(QCoreApplication::applicationPid()));
}

FeedbackSender::FeedbackSender() = default;
FeedbackSender::~FeedbackSender() = default;

void FeedbackSender::FeedbackUpload(Services &services, const QString &text, QObject *window) {
    Dialogs &dialogs = services.dialogs();
    if (!services.connectivity().isOnline()) {
        dialogs.showMessage(window, QStringLiteral("很抱歉，网络断开了"), DefaultMessageTitle(),
                            MessageButtons::Ok);
        return;
    }
    if (text.isEmpty()) {
        dialogs.showMessage(window, QStringLiteral("反馈为空白"), QStringLiteral("错误"),
                            MessageButtons::Ok);
        return;
    }
    const DeploymentValues &deployment = services.deployment();
    const QString consent =
        QStringLiteral("提交建议需登录ftp，可能会被防火墙拦截，不介意就按确认键，如果"
                       "介意，反馈意见就发到邮箱") +
        QString::fromStdString(deployment.feedbackMailbox);
    if (dialogs.showMessage(window, consent, QStringLiteral("谢谢使用"), MessageButtons::YesNo) !=
        MessageAnswer::Yes) {
        return;
    }

    m_session.reset(); // the earlier connection closes first
    m_session = std::make_unique<FtpSession>(
        FtpAccount{deployment.feedbackFtpHost, deployment.feedbackFtpPort,
                   deployment.feedbackFtpUser, deployment.feedbackFtpPassword});
    FtpSession &session = *m_session;

    const TemporaryFile file(FeedbackTemporaryFile());
    // A text that could not be written is never sent, nor an older file in its place. The
    // file is GBK, as it always reached the server.
    const bool written = platform::WriteWholeFile(file.path(), platform::GbkFromQString(text));
    RandomSource &random = services.random();
    const int first = random.between(1, 10000);
    const int second = random.between(1, 100);
    // GBK, as Windows FTP clients send names in the system's code page: the server sees the
    // same bytes it always received from this program.
    const std::string remoteName =
        platform::GbkFromQString(QStringLiteral("意见%1%2.txt").arg(first).arg(second));
    const auto upload = [&] { return written && session.upload(file.path(), remoteName); };

    if (upload()) {
        return;
    }
    if (dialogs.showMessage(window, QStringLiteral("提交失败，点击确定继续提交！"),
                            QStringLiteral("谢谢使用"),
                            MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    if (upload()) {
        dialogs.showMessage(window, QStringLiteral("已发送，谢谢"), DefaultMessageTitle(),
                            MessageButtons::Ok);
        return;
    }
    if (dialogs.showMessage(
            window, QStringLiteral("未发送，可能是免费空间到期了，请发送至QQ，是否打开对话窗口？"),
            QStringLiteral("提示"), MessageButtons::YesNo) == MessageAnswer::Yes) {
        services.addressOpener().open("tencent://message/?uin=" + deployment.messengerNumber +
                                      "&Site");
    }
}
