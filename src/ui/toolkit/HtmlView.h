// The HTML view control 超文本浏览框1. The web engine behind it is large, so it is loaded
// only when the view is first used.
#pragma once

#include <string>

class QWidget;

class HtmlView {
public:
    virtual ~HtmlView() = default;

    // The widget the view lives in (the draw page).
    virtual void setHost(QWidget *host) = 0;

    // Shows the page at `address` (an URL text, ASCII).
    virtual void navigate(const std::string &address) = 0;
};

// Creates the real view in its host on first use, from the web-view module.
class LazyHtmlView final : public HtmlView {
public:
    void setHost(QWidget *host) override { m_host = host; }
    void navigate(const std::string &address) override;

    // Whether the web engine has been loaded.
    bool loaded() const { return m_view != nullptr; }

private:
    QWidget *m_host = nullptr;
    QWidget *m_view = nullptr;
    void (*m_navigate)(QWidget *, const char *) = nullptr;
};
