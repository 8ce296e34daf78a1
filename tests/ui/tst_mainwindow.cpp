// The main window's frame and its close confirmation.
#include "FakeDialogs.h"
#include "app/Startup.h"
#include "platform/TextCodec.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/Services.h"

#include <QTabWidget>
#include <QTest>
#include <QTimer>

using platform::Gbk;

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void frame() {
        auto dialogs = std::make_unique<FakeDialogs>();
        Services services(std::move(dialogs));
        MainWindow window(services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("随机点名-Talvenor"));
        QCOMPARE(window.pos(), QPoint(50, 50));
        QCOMPARE(window.size(), QSize(1189, 749));

        auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("选择夹1"));
        QVERIFY(tabs);
        QCOMPARE(tabs->geometry(), QRect(88, 96, 960, 336));
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("第一页"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("第二页"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("第三页"));
        QCOMPARE(tabs->currentIndex(), 0);
    }

    // "No" keeps the window open; "Yes" ends the program with exit code 0. Both ask once,
    // with the window's own text and title.
    void closeAsksFirst() {
        auto owned = std::make_unique<FakeDialogs>();
        FakeDialogs &dialogs = *owned;
        Services services(std::move(owned));
        MainWindow window(services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        dialogs.setNextAnswer(MessageAnswer::No);
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(!EndRequested());
        QCOMPARE(dialogs.shown().size(), size_t(1));
        QCOMPARE(dialogs.shown()[0].text, Gbk("你确定要关闭此程序吗?"));
        QCOMPARE(dialogs.shown()[0].title, Gbk("关闭"));
        QCOMPARE(dialogs.shown()[0].buttons, MessageButtons::YesNo);

        dialogs.setNextAnswer(MessageAnswer::Yes);
        QTimer::singleShot(0, &window, [&window] { window.close(); });
        QCOMPARE(RunMessageLoop(), 0);
        QVERIFY(EndRequested());
        QVERIFY(!window.isVisible());
        QCOMPARE(dialogs.shown().size(), size_t(2));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
