// The HTML view loads the web engine only when first used, and then shows the page.
#include "platform/NativePath.h"
#include "ui/toolkit/HtmlView.h"

#include <QApplication>
#include <QFile>
#include <QLibrary>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <fstream>

class TestHtmlView : public QObject {
    Q_OBJECT

    static bool WebEngineLoaded() {
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line)) {
            if (line.find("libQt6WebEngineCore") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private slots:
    void loadsOnFirstUse() {
        QWidget host;
        host.resize(400, 300);
        host.show();
        LazyHtmlView view;
        view.setHost(&host);
        QVERIFY(!view.loaded());
        QVERIFY(!WebEngineLoaded());

        QTemporaryDir dir;
        QFile page(dir.filePath(QStringLiteral("woxl.htm")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body>hello</body></html>");
        page.close();
        view.navigate(QUrl::fromLocalFile(page.fileName()).toEncoded().toStdString());
        QVERIFY(view.loaded());
        QVERIFY(WebEngineLoaded());
        auto *shown = host.findChild<QWidget *>(QStringLiteral("超文本浏览框1"));
        QVERIFY(shown);
        QCOMPARE(shown->geometry(), QRect(-32, -16, 360, 224));
        // The engine really renders: the page finishes loading.
        QSignalSpy finished(shown, SIGNAL(loadFinished(bool)));
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.first().first().toBool(), true);
    }

    void withoutAHostNothingLoads() {
        LazyHtmlView view;
        view.navigate("file:///nowhere.htm");
        QVERIFY(!view.loaded());
    }
};

// As the program: nothing is set up for the web engine before the application starts.
QTEST_MAIN(TestHtmlView)
#include "tst_htmlview.moc"
