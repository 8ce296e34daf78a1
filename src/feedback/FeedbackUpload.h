// Sending the user's feedback to the makers by FTP.
#pragma once

#include <QString>
#include <memory>
#include <string>

class FtpSession;
class QObject;
class Services;

// The feedback of one run. Its connection to the server stays open after a send until the
// next send replaces it or the sender goes, with the window that holds it.
class FeedbackSender {
public:
    FeedbackSender();
    ~FeedbackSender();
    FeedbackSender(const FeedbackSender &) = delete;
    FeedbackSender &operator=(const FeedbackSender &) = delete;

    // Uploads `text` as a GBK file under "意见" + 1..10000 + 1..100 + ".txt" (a GBK name),
    // with one retry and a messenger offer when both attempts fail. The temporary file is
    // gone afterwards.
    void FeedbackUpload(Services &services, const QString &text, QObject *window);

private:
    std::unique_ptr<FtpSession> m_session;
};

// The temporary file's path: "意见.txt" in the program's folder when that folder can be
// written, else a hidden file in the user's data folder.
QString FeedbackTemporaryFile();
