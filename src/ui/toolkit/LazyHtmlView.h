// The HTML view on the web engine. The engine is large, so it is loaded only when the view is
// first used.
#pragma once

#include "core/HtmlView.h"

class QObject;
class QWidget;

// Creates the real view in its host on first use, from the web-view module.
class LazyHtmlView final : public HtmlView {
public:
    void setHost(QObject *host) override;
    void navigate(const std::string &address) override;
    void blank() override;

    // Whether the web engine has been loaded.
    bool loaded() const { return m_view != nullptr; }

private:
    QWidget *m_host = nullptr;
    QWidget *m_view = nullptr;
    void (*m_navigate)(QWidget *, const char *) = nullptr;
    void (*m_blank)(QWidget *) = nullptr;
};
