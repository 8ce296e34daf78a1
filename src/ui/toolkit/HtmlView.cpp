/*
 * Loads the web-view shared library the first time a page is shown, creates the view widget in the
 * host through a function the library exports, and sends each address through a second exported
 * function. LoadModule tries three places in order and keeps the first library that loads for the
 * rest of the process. navigate needs setHost first. Without a host, a module or both functions it
 * returns without showing anything, and a later call tries again.
 */
#include "ui/toolkit/HtmlView.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QWidget>
#include <memory>

#ifndef TALVENOR_WEBVIEW_MODULE
// Empty by default, so the third place in LoadModule is skipped unless the build defines a path.
#define TALVENOR_WEBVIEW_MODULE ""
#endif
#ifndef TALVENOR_WEBVIEW_MODULE_FROM_PROGRAM
// Folder of the module relative to the program's folder; the default "." makes the second place
// the same file as the first.
#define TALVENOR_WEBVIEW_MODULE_FROM_PROGRAM "."
#endif

namespace {

using CreateFunction = QWidget *(*)(QWidget *);
using NavigateFunction = void (*)(QWidget *, const char *);

// The module beside the program, else where the installation puts it, else where the build
// put it.
QLibrary *LoadModule() {
    // Set only after a successful load, so a failed search runs again on the next call.
    static QLibrary *module = nullptr;
    if (module) {
        return module;
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    for (const QString &candidate :
         {programFolder + QStringLiteral("/talvenor_webview"),
          programFolder +
              QStringLiteral("/" TALVENOR_WEBVIEW_MODULE_FROM_PROGRAM "/talvenor_webview"),
          QString::fromUtf8(TALVENOR_WEBVIEW_MODULE)}) {
        if (candidate.isEmpty()) {
            continue;
        }
        // The unique_ptr deletes each QLibrary that fails to load.
        auto library = std::make_unique<QLibrary>(candidate);
        if (library->load()) {
            module = library.release(); // kept loaded for the rest of the process
            return module;
        }
    }
    return nullptr;
}

} // namespace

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
        // m_view stays null here, so the next navigate resolves both functions again.
        if (!create || !m_navigate) {
            return;
        }
        m_view = create(m_host);
        m_view->setObjectName(QStringLiteral("超文本浏览框1"));
        m_view->setGeometry(-32, -16, 360, 224);
        m_view->show();
    }
    // The text pointer is only valid for this call, since `address` belongs to the caller.
    m_navigate(m_view, address.c_str());
}
