// The HTML view loads the web engine only when first used, and then shows the page.
#include "FakeServices.h"
#include "LocalHttpServer.h"
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "ui/toolkit/LazyHtmlView.h"
#include "voice/SpeechOutput.h"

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

    // The speech page as the program writes it reaches its widget on a local server with
    // the sentence in its query; an address other than the program's page is never loaded.
    void theSpeechPageReachesItsWidget() {
        TempProgramFiles folder;
        QVERIFY(EnsureDataFolders());
        LocalHttpServer widgetHost;
        widgetHost.setReply(200, "<html><body>widget</body></html>");
        DeploymentValues deployment = TestDeployment();
        deployment.speechWidgetHost = widgetHost.hostAndPort().toStdString();
        QWidget host;
        host.resize(400, 300);
        host.show();
        auto view = std::make_unique<LazyHtmlView>();
        view->setHost(&host);
        FakeServices fakes(deployment, nullptr, std::move(view));

        SpeakByPage(*fakes.services, QStringLiteral("请张三同学回答问题"));
        QTRY_VERIFY_WITH_TIMEOUT(!widgetHost.targets().isEmpty(), 60000);
        // The widget first (its icon may follow).
        QCOMPARE(widgetHost.targets().first(),
                 QByteArray("/sockets/tts.asp?dir=zh&speed=0&B=1&ID=123456&chr=MiaHead&vc=VW%20"
                            "Lily&text=%E8%AF%B7%E5%BC%A0%E4%B8%89%E5%90%8C%E5%AD%A6%E5%9B%9E%E7"
                            "%AD%94%E9%97%AE%E9%A2%98"));

        // Sent to any other address, the view stays on the speech page.
        fakes.services->htmlView().navigate("http://" + deployment.speechWidgetHost + "/other");
        QTest::qWait(2000);
        QVERIFY2(!widgetHost.targets().contains("/other"),
                 widgetHost.targets().join(' ').constData());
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
