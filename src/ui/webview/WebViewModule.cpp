// The web-view module: the only code that links the web engine. The program loads it on
// the first use of its HTML view, so the engine costs nothing until then.
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <unistd.h>

namespace {

// The view shows the program's own speech page and nothing else: its top frame goes only
// where the program sends it, and the page may load remote content (its speech widget)
// but no other local file.
class SpeechPage final : public QWebEnginePage {
public:
    explicit SpeechPage(QObject *parent) : QWebEnginePage(parent) {
        QWebEngineSettings *page = settings();
        page->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        page->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    }

    void show(const QUrl &address) {
        m_allowed = address;
        setUrl(address);
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override {
        return !isMainFrame || (url.isLocalFile() && url == m_allowed);
    }

private:
    QUrl m_allowed;
};

} // namespace

extern "C" {

Q_DECL_EXPORT QWidget *TalvenorCreateWebView(QWidget *parent) {
    // The engine's sandbox cannot run as root; it reads this before its first view.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    // The engine shares its GL resources through a global context. Made here, on first use,
    // rather than at the program's start: no other window of the program uses GL, and the
    // context would load the GL driver into every start.
    QtWebEngineQuick::initialize();
    auto *view = new QWebEngineView(parent);
    view->setPage(new SpeechPage(view));
    return view;
}

// Shows the program's local page at the address; any other address shows nothing.
Q_DECL_EXPORT void TalvenorNavigateWebView(QWidget *view, const char *address) {
    auto *web = qobject_cast<QWebEngineView *>(view);
    auto *page = web ? dynamic_cast<SpeechPage *>(web->page()) : nullptr;
    const QUrl url(QString::fromUtf8(address));
    if (page && url.isLocalFile()) {
        page->show(url);
    }
}
}
