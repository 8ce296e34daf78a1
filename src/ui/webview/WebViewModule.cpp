// The web-view module: the only code that links the web engine. The program loads it on
// the first use of its HTML view, so the engine costs nothing until then.
#include <QUrl>
#include <QWebEngineView>
#include <unistd.h>

extern "C" {

Q_DECL_EXPORT QWidget *TalvenorCreateWebView(QWidget *parent) {
    // The engine's sandbox cannot run as root; it reads this before its first view.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    return new QWebEngineView(parent);
}

Q_DECL_EXPORT void TalvenorNavigateWebView(QWidget *view, const char *address) {
    if (auto *web = qobject_cast<QWebEngineView *>(view)) {
        web->setUrl(QUrl(QString::fromUtf8(address)));
    }
}
}
