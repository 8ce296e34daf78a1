// Dialogs that record every message box and answer from a script instead of a user.
#pragma once

#include "ui/toolkit/Dialogs.h"

#include <deque>
#include <string>
#include <vector>

class FakeDialogs final : public Dialogs {
public:
    struct Shown {
        std::string text;  // GBK
        std::string title; // GBK
        MessageButtons buttons;
    };

    // The answer the next message box gives; without one a box answers with its first button.
    void setNextAnswer(MessageAnswer answer) { m_answers.push_back(answer); }

    const std::vector<Shown> &shown() const { return m_shown; }

    MessageAnswer showMessage(QWidget *parent, const std::string &text, const std::string &title,
                              MessageButtons buttons) override;

private:
    std::deque<MessageAnswer> m_answers;
    std::vector<Shown> m_shown;
};
