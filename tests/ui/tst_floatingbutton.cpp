// The floating draw button's settings and menu, headless: where it stands after a start (a
// stored place that is garbage or off every screen gives its default place), the box in 设置
// that shows and hides it at once, its menu, and a click that finds no class to draw.
#include "MainWindowFixture.h"
#include "core/FileProblemText.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "ui/ClassPickerWindow.h"
#include "ui/DrawCard.h"
#include "ui/FloatingButton.h"
#include "ui/SettingsWindow.h"
#include "ui/toolkit/ReportList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

SettingsRecord WithButton() {
    SettingsRecord settings;
    settings.FloatingButton = true;
    return settings;
}

QByteArray SettingsBytes() {
    return QByteArray::fromStdString(
        platform::ReadWholeFile(SettingsFilePath()).value_or(std::string()));
}

QAction *MenuEntry(const FloatingButton &button, const QString &text) {
    for (QAction *action : button.menu().actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// Runs `step` on the modal window once it is open, while the caller's own call waits in it.
void WhenModalOpens(std::function<void(QWidget &)> step) {
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            step(*modal);
        }
    });
    poll->start(20);
}

} // namespace

class TestFloatingButton : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_main;

    // A window with the button whose first click chose 一班 (张三, 李四) in the picker and drew
    // from it to the result.
    void drawOnceFromAClass() {
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // whom the first draw calls is no matter
        m_main = std::make_unique<MainWindowFixture>(WithButton(), std::move(fakes));
        QVERIFY(platform::WriteWholeFile(ClassFolder() + QStringLiteral("/一班.txt"),
                                         platform::Gbk("张三-01\r\n李四-02\r\n")));
        WhenModalOpens([](QWidget &modal) {
            auto *combo = modal.findChild<QComboBox *>(QStringLiteral("组合框1"));
            combo->setCurrentIndex(0);
            modal.findChild<QAbstractButton *>(QStringLiteral("按钮1"))->click();
        });
        FloatingButton *button = m_main->window.floatingButton();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!m_main->find<QLabel>("透明标签5")->text().isEmpty(), 15000);
    }

    // The next click draws nobody: the card says `why` with no name, no draw runs, and no
    // message box waits behind the slides.
    void clickAndExpectNothingDrawn(const QString &why) {
        FloatingButton *button = m_main->window.floatingButton();
        m_main->fakes.dialogs->clearShown();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        DrawCard *card = m_main->window.drawCard();
        QVERIFY(card && card->isVisible());
        QTRY_COMPARE(card->findChild<QLabel *>(QStringLiteral("卡片提示"))->text(), why);
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("卡片姓名"))->text(), QString());
        QTest::qWait(300); // a tick, had a draw started, would have come by now
        QCOMPARE(m_main->find<QTimer>("时钟抽号")->isActive(), false);
        QVERIFY(m_main->fakes.dialogs->shown().empty());
    }

private slots:
    void cleanup() { m_main.reset(); }

    void aStoredPlaceIsKeptOnAScreen_data() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        const int size = FloatingButton::kSize;
        const QPoint home(free.right() + 1 - size - 16, free.top() + (free.height() - size) / 2);
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QPoint>("shown");
        QTest::newRow("a place on the screen stays") << QByteArray("100,200") << QPoint(100, 200);
        QTest::newRow("half off the right edge comes back whole")
            << QByteArray::number(screen.right() - size / 2).append(",200")
            << QPoint(screen.right() + 1 - size, 200);
        QTest::newRow("nothing stored: the right edge, half-way down") << QByteArray() << home;
        QTest::newRow("garbage") << QByteArray("点名,abc") << home;
        QTest::newRow("negative") << QByteArray("-20,300") << home;
        QTest::newRow("huge") << QByteArray("99999999999,5") << home;
        QTest::newRow("three numbers") << QByteArray("1,2,3") << home;
        QTest::newRow("off every screen") << QByteArray("20000,20000") << home;
    }
    void aStoredPlaceIsKeptOnAScreen() {
        QFETCH(QByteArray, stored);
        QFETCH(QPoint, shown);
        m_main = std::make_unique<MainWindowFixture>();
        if (!stored.isEmpty()) {
            QVERIFY(platform::WriteWholeFile(
                SettingsFilePath(),
                QByteArray("[xuanfuweizhi]\r\nI=").append(stored).append("\r\n").toStdString()));
        }
        const QByteArray before = SettingsBytes();
        // As at a start with the setting on, or when it is switched on.
        m_main->window.showFloatingButton(true);
        FloatingButton *button = m_main->window.floatingButton();
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->pos(), shown);
        QCOMPARE(SettingsBytes(), before); // placed, not stored: only a drag stores a place
    }

    // The box in 设置 shows the button and hides it at once, and is stored as 不重复点名 is.
    void theSettingsBoxShowsAndHidesTheButton() {
        m_main = std::make_unique<MainWindowFixture>();
        QVERIFY(!m_main->window.floatingButton());
        QList<bool> shown;
        QByteArrayList stored;
        WhenModalOpens([&](QWidget &settings) {
            auto *box = settings.findChild<QCheckBox *>(QStringLiteral("选择框5"));
            QCOMPARE(box->text(), QStringLiteral("显示悬浮点名按钮"));
            for (int i = 0; i < 2; ++i) {
                box->click();
                FloatingButton *button = m_main->window.floatingButton();
                shown << (button && button->isVisible());
                stored << SettingsBytes();
            }
            settings.close();
        });
        m_main->find<QAbstractButton>("超级按钮1")->click();
        QCOMPARE(shown, (QList<bool>{true, false}));
        QCOMPARE(stored, (QByteArrayList{
                             QByteArray::fromStdString(platform::Gbk("[xuanfu]\r\nH=真\r\n")),
                             QByteArray::fromStdString(platform::Gbk("[xuanfu]\r\nH=假\r\n"))}));
        QCOMPARE(Globals().AppSettings.FloatingButton, false);
    }

    // 隐藏悬浮按钮 hides the button and switches the setting off for the next start; when that
    // cannot be stored (something unusable at abdata.ini's name) the button stays and the
    // teacher is told why.
    void theMenuHidesTheButton_data() {
        QTest::addColumn<bool>("storable");
        QTest::newRow("stored") << true;
        QTest::newRow("not stored") << false;
    }
    void theMenuHidesTheButton() {
        QFETCH(bool, storable);
        m_main = std::make_unique<MainWindowFixture>(WithButton());
        if (!storable) {
            QVERIFY(QDir().mkpath(SettingsFilePath()));
        }
        m_main->fakes.dialogs->clearShown();
        FloatingButton *button = m_main->window.floatingButton();
        MenuEntry(*button, QStringLiteral("隐藏悬浮按钮"))->trigger();
        QCOMPARE(button->isVisible(), !storable);
        QCOMPARE(Globals().AppSettings.FloatingButton, !storable);
        if (storable) {
            QCOMPARE(SettingsBytes(),
                     QByteArray::fromStdString(platform::Gbk("[xuanfu]\r\nH=假\r\n")));
            QVERIFY(m_main->fakes.dialogs->shown().empty());
        } else {
            QCOMPARE(m_main->fakes.dialogs->shown().size(), size_t(1));
            QCOMPARE(m_main->fakes.dialogs->shown()[0].text,
                     SettingNotSavedText(SettingsFilePath()));
        }
    }

    // The button's menu sets how many students a draw calls up, as 每次点几人 on the draw
    // page does, and shows the count that is set.
    void theMenuSetsTheCount() {
        m_main = std::make_unique<MainWindowFixture>(WithButton());
        auto *spin = m_main->find<QSpinBox>("点名人数");
        auto *counts = m_main->window.floatingButton()->menu().findChild<QMenu *>(
            QStringLiteral("每次点几人"));
        QVERIFY(counts);
        QCOMPARE(counts->actions().size(), 10);
        counts->actions().at(2)->trigger();
        QCOMPARE(spin->value(), 3);
        spin->setValue(7);
        emit counts->aboutToShow();
        QCOMPARE(counts->actions().at(6)->text(), QStringLiteral("7 人"));
        QVERIFY(counts->actions().at(6)->isChecked());
        QVERIFY(!counts->actions().at(2)->isChecked());
    }

    // A class whose students are all left out is said to be so on the card at once, over the
    // slides: no animation of students nobody may call, no message box behind the slideshow.
    void everybodyLeftOutIsSaidOnTheCard() {
        drawOnceFromAClass();
        auto *list = m_main->find<ReportList>("超级列表框2");
        QCOMPARE(list->rows().rowCount(), 2);
        auto *menu = m_main->find<QMenu>("本节课");
        for (int row = 0; row < 2; ++row) {
            emit list->customContextMenuRequested(
                list->visualRect(list->model()->index(row, 1)).center());
            menu->actions().first()->trigger();
            menu->hide();
        }
        clickAndExpectNothingDrawn(QStringLiteral("这个班本节课没有可以点的同学了"));
    }

    // The class's file moved away (or emptied) after a draw: the next click says so on the
    // card, with nobody shown, and nothing waits in a message box behind the slides.
    void aClassFileGoneIsSaidOnTheCard_data() {
        QTest::addColumn<bool>("emptied"); // else moved away
        QTest::newRow("moved away") << false;
        QTest::newRow("emptied") << true;
    }
    void aClassFileGoneIsSaidOnTheCard() {
        QFETCH(bool, emptied);
        drawOnceFromAClass();
        const QString roster = ClassFolder() + QStringLiteral("/一班.txt");
        if (emptied) {
            QVERIFY(platform::WriteWholeFile(roster, ""));
        } else {
            QVERIFY(QFile::rename(roster, ClassFolder() + QStringLiteral("/../一班.txt")));
        }
        clickAndExpectNothingDrawn(
            QStringLiteral("这个班的名单文件不见了或是空的，请右键换一个班级"));
    }

    // 打开主窗口 brings the main window back from the task bar, normal (not maximised).
    void theMenuOpensTheMainWindow() {
        m_main = std::make_unique<MainWindowFixture>(WithButton());
        m_main->window.showMaximized();
        m_main->window.showMinimized();
        QTRY_VERIFY(m_main->window.isMinimized());
        MenuEntry(*m_main->window.floatingButton(), QStringLiteral("打开主窗口"))->trigger();
        QTRY_VERIFY(!m_main->window.isMinimized());
        QVERIFY(m_main->window.isVisible());
        QVERIFY(!(m_main->window.windowState() & Qt::WindowMaximized));
    }

    // A click with no class chosen yet opens the class picker as 随机抽号 does: cancelled, it
    // draws nothing and says nothing; without classes, the program's usual message.
    void aClickWithoutAClass_data() {
        QTest::addColumn<bool>("hasClass");
        QTest::addColumn<QString>("said");
        QTest::newRow("the picker cancelled") << true << QString();
        QTest::newRow("no classes")
            << false << QStringLiteral("还没录入班级呢，请返回主页点击\"编辑录入\"录入");
    }
    void aClickWithoutAClass() {
        QFETCH(bool, hasClass);
        QFETCH(QString, said);
        m_main = std::make_unique<MainWindowFixture>(WithButton());
        if (hasClass) {
            QVERIFY(platform::WriteWholeFile(ClassFolder() + QStringLiteral("/一班.txt"),
                                             platform::Gbk("张三-01\r\n")));
        }
        m_main->fakes.dialogs->clearShown();
        bool pickerOpened = false;
        WhenModalOpens([&](QWidget &modal) {
            auto *picker = qobject_cast<ClassPickerWindow *>(&modal);
            pickerOpened = picker != nullptr;
            if (picker && !hasClass) {
                picker->findChild<QAbstractButton *>(QStringLiteral("按钮1"))->click();
            }
            modal.close();
        });
        FloatingButton *button = m_main->window.floatingButton();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(pickerOpened);
        QVERIFY(!m_main->window.drawCard() || !m_main->window.drawCard()->isVisible());
        QCOMPARE(m_main->find<QTimer>("时钟抽号")->isActive(), false);
        QStringList messages;
        for (const FakeDialogs::Shown &shown : m_main->fakes.dialogs->shown()) {
            messages << shown.text;
        }
        QCOMPARE(messages, said.isEmpty() ? QStringList() : QStringList{said});
    }
};

QTEST_MAIN(TestFloatingButton)
#include "tst_floatingbutton.moc"
