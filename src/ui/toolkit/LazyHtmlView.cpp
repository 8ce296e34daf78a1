#include "ui/toolkit/LazyHtmlView.h"

#include "platform/Diagnostics.h"
#include "platform/ModulePath.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QWidget>
#include <memory>

namespace {

using CreateFunction = QWidget *(*)(QWidget *);
using NavigateFunction = void (*)(QWidget *, const char *);
using BlankFunction = void (*)(QWidget *);

// The first of the module's places that loads.
QLibrary *LoadModule() {
    static QLibrary *module = nullptr;
    if (module) {
        return module;
    }
    QStringList errors;
    for (const QString &candidate : platform::ModuleCandidates(
             "TALVENOR_WEBVIEW_MODULE", QStringLiteral("talvenor_webview"))) {
        auto library = std::make_unique<QLibrary>(candidate);
        if (library->load()) {
            module = library.release(); // kept loaded for the rest of the process
            return module;
        }
        errors << library->errorString();
    }
    qCWarning(platform::lcModule) << "web-view module not loaded:" << errors;
    return nullptr;
}

} // namespace

void LazyHtmlView::setHost(QObject *host) {
    m_host = qobject_cast<QWidget *>(host);
}

void LazyHtmlView::navigate(const std::string &address) {
    if (!m_view) {
        if (!m_host) {
            return;
        }
        QLibrary *module = LoadModule();
        if (!module) {
            return; // no web engine here: nothing is shown
        }
        auto create = reinterpret_cast<CreateFunction>(module->resolve("TalvenorCreateWebView"));
        m_navigate = reinterpret_cast<NavigateFunction>(module->resolve("TalvenorNavigateWebView"));
        m_blank = reinterpret_cast<BlankFunction>(module->resolve("TalvenorBlankWebView"));
        if (!create || !m_navigate || !m_blank) {
            qCWarning(platform::lcModule) << "web-view module without its functions";
            return;
        }
        m_view = create(m_host);
        m_view->setObjectName(QStringLiteral("超文本浏览框1"));
        m_view->setGeometry(-32, -16, 360, 224);
        // Beneath the page's other controls: its place overlaps the draw list's first rows,
        // which must stay in sight and take clicks.
        m_view->lower();
    }
    m_view->show();
    m_navigate(m_view, address.c_str());
}

void LazyHtmlView::blank() {
    if (m_view) {
        m_blank(m_view);
        m_view->hide(); // an empty page would stand on the draw page as a white box
    }
}
