// Dialogs that record every message box and answer from a script instead of a user.
#pragma once

#include "core/Dialogs.h"

#include <deque>
#include <optional>
#include <vector>

class FakeDialogs final : public Dialogs {
public:
    struct Shown {
        QString text;
        QString title;
        MessageButtons buttons;
    };

    // The answer the next message box gives; without one a box answers with its first button.
    void setNextAnswer(MessageAnswer answer) { m_answers.push_back(answer); }

    const std::vector<Shown> &shown() const { return m_shown; }
    void clearShown() { m_shown.clear(); }

    // The file the next open-file dialog returns; nothing means cancel.
    void setNextFile(std::optional<QString> file) { m_files.push_back(std::move(file)); }

    struct FileRequest {
        QString folder;
        QString filter;
    };
    const std::vector<FileRequest> &fileRequests() const { return m_fileRequests; }

    MessageAnswer showMessage(QObject *parent, const QString &text, const QString &title,
                              MessageButtons buttons) override;
    std::optional<QString> chooseFileToOpen(QObject *parent, const QString &folder,
                                            const QString &filter) override;

private:
    std::deque<MessageAnswer> m_answers;
    std::vector<Shown> m_shown;
    std::deque<std::optional<QString>> m_files;
    std::vector<FileRequest> m_fileRequests;
};
