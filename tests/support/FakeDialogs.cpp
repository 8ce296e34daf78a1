/*
 * Records each message box and open-file request, then answers from the queues filled by
 * setNextAnswer and setNextFile, oldest entry first.
 */
#include "FakeDialogs.h"

MessageAnswer FakeDialogs::showMessage(QObject *, const QString &text, const QString &title,
                                       MessageButtons buttons) {
    m_shown.push_back({text, title, buttons});
    if (!m_answers.empty()) {
        const MessageAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    // When no answer is scripted, a YesNo box answers Yes and any other box answers Ok.
    return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

std::optional<QString> FakeDialogs::chooseFileToOpen(QObject *, const QString &folder,
                                                     const QString &filter) {
    m_fileRequests.push_back({folder, filter});
    if (m_files.empty()) {
        return std::nullopt;
    }
    const std::optional<QString> file = m_files.front();
    m_files.pop_front();
    return file;
}
