// Where the data folder's parent comes from.
#include "platform/SystemFolders.h"

#include <QDir>
#include <QTest>

using namespace platform;

// Each row sets only the variables it gives. cleanup() clears both, so one row's environment never
// carries into the next.
class TestSystemFolders : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this after every data row, not just once after the whole function.
    void cleanup() {
        qunsetenv("ProgramFiles");
        qunsetenv("XDG_DATA_HOME");
    }

    void programFilesFolder_data() {
        // A null QByteArray means the variable stays unset. The second row depends on this: it
        // sets ProgramFiles to the empty string, which is not the same as leaving it out.
        QTest::addColumn<QByteArray>("programFiles"); // null: unset
        QTest::addColumn<QByteArray>("dataHome");     // null: unset
        QTest::addColumn<QString>("folder");
        QTest::newRow("the variable, without its trailing separator")
            << QByteArray("/srv/学校/") << QByteArray() << QStringLiteral("/srv/学校");
        QTest::newRow("an empty variable falls back to the data home")
            << QByteArray("") << QByteArray("/home/t/data") << QStringLiteral("/home/t/data");
        // ProgramFiles is unset and XDG_DATA_HOME is relative, so the expected folder is
        // .local/share under the home directory.
        QTest::newRow("a relative data home is ignored")
            << QByteArray() << QByteArray("relative/data")
            << QDir::homePath() + QStringLiteral("/.local/share");
        // Removing the trailing separator must not reduce "/" to an empty path.
        QTest::newRow("the root stays the root")
            << QByteArray("/") << QByteArray() << QStringLiteral("/");
    }
    void programFilesFolder() {
        QFETCH(QByteArray, programFiles);
        QFETCH(QByteArray, dataHome);
        QFETCH(QString, folder);
        if (!programFiles.isNull()) {
            qputenv("ProgramFiles", programFiles);
        }
        if (!dataHome.isNull()) {
            qputenv("XDG_DATA_HOME", dataHome);
        }
        QCOMPARE(ProgramFilesFolder(), folder);
    }
};

QTEST_GUILESS_MAIN(TestSystemFolders)
#include "tst_systemfolders.moc"
