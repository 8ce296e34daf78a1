// The program from the keyboard, keys pressed as a person (or a presentation clicker) does:
// Tab through every page and dialog, Enter and Esc in the dialogs, the clicker's keys on the
// draw page and in the full-screen view.
#include "FakeServices.h"
#include "MainWindowFixture.h"
#include "core/PeriodTimer.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "ui/PresentationView.h"
#include "ui/toolkit/ReportList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

using platform::Gbk;

class TestKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_main;

    template <typename T = QWidget> T *find(const char *name) const {
        return m_main->find<T>(name);
    }
    int page() const { return find<QTabWidget>("选择夹1")->currentIndex(); }
    QString focused() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // A key to the focused control, or to the window when none has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &m_main->window, key, modifiers);
    }
    void activate() {
        QApplication::setActiveWindow(&m_main->window);
        QVERIFY(QTest::qWaitForWindowActive(&m_main->window));
    }

    // Runs `withDialog` on the next modal dialog once it is up; a failed check closes it.
    void onModal(const std::function<void(QDialog &)> &withDialog) {
        QTimer::singleShot(0, this, [withDialog] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QApplication::setActiveWindow(dialog); // as the window manager does
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            const auto close = qScopeGuard([dialog] {
                if (QTest::currentTestFailed() && dialog->isVisible()) {
                    dialog->reject();
                }
            });
            withDialog(*dialog);
        });
    }

    // The draw page, on a class of three, with the draw timer stopped.
    void openDrawPage() {
        QVERIFY(platform::WriteWholeFile(ClassFolder() + QStringLiteral("/1班.txt"),
                                         Gbk("张三-01\r\n李四-02\r\n王五-03\r\n")));
        onModal([](QDialog &picker) {
            picker.findChild<QComboBox *>(QStringLiteral("组合框1"))->setCurrentIndex(0);
            QTest::keyClick(&picker, Qt::Key_Return);
        });
        find<QAbstractButton>("超级按钮2")->setFocus();
        press(Qt::Key_Return);
        QCOMPARE(page(), int(MainWindow::kDrawPage));
        find<PeriodTimer>("时钟抽号")->setPeriod(0);
        activate(); // back from the picker
    }

private slots:
    void init() {
        m_main = std::make_unique<MainWindowFixture>();
        m_main->fakes.random->answerLowestWhenUnscripted(); // whom it draws is not the subject
        activate();
    }
    void cleanup() { m_main.reset(); }

    void tabGoesRoundEachPageInReadingOrder_data() {
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("home") << int(MainWindow::kHomePage)
                              << QStringList{QStringLiteral("超级按钮2"),
                                             QStringLiteral("超级按钮3"),
                                             QStringLiteral("超级按钮1")};
        QTest::newRow("editing") << int(MainWindow::kEditPage)
                                 << QStringList{
                                        QStringLiteral("按钮1"),     QStringLiteral("按钮2"),
                                        QStringLiteral("按钮3"),     QStringLiteral("按钮4"),
                                        QStringLiteral("编辑框1"),   QStringLiteral("按钮5"),
                                        QStringLiteral("超级按钮4"), QStringLiteral("超级列表框1")};
        QTest::newRow("draw") << int(MainWindow::kDrawPage)
                              << QStringList{
                                     QStringLiteral("超级按钮6"), QStringLiteral("超级按钮5"),
                                     QStringLiteral("超级列表框2"), QStringLiteral("点名人数")};
    }
    void tabGoesRoundEachPageInReadingOrder() {
        QFETCH(int, pageIndex);
        QFETCH(QStringList, order);
        find<QTabWidget>("选择夹1")->setCurrentIndex(pageIndex);
        QStringList forward{focused()}; // the page's first control has the focus
        for (int i = 0; i < order.size(); ++i) {
            press(Qt::Key_Tab);
            forward << focused();
        }
        QCOMPARE(forward, order + QStringList{order.first()}); // and round again
        QStringList backward;
        for (int i = 0; i < order.size(); ++i) {
            press(Qt::Key_Backtab, Qt::ShiftModifier);
            backward.prepend(focused());
        }
        QCOMPARE(backward, order);
    }

    void enterPressesTheFocusedHomeButton() {
        press(Qt::Key_Tab); // 编辑录入
        QCOMPARE(focused(), QStringLiteral("超级按钮3"));
        press(Qt::Key_Return);
        QCOMPARE(page(), int(MainWindow::kEditPage));
    }

    void clickerKeysOnTheDrawPage_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("drawsAgain");
        QTest::newRow("Space") << int(Qt::Key_Space) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << true;
        QTest::newRow("Right") << int(Qt::Key_Right) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << false;
        QTest::newRow("Left") << int(Qt::Key_Left) << false;
    }
    void clickerKeysOnTheDrawPage() {
        QFETCH(int, key);
        QFETCH(bool, drawsAgain);
        openDrawPage();
        // The hardest place: "返回上一页" has the focus, where Space would press it.
        find<QWidget>("超级按钮5")->setFocus();
        press(Qt::Key(key));
        if (drawsAgain) {
            QCOMPARE(page(), int(MainWindow::kDrawPage));
            QVERIFY(find<PeriodTimer>("时钟抽号")->period() > 0);
        } else {
            QCOMPARE(page(), int(MainWindow::kHomePage));
            QCOMPARE(find<PeriodTimer>("时钟抽号")->period(), 0);
        }
    }

    // The count box takes its arrows and digits; the clicker's keys still draw and leave from
    // it, and leave the count as it was.
    void theCountBoxLeavesTheClickerKeys() {
        openDrawPage();
        auto *count = find<QSpinBox>("点名人数");
        count->setFocus();
        press(Qt::Key_Up);
        QCOMPARE(count->value(), 2);
        find<PeriodTimer>("时钟抽号")->setPeriod(0);
        press(Qt::Key_PageDown);
        QVERIFY(find<PeriodTimer>("时钟抽号")->period() > 0);
        QCOMPARE(count->value(), 2);
        press(Qt::Key_PageUp);
        QCOMPARE(page(), int(MainWindow::kHomePage));
        QCOMPARE(count->value(), 2);
    }

    // Several at once through the window: the count, a clicker's key, and the result on the
    // page and full screen, every name whole.
    void severalStudentsAtOnce() {
        openDrawPage();
        find<QSpinBox>("点名人数")->setValue(3);
        press(Qt::Key_Space);
        auto *message = find<QLabel>("透明标签5");
        QTRY_VERIFY_WITH_TIMEOUT(!message->text().isEmpty(), 15000);
        const QString names = find<QLabel>("透明标签3")->text();
        QStringList drawn = names.split(QChar(0x3001));
        drawn.sort();
        QCOMPARE(drawn, (QStringList{QStringLiteral("张三"), QStringLiteral("李四"),
                                     QStringLiteral("王五")}));
        QCOMPARE(find<QLabel>("透明标签4")->text().split(QChar(0x3001)).size(), 3);
        press(Qt::Key_F11);
        auto *big = m_main->window.presentation()->findChild<QLabel *>(QStringLiteral("大字姓名"));
        QTRY_COMPARE(big->text(), names);
        QTest::keyClick(m_main->window.presentation(), Qt::Key_Escape);
    }

    void aHeldKeyDrawsOnce() {
        openDrawPage();
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(QApplication::focusWidget(), &held);
        QCOMPARE(find<PeriodTimer>("时钟抽号")->period(), 0);
    }

    // A clicker pressed a hundred times a second restarts the one draw: it ends once, with one
    // student called up.
    void aHundredPressesASecondDrawOnce() {
        openDrawPage();
        const FakeVoice &calls = *m_main->fakes.voice;
        m_main->settings.VoiceMode = 2; // the system voice, which speaks offline too
        auto *message = find<QLabel>("透明标签5");
        for (int i = 0; i < 100; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTest::qWait(10);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!message->text().isEmpty(), 15000);
        QTest::qWait(1500); // a second draw running beside it would end meanwhile
        QCOMPARE(calls.spoken.size(), size_t(1));
    }

    void thePresentationView() {
        openDrawPage();
        find<QLabel>("透明标签3")->setText(QStringLiteral("李四"));
        press(Qt::Key_F11);
        PresentationView *view = m_main->window.presentation();
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QVERIFY(view->isFullScreen());
        auto *name = view->findChild<QLabel *>(QStringLiteral("大字姓名"));
        QTRY_COMPARE(name->text(), QStringLiteral("李四"));
        QVERIFY(name->font().pixelSize() * 5 >= view->height() - 5);
        QCOMPARE(view->findChild<QLabel *>(QStringLiteral("大字座号"))->text(),
                 find<QLabel>("透明标签4")->text());

        QTest::keyClick(view, Qt::Key_PageDown); // the clicker draws again from here too
        QVERIFY(find<PeriodTimer>("时钟抽号")->period() > 0);
        find<QLabel>("透明标签3")->setText(QStringLiteral("王五"));
        QTRY_COMPARE(name->text(), QStringLiteral("王五")); // the animation shows there

        QTest::keyClick(view, Qt::Key_Escape); // leaves the view, not the page
        QVERIFY(!view->isVisible());
        QCOMPARE(page(), int(MainWindow::kDrawPage));

        QTest::mouseDClick(find<QLabel>("透明标签3"), Qt::LeftButton);
        QTRY_VERIFY(view->isVisible());
        QTest::keyClick(view, Qt::Key_F11);
        QVERIFY(!view->isVisible());
    }

    // In "添加" Enter is "确定" and the window stays for the next student; Esc closes it.
    void theAddWindowFromTheKeyboard() {
        find<QTabWidget>("选择夹1")->setCurrentIndex(MainWindow::kEditPage);
        QStringList order;
        onModal([&order](QDialog &add) {
            for (int i = 0; i < 4; ++i) {
                order << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            add.findChild<QLineEdit *>(QStringLiteral("编辑框1"))->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Tovan"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("48"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(add.isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!add.isVisible());
        });
        find<QAbstractButton>("按钮2")->click();
        QCOMPARE(order, (QStringList{QStringLiteral("编辑框1"), QStringLiteral("编辑框2"),
                                     QStringLiteral("按钮1"), QStringLiteral("按钮2")}));
        auto *list = find<ReportList>("超级列表框1");
        QCOMPARE(list->rows().rowCount(), 1);
        QCOMPARE(list->rows().cell(0, 1), QStringLiteral("Tovan"));
        QCOMPARE(list->rows().cell(0, 2), QStringLiteral("48"));
    }

    void theSettingsWindowLeavesWithEnterOrEsc_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void theSettingsWindowLeavesWithEnterOrEsc() {
        QFETCH(int, key);
        bool closed = false;
        onModal([key, &closed](QDialog &settings) {
            QTest::keyClick(&settings, Qt::Key(key));
            closed = !settings.isVisible();
        });
        find<QAbstractButton>("超级按钮1")->click();
        QVERIFY(closed);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
