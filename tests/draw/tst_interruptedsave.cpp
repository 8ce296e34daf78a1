// A program killed in the middle of saving a roster leaves the old or the new roster whole,
// and nothing that the class picker would list as another class.
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "draw/ClassFolderWalk.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class TestInterruptedSave : public QObject {
    Q_OBJECT

private slots:
    void killedSavesLeaveAWholeRosterAndNoExtraClass() {
        TempProgramFiles folder;
        QVERIFY(EnsureDataFolders());
        const QString classFolder = ClassFolder();
        const QString roster = classFolder + QStringLiteral("/一班.txt");
        QVERIFY(platform::WriteWholeFile(roster, "A1-1\r\n"));

        // A large roster keeps the saver inside a write most of the time.
        QByteArray small, large;
        for (int i = 1; i <= 40; ++i) {
            small += QStringLiteral("A%1-%1\r\n").arg(i).toLatin1();
        }
        for (int i = 1; i <= 50000; ++i) {
            large += QStringLiteral("B%1-%1\r\n").arg(i).toLatin1();
        }
        const QByteArray first("A1-1\r\n");
        QTemporaryDir sources;
        const QString smallFile = sources.filePath(QStringLiteral("small"));
        const QString largeFile = sources.filePath(QStringLiteral("large"));
        QVERIFY(platform::WriteWholeFile(smallFile, small.toStdString()));
        QVERIFY(platform::WriteWholeFile(largeFile, large.toStdString()));

        int leftovers = 0;
        // A file that a kill leaves is rare (the bytes go to an unnamed file that gets its
        // name only just before the rename), so the kills go on until one is seen.
        for (int kill = 0; kill < 200 || (leftovers == 0 && kill < 2000); ++kill) {
            QProcess saver;
            saver.start(QStringLiteral(TALVENOR_SAVE_LOOP), {roster, smallFile, largeFile});
            QVERIFY(saver.waitForReadyRead(10000)); // saving, however slow its start
            QThread::usleep(QRandomGenerator::global()->bounded(0, 20000));
            QCOMPARE(saver.state(), QProcess::Running); // no save failed
            saver.kill();
            QVERIFY(saver.waitForFinished());
            QFile file(roster);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            QVERIFY2(
                content == small || content == large || content == first,
                qPrintable(QStringLiteral("kill %1 left %2 bytes").arg(kill).arg(content.size())));
            leftovers = int(QDir(classFolder).entryList(QDir::Files | QDir::Hidden).size()) - 1;
        }
        // The kills must have caught saves in the middle, or this test shows nothing.
        QVERIFY2(leftovers > 0, "no save was ever interrupted");

        const FoundRosters found = WalkClassFolder(classFolder);
        QCOMPARE(found.count, 1);
        QCOMPARE(found.rosters[0].name, QStringLiteral("一班.txt"));

        // Leftovers old enough to belong to no running save go with the next save.
        for (const QString &name : QDir(classFolder).entryList(QDir::Files | QDir::Hidden)) {
            QFile leftover(classFolder + u'/' + name);
            QVERIFY(leftover.open(QIODevice::ReadWrite));
            QVERIFY(leftover.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                         QFileDevice::FileModificationTime));
        }
        QVERIFY(platform::WriteWholeFile(roster, "C-1\r\n"));
        QCOMPARE(QDir(classFolder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("一班.txt")});
    }
};

QTEST_GUILESS_MAIN(TestInterruptedSave)
#include "tst_interruptedsave.moc"
