// "随机抽号" on the real main window: the walk, the picker window and loading the class.
#include "FakeServices.h"
#include "MainWindowFixture.h"
#include "MissingTool.h"
#include "PlainUser.h"
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "core/PeriodTimer.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/ReportList.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

using platform::Gbk;
using namespace std::string_literals;

class TestClassPicker : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_main;

    template <typename T = QWidget> T *find(const char *name) const {
        return m_main->find<T>(name);
    }

    // Clicks "随机抽号" and runs `withPicker` on the modal picker once it is up.
    void pick(const std::function<void(QDialog &)> &withPicker) {
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            auto *picker = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(picker);
            withPicker(*picker);
            ran = true;
            if (QTest::currentTestFailed() && picker->isVisible()) {
                picker->reject(); // a failed check must not leave the modal loop running
            }
        });
        find<QAbstractButton>("超级按钮2")->click();
        QVERIFY(ran);
    }

private slots:
    void init() {
        m_main = std::make_unique<MainWindowFixture>();
        m_main->fakes.random->answerLowestWhenUnscripted(); // whom it draws is not the subject
    }
    void cleanup() { m_main.reset(); }

    void anEmptyFolderOffersNothingToChoose() {
        pick([this](QDialog &picker) {
            QCOMPARE(picker.windowTitle(), QStringLiteral("请选择班级"));
            QCOMPARE(picker.size(), QSize(243, 171));
            // Centred over the main window.
            const QPoint offset =
                picker.frameGeometry().center() - m_main->window.frameGeometry().center();
            QVERIFY2(
                offset.manhattanLength() <= 2,
                qPrintable(QStringLiteral("%1,%2 off the centre").arg(offset.x()).arg(offset.y())));
            auto *combo = picker.findChild<QComboBox *>(QStringLiteral("组合框1"));
            QCOMPARE(combo->geometry(), QRect(32, 32, 176, 20));
            QCOMPARE(combo->count(), 120);
            QCOMPARE(combo->placeholderText(), QStringLiteral("点击选择班级"));
            auto *ok = picker.findChild<QPushButton *>(QStringLiteral("按钮1"));
            QCOMPARE(ok->geometry(), QRect(152, 64, 56, 32));
            ok->click();
            QVERIFY(picker.isVisible()); // still open after the message
            combo->setCurrentIndex(3);   // an empty slot is no choice either
            ok->click();
            QVERIFY(picker.isVisible());
            picker.reject(); // the close box
        });
        const auto &shown = m_main->fakes.dialogs->shown();
        QCOMPARE(shown.size(), size_t(2));
        QCOMPARE(shown[0].text, QStringLiteral("还没录入班级呢，请返回主页点击\"编辑录入\"录入"));
        QCOMPARE(shown[0].title, QStringLiteral("信息："));
        QCOMPARE(find<QTabWidget>("选择夹1")->currentIndex(), 0);
    }

    // A class folder that is there but cannot be read is not called empty: the teacher is
    // sent to the folder, and no picker of nothing opens.
    void anUnreadableClassFolderIsNamed_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("a folder the user may not read") << QStringLiteral("locked");
        QTest::newRow("a file in the folder's place") << QStringLiteral("file");
        QTest::newRow("a link to nowhere in its place") << QStringLiteral("broken link");
    }
    void anUnreadableClassFolderIsNamed() {
        QFETCH(QString, what);
        const QString folder = ClassFolder();
        QVERIFY(platform::WriteWholeFile(ClassFolder() + QStringLiteral("/3年9班.txt"), "A-1\r\n"));
        std::unique_ptr<PlainUser> user;
        const auto reopen = qScopeGuard([folder] {
            QFile::setPermissions(folder,
                                  QFile::permissions(folder) | QFile::ReadOwner | QFile::ExeOwner);
        });
        if (what == QStringLiteral("locked")) {
            QVERIFY(QFile::setPermissions(folder, QFile::WriteOwner));
            user = std::make_unique<PlainUser>(m_main->folder.path());
            if (!user->active()) {
                TALVENOR_MISSING_TOOL("cannot act as an ordinary user here");
            }
        } else {
            QVERIFY(QDir(folder).removeRecursively());
            if (what == QStringLiteral("file")) {
                QVERIFY(platform::WriteWholeFile(ClassFolder(), "A-1\r\n"));
            } else {
                QVERIFY(QFile::link(folder + QStringLiteral(".gone"), folder));
            }
        }
        // Closes a picker that opens anyway; gone with this test, it closes no other's.
        bool pickerOpened = false;
        QTimer closer;
        closer.setSingleShot(true);
        connect(&closer, &QTimer::timeout, this, [&pickerOpened] {
            if (auto *picker = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                pickerOpened = true;
                picker->reject();
            }
        });
        closer.start(0);
        find<QAbstractButton>("超级按钮2")->click();
        user.reset();
        QVERIFY(!pickerOpened);
        const auto &shown = m_main->fakes.dialogs->shown();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].text,
                 QStringLiteral(
                     "班级数据文件夹打不开，读不出里面的班级。请检查它的读取权限，或它是否还是一个"
                     "文件夹：\n") +
                     folder);
        QCOMPARE(shown[0].title, QStringLiteral("信息："));
        QCOMPARE(find<QTabWidget>("选择夹1")->currentIndex(), 0);
    }

    void choosingAClassLoadsItAndStartsTheDraw() {
        QVERIFY(platform::WriteWholeFile(ClassFolder() + QStringLiteral("/1班.txt"),
                                         Gbk("张三-01\r\n\r\n李四-02\r\n")));
        QVERIFY(platform::CreateFolder(ClassFolder() + QStringLiteral("/初二")));
        QVERIFY(
            platform::WriteWholeFile(ClassFolder() + QStringLiteral("/初二/2班.txt"), "X-9\r\n"));
        int chosenSlot = 0;
        pick([&chosenSlot](QDialog &picker) {
            auto *combo = picker.findChild<QComboBox *>(QStringLiteral("组合框1"));
            chosenSlot = combo->findText(QStringLiteral("2班.txt")) + 1;
            combo->setCurrentIndex(chosenSlot - 1);
            picker.findChild<QPushButton *>(QStringLiteral("按钮1"))->click();
        });
        QCOMPARE(chosenSlot, 2); // the sub-folder's file comes after the folder's own
        QCOMPARE(find<QTabWidget>("选择夹1")->currentIndex(), 2);
        auto *list = find<ReportList>("超级列表框2");
        QCOMPARE(list->rows().rowCount(), 1);
        QCOMPARE(list->rows().cell(0, 1), QStringLiteral("X"));
        QCOMPARE(find<PeriodTimer>("时钟抽号")->period(), 200);
        QCOMPARE(m_main->fakes.random->ranges().back().low, 200);
        QCOMPARE(m_main->fakes.random->ranges().back().high, 600);
        QVERIFY(m_main->fakes.dialogs->shown().empty());
        // The draw goes on reading the file chosen, in the sub-folder: changed there, the
        // list follows at the next tick.
        QVERIFY(
            platform::WriteWholeFile(ClassFolder() + QStringLiteral("/初二/2班.txt"), "Y-8\r\n"));
        QTRY_COMPARE_WITH_TIMEOUT(list->rows().cell(0, 1), QStringLiteral("Y"), 5000);

        // After "返回上一页" the next walk lists the same files once.
        find<QAbstractButton>("超级按钮5")->click();
        QCOMPARE(list->rows().rowCount(), 0);
        pick([](QDialog &picker) {
            auto *combo = picker.findChild<QComboBox *>(QStringLiteral("组合框1"));
            QVERIFY(!combo->itemText(1).isEmpty());
            QVERIFY(combo->itemText(2).isEmpty());
            picker.reject();
        });
    }

    // Two sub-folders each holding 三班.txt: the picker tells them apart by their folder, and
    // the one chosen is the one drawn from.
    void twinClassNamesShowTheirFolder() {
        QVERIFY(platform::CreateFolder(ClassFolder() + QStringLiteral("/初二")));
        QVERIFY(platform::CreateFolder(ClassFolder() + QStringLiteral("/初三")));
        QVERIFY(
            platform::WriteWholeFile(ClassFolder() + QStringLiteral("/初二/三班.txt"), "A-1\r\n"));
        QVERIFY(
            platform::WriteWholeFile(ClassFolder() + QStringLiteral("/初三/三班.txt"), "B-2\r\n"));
        pick([](QDialog &picker) {
            auto *combo = picker.findChild<QComboBox *>(QStringLiteral("组合框1"));
            QCOMPARE(combo->itemText(0), QStringLiteral("初二/三班.txt"));
            QCOMPARE(combo->itemText(1), QStringLiteral("初三/三班.txt"));
            combo->setCurrentIndex(1);
            picker.findChild<QPushButton *>(QStringLiteral("按钮1"))->click();
        });
        auto *list = find<ReportList>("超级列表框2");
        QCOMPARE(list->rows().rowCount(), 1);
        QCOMPARE(list->rows().cell(0, 1), QStringLiteral("B"));
    }

    // A class file saved by another program under a name GBK cannot write, holding a name
    // GBK lacks: listed by its own name, and its student drawn as written.
    void rareCharactersInAClassAndAName() {
        QFile file(ClassFolder() + QStringLiteral("/䶮班.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("张𠮷-01\n").toUtf8());
        file.close();
        pick([](QDialog &picker) {
            auto *combo = picker.findChild<QComboBox *>(QStringLiteral("组合框1"));
            QCOMPARE(combo->itemText(0), QStringLiteral("䶮班.txt"));
            combo->setCurrentIndex(0);
            picker.findChild<QPushButton *>(QStringLiteral("按钮1"))->click();
        });
        QVERIFY(m_main->fakes.dialogs->shown().empty());
        auto *list = find<ReportList>("超级列表框2");
        QCOMPARE(list->rows().rowCount(), 1);
        QCOMPARE(list->model()->index(0, 1).data().toString(), QStringLiteral("张𠮷"));
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("透明标签3")->text(), QStringLiteral("张𠮷"), 5000);
    }

    // A class deleted since the last walk is not offered again; the list of the 120 slots
    // opens as a short scrolling list.
    void thePickerOffersTheClassesThereNow() {
        for (const char *name : {"/1班.txt", "/2班.txt"}) {
            QVERIFY(platform::WriteWholeFile(ClassFolder() + QString::fromUtf8(name), "X-1\r\n"));
        }
        pick([](QDialog &picker) { picker.reject(); });
        QVERIFY(QFile::remove(ClassFolder() + QStringLiteral("/2班.txt")));
        pick([](QDialog &picker) {
            auto *combo = picker.findChild<QComboBox *>(QStringLiteral("组合框1"));
            QStringList offered;
            for (int i = 0; i < combo->count(); ++i) {
                if (!combo->itemText(i).isEmpty()) {
                    offered << combo->itemText(i);
                }
            }
            QCOMPARE(offered, QStringList{QStringLiteral("1班.txt")});
            QCOMPARE(combo->count(), 120);
            combo->showPopup();
            QAbstractItemView *shown = combo->view();
            QTRY_VERIFY(shown->isVisible());
            const int rowHeight = shown->sizeHintForRow(0);
            QVERIFY2(
                shown->height() <= 16 * rowHeight,
                qPrintable(
                    QStringLiteral("%1 px for rows of %2 px").arg(shown->height()).arg(rowHeight)));
            combo->hidePopup();
            picker.reject();
        });
    }

    // Closing the picker forgets the walk, so the next one lists every class once.
    void theCloseBoxForgetsTheWalk() {
        for (const char *name : {"/1班.txt", "/2班.txt"}) {
            QVERIFY(platform::WriteWholeFile(ClassFolder() + QString::fromUtf8(name), "A-1\r\n"));
        }
        int listedBefore = 0;
        pick([&listedBefore](QDialog &picker) {
            auto *combo = picker.findChild<QComboBox *>(QStringLiteral("组合框1"));
            for (int i = 0; i < combo->count(); ++i) {
                listedBefore += !combo->itemText(i).isEmpty();
            }
            picker.reject();
        });
        QCOMPARE(listedBefore, 2);
        pick([](QDialog &picker) {
            auto *combo = picker.findChild<QComboBox *>(QStringLiteral("组合框1"));
            QStringList listed{combo->itemText(0), combo->itemText(1)};
            listed.sort(); // in the folder's own order
            QCOMPARE(listed, (QStringList{QStringLiteral("1班.txt"), QStringLiteral("2班.txt")}));
            QVERIFY(combo->itemText(2).isEmpty());
            picker.reject();
        });
    }

    void moreThan120FilesAreSaidToBeLeftOut() {
        for (int i = 1; i <= 121; ++i) {
            QVERIFY(platform::WriteWholeFile(ClassFolder() + QStringLiteral("/%1.txt").arg(i),
                                             "A-1\r\n"));
        }
        // The first 120 are offered, every item a class.
        int listed = 0;
        pick([&listed](QDialog &picker) {
            auto *combo = picker.findChild<QComboBox *>(QStringLiteral("组合框1"));
            QCOMPARE(combo->count(), 120);
            for (int i = 0; i < combo->count(); ++i) {
                listed += combo->itemText(i).endsWith(QStringLiteral(".txt"));
            }
            picker.reject();
        });
        QCOMPARE(listed, 120);
        QCOMPARE(m_main->fakes.dialogs->shown().size(), size_t(1));
        QCOMPARE(m_main->fakes.dialogs->shown()[0].text,
                 QStringLiteral("班级太多了，只列出前120个班级"));
    }
};

QTEST_MAIN(TestClassPicker)
#include "tst_classpicker.moc"
