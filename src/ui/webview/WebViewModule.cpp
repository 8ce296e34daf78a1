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
        // The page is there to speak as soon as it loads: nobody clicks into it first.
        page->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    }

    void show(const QUrl &address) {
        setAudioMuted(false);
        m_allowed = address;
        setUrl(address);
    }

    // Muted at once, then unloaded, so nothing of the old page is heard again.
    void blank() {
        setAudioMuted(true);
        m_allowed = QUrl(QStringLiteral("about:blank"));
        setUrl(m_allowed);
    }

protected:
    // Only the local speech page show() was given, or the empty page.
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override {
        return !isMainFrame || url == m_allowed;
    }

private:
    QUrl m_allowed;
};

SpeechPage *SpeechPageOf(QWidget *view) {
    auto *web = qobject_cast<QWebEngineView *>(view);
    return web ? dynamic_cast<SpeechPage *>(web->page()) : nullptr;
}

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
    const QUrl url(QString::fromUtf8(address));
    if (SpeechPage *page = SpeechPageOf(view); page && url.isLocalFile()) {
        page->show(url);
    }
}

// Silences and empties the view.
Q_DECL_EXPORT void TalvenorBlankWebView(QWidget *view) {
    if (SpeechPage *page = SpeechPageOf(view)) {
        page->blank();
    }
}
}
