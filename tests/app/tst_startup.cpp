// Starting the program with an empty data folder.
#include "FakeServices.h"
#include "TempProgramFiles.h"
#include "app/Folders.h"
#include "app/GlobalState.h"
#include "app/Startup.h"
#include "platform/FileSystem.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/Services.h"

#include <QDir>
#include <QProcess>
#include <QTest>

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
        MainWindow window(*fakes.services);
        window.runCreationSequence();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.isVisible());
    }

    // Qt's own texts, as in the file dialog and the message boxes, are in Chinese.
    void standardTextsAreChinese() {
        InstallChineseTranslations();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
    }

    // The real program, started as a teacher would start it, keeps running with its window
    // open once the folders exist.
    void realProgramCreatesItsFolders() {
        TempProgramFiles folder;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ProgramFiles"), folder.nativePath());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALVENOR_BINARY), {});
        QVERIFY(program.waitForStarted());
        const QString classFolder = folder.nativePath() + QStringLiteral("/Talvenor1.3/班级数据");
        QTRY_VERIFY_WITH_TIMEOUT(QDir(classFolder).exists(), 20000);
        QVERIFY(!program.waitForFinished(500)); // still running its message loop
        program.kill();
        program.waitForFinished();
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
