#include "FakeDialogs.h"

MessageAnswer FakeDialogs::showMessage(QWidget *, const std::string &text, const std::string &title,
                                       MessageButtons buttons) {
    m_shown.push_back({text, title, buttons});
    if (!m_answers.empty()) {
        const MessageAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}
