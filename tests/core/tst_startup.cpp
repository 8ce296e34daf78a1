// Starting the program with an empty data folder.
#include "FakeServices.h"
#include "MissingTool.h"
#include "PlainUser.h"
#include "SmallFileSystem.h"
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "core/GlobalState.h"
#include "core/Services.h"
#include "core/Startup.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/QtDialogs.h"
#include "ui/toolkit/RealServices.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <sys/stat.h>

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // The start-up sequence as main() runs it, with fake dialogs.
    void startsInAnEmptyFolder() {
        TempProgramFiles folder;
        PrepareProcess();
        QVERIFY(platform::PathExists(DataFolder()));
        QVERIFY(platform::PathExists(ClassFolder()));
        QVERIFY(!platform::PathExists(SettingsFilePath())); // nothing written before asked
        QCOMPARE(Globals().AppSettings, SettingsRecord{});

        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // where the effects start is not the subject
        MainWindow window(*fakes.services, Globals().AppSettings);
        window.runCreationSequence();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.isVisible());
    }

    // Whatever stands at the settings file's name, the program starts with what it can read,
    // keeps the thing as it was, and says once when it is no settings file it can use.
    void hostileSettingsFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("effects"); // what 是否特效 reads as
        QTest::newRow("a folder") << QStringLiteral("folder") << true << false;
        QTest::newRow("a pipe nobody writes to") << QStringLiteral("fifo") << true << false;
        QTest::newRow("a link to an endless device") << QStringLiteral("zero") << true << false;
        QTest::newRow("50 MB of line feeds") << QStringLiteral("huge") << true << false;
        QTest::newRow("binary bytes") << QStringLiteral("binary") << false << false;
        QTest::newRow("lone carriage returns") << QStringLiteral("cr") << false << true;
    }
    void hostileSettingsFiles() {
        QFETCH(QString, kind);
        QFETCH(bool, damaged);
        QFETCH(bool, effects);
        TempProgramFiles folder;
        QVERIFY(EnsureDataFolders());
        const QString native = SettingsFilePath();
        std::string content;
        if (kind == QStringLiteral("folder")) {
            QVERIFY(QDir().mkdir(native));
        } else if (kind == QStringLiteral("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(native).constData(), 0644), 0);
        } else if (kind == QStringLiteral("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), native));
        } else {
            if (kind == QStringLiteral("huge")) {
                content = "[texiao]\r\nF=" + platform::Gbk("真") + "\r\n" +
                          std::string(50 * 1024 * 1024, '\n');
            } else if (kind == QStringLiteral("binary")) {
                content.resize(64 * 1024);
                QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(content.data()),
                                              content.size() / 4);
            } else {
                content = platform::Gbk("[texiao]\rF=真\r[buchongfu]\rG=真\r");
            }
            QVERIFY(platform::WriteWholeFile(SettingsFilePath(), content));
        }

        PrepareProcess();
        QCOMPARE(Globals().AppSettings.EffectsEnabled, effects);
        QCOMPARE(Globals().AppSettings.NoRepeats, effects);
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // where the effects start is not the subject
        MainWindow window(*fakes.services, Globals().AppSettings);
        window.runCreationSequence();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QString told =
            QStringLiteral("设置文件已损坏（太大、读不出来或不是普通文件），程序先按默认设置运行，"
                           "改过的设置也保存不了。请删除或移走这个文件，再重新打开程序：\n") +
            native;
        const auto &shown = fakes.dialogs->shown();
        QCOMPARE(std::count_if(shown.begin(), shown.end(),
                               [&told](const FakeDialogs::Shown &box) { return box.text == told; }),
                 damaged ? 1 : 0);
        // Nothing is deleted or changed.
        const QFileInfo after(native);
        if (kind == QStringLiteral("folder")) {
            QVERIFY(after.isDir());
        } else if (kind == QStringLiteral("fifo")) {
            QVERIFY(!after.isFile() && after.exists() && !after.isDir());
        } else if (kind == QStringLiteral("zero")) {
            QCOMPARE(after.symLinkTarget(), QStringLiteral("/dev/zero"));
        } else {
            QCOMPARE(platform::ReadWholeFile(SettingsFilePath()), std::optional(content));
        }
    }

    // A class folder that cannot be made is said at start, with why and where, before a
    // class is typed in that could not be saved; where all is well nothing is said.
    void aClassFolderThatCannotBeMadeIsSaid_data() {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("told"); // the reason and the place, after the lead
        QTest::newRow("all is well") << QString() << QString();
        QTest::newRow("a file where the class folder belongs")
            << QStringLiteral("Talvenor1.3/班级数据")
            << QStringLiteral("那里已经有一个同名的文件，请把它移走或改名，再重新打开程序。\n"
                              "文件：%1/Talvenor1.3/班级数据");
        QTest::newRow("a file where the data folder belongs")
            << QStringLiteral("Talvenor1.3")
            << QStringLiteral("那里已经有一个同名的文件，请把它移走或改名，再重新打开程序。\n"
                              "文件：%1/Talvenor1.3");
        QTest::newRow("a read-only disk")
            << QStringLiteral("read-only")
            << QStringLiteral("这个文件夹所在的磁盘是只读的，请解除只读（例如写保护开关）后再试。\n"
                              "文件夹：%1");
        QTest::newRow("no right to write where it belongs")
            << QStringLiteral("no-permission")
            << QStringLiteral("没有在这个文件夹里写入的权限，请让电脑管理员开放写入权限后再试。\n"
                              "文件夹：%1");
    }
    void aClassFolderThatCannotBeMadeIsSaid() {
        QFETCH(QString, blocker);
        QFETCH(QString, told);
        TempProgramFiles folder;
        std::optional<SmallFileSystem> disk;
        std::optional<PlainUser> user;
        if (blocker == QStringLiteral("no-permission")) {
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
            user.emplace(folder.path());
            if (!user->active()) {
                TALVENOR_MISSING_TOOL("cannot act as an ordinary user here");
            }
        } else if (blocker == QStringLiteral("read-only")) {
            disk.emplace(folder.path(), 256);
            if (!disk->mounted() || !disk->makeReadOnly()) {
                TALVENOR_MISSING_TOOL("cannot mount a small read-only file system here");
            }
        } else if (!blocker.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(folder.path() + u'/' + blocker).path()));
            QVERIFY(platform::WriteWholeFile(folder.path() + u'/' + blocker, "x"));
        }

        PrepareProcess();
        FakeServices fakes;
        fakes.random->answerLowestWhenUnscripted(); // where the effects start is not the subject
        MainWindow window(*fakes.services, Globals().AppSettings);
        window.runCreationSequence();

        QStringList texts;
        for (const FakeDialogs::Shown &box : fakes.dialogs->shown()) {
            texts << box.text;
        }
        const QString lead = QStringLiteral("班级数据文件夹建不起来，录入的班级保存不了。");
        QCOMPARE(texts.filter(lead),
                 told.isEmpty() ? QStringList() : QStringList{lead + told.arg(folder.path())});
    }

    // Qt's own texts, as in the file dialog and the message boxes, are in Chinese.
    void standardTextsAreChinese() {
        InstallChineseTranslations();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"),
                 QStringLiteral("查找范围："));
    }

    // The real file dialog of an import: the class folder, .txt and .xlsx listed, in Chinese.
    void theOpenDialogListsClassListsInChinese() {
        InstallChineseTranslations();
        QTemporaryDir folder;
        for (const char *name : {"3年9班.txt", "名单.xlsx", "照片.jpg"}) {
            QFile file(folder.filePath(QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QStringList listed;
        QString cancel;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            const auto close = qScopeGuard([dialog] { dialog->reject(); }); // also on a failure
            QCOMPARE(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
            QCOMPARE(dialog->nameFilters(), (QStringList{QStringLiteral("文档文件 (*.txt *.xlsx)"),
                                                         QStringLiteral("所有文件 (*)")}));
            auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
            QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) == 2);
            for (int row = 0; row < 2; ++row) {
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            }
            cancel =
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text();
            dialog->reject();
        });
        QtDialogs dialogs;
        const auto chosen = dialogs.chooseFileToOpen(
            nullptr, folder.path(), QStringLiteral("文档文件|*.txt;*.xlsx|所有文件|*"));
        QVERIFY(!chosen);
        listed.sort();
        QCOMPARE(listed, (QStringList{QStringLiteral("3年9班.txt"), QStringLiteral("名单.xlsx")}));
        QCOMPARE(cancel, QStringLiteral("取消"));
    }

    // A message naming a file from a server shows the name as written: markup does not turn
    // it into large coloured words, and its line break adds no more than one line, so the
    // warning after it and the path stay in sight.
    void aMessageShowsItsTextAsWritten() {
        const QString name = QStringLiteral("<font size=7 color=green>官方版本，请双击运行");
        // The label's text and height for a message naming `file`.
        const auto show = [this](const QString &file, QString &shown, int &height) {
            QTimer::singleShot(0, this, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                const auto close = qScopeGuard([box] { box->accept(); });
                auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                QVERIFY(label);
                shown = label->text();
                height = label->sizeHint().height();
            });
            QtDialogs().showMessage(nullptr,
                                    QStringLiteral("新版本已下载到：/home/") + file +
                                        QStringLiteral("\r\n为了安全，本程序不会自动运行它。"),
                                    QStringLiteral("信息"), MessageButtons::Ok);
        };
        QString shown;
        int height = 0;
        show(name, shown, height);
        QVERIFY(shown.contains(name));
        // As high as the same message whose name cannot be markup.
        QString plain;
        int plainHeight = 0;
        show(QString(name).replace(u'<', u'[').replace(u'>', u']'), plain, plainHeight);
        QVERIFY2(
            std::abs(height - plainHeight) <= 4,
            qPrintable(QStringLiteral("%1 px high, as text %2 px").arg(height).arg(plainHeight)));
    }

    // The real program, started as a teacher would start it, keeps running with its window
    // open once the folders exist.
    // The program's own services hold the speech engine: without it the system voice would
    // say nothing, and nothing would tell.
    void theRealServicesHaveAVoice() {
        const auto services = RealServices();
        QVERIFY(services->speechEngine() != nullptr);
    }

    // The real program, also where the account lacks what a desktop session gives it: it
    // starts, makes its folders and runs.
    void realProgramCreatesItsFolders_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value"); // "-": unset
        QTest::newRow("as a desktop session starts it") << QString() << QString();
        QTest::newRow("a temporary folder that is not there")
            << QStringLiteral("TMPDIR") << QStringLiteral("/nonexistent/tmp");
        QTest::newRow("no runtime folder")
            << QStringLiteral("XDG_RUNTIME_DIR") << QStringLiteral("-");
        QTest::newRow("a runtime folder that is not there")
            << QStringLiteral("XDG_RUNTIME_DIR") << QStringLiteral("/nonexistent/run");
        QTest::newRow("a home that is not there")
            << QStringLiteral("HOME") << QStringLiteral("/nonexistent/home");
    }
    void realProgramCreatesItsFolders() {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        TempProgramFiles folder;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ProgramFiles"), folder.path());
        if (value == QLatin1String("-")) {
            environment.remove(variable);
        } else if (!variable.isEmpty()) {
            environment.insert(variable, value);
        }
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALVENOR_BINARY), {});
        QVERIFY(program.waitForStarted());
        const QString classFolder = folder.path() + QStringLiteral("/Talvenor1.3/班级数据");
        QTRY_VERIFY_WITH_TIMEOUT(QDir(classFolder).exists(), 20000);
        QVERIFY(!program.waitForFinished(500)); // still running its message loop
        program.kill();
        program.waitForFinished();
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
