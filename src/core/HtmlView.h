// The HTML view control 超文本浏览框1, as the handlers see it.
#pragma once

#include <string>

class QObject;

class HtmlView {
public:
    virtual ~HtmlView() = default;

    // The window the view lives in (the draw page; a widget), passed on as a handle.
    virtual void setHost(QObject *host) = 0;

    // Shows the page at `address` (an URL text, ASCII).
    virtual void navigate(const std::string &address) = 0;

    // Silences the page shown and leaves the view empty; nothing when no page was shown.
    virtual void blank() = 0;
};
