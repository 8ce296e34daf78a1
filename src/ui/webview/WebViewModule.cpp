// The web-view module: the only code that links the web engine. The program loads it on
// the first use of its HTML view, so the engine costs nothing until then.
#include <QUrl>
#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <unistd.h>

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
    return new QWebEngineView(parent);
}

Q_DECL_EXPORT void TalvenorNavigateWebView(QWidget *view, const char *address) {
    if (auto *web = qobject_cast<QWebEngineView *>(view)) {
        web->setUrl(QUrl(QString::fromUtf8(address)));
    }
}
}
