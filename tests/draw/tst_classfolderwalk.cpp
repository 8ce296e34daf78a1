// Walking the class folder: the classes found, the first 120 of them listed.
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "draw/ClassFolderWalk.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <set>
#include <sys/stat.h>

class TestClassFolderWalk : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFiles> m_folder;

    QString native(const char *relative) const {
        return m_folder->path() + QStringLiteral("/Talvenor1.3/班级数据/") +
               QString::fromUtf8(relative);
    }
    void touch(const char *relative) const {
        QFile file(native(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("A-1\r\n");
    }
    static QStringList names(const FoundRosters &found) {
        QStringList result;
        for (const FoundRoster &roster : found.rosters) {
            result << roster.name;
        }
        return result;
    }

private slots:
    void init() {
        m_folder = std::make_unique<TempProgramFiles>();
        QVERIFY(EnsureDataFolders());
    }
    void cleanup() { m_folder.reset(); }

    void filesFirstThenSubfoldersDepthFirst() {
        touch("1班.txt");
        touch("notes"); // every file counts, whatever its name
        QVERIFY(QDir().mkpath(native("初二/甲")));
        touch("初二/2班.txt");
        touch("初二/甲/3班.txt");
        const FoundRosters found = WalkClassFolder(ClassFolder());
        QCOMPARE(found.count, 4);
        const QStringList listed = names(found);
        QCOMPARE(listed.size(), 4);
        // The class folder's own files come before those of its sub-folders, and a
        // sub-folder's files before those of its own sub-folders.
        const std::set<QString> rootFiles(listed.begin(), listed.begin() + 2);
        QCOMPARE(rootFiles,
                 (std::set<QString>{QStringLiteral("1班.txt"), QStringLiteral("notes")}));
        QCOMPARE(listed[2], QStringLiteral("2班.txt"));
        QCOMPARE(listed[3], QStringLiteral("3班.txt"));
        QCOMPARE(found.rosters[0].folder, ClassFolder());
        QCOMPARE(found.rosters[2].folder, ClassFolder() + QStringLiteral("/初二"));
        QCOMPARE(found.rosters[3].path(), native("初二/甲/3班.txt"));
        QVERIFY(QFileInfo(found.rosters[3].path()).isFile());
    }

    // Whatever order the file system keeps, the classes come as a teacher reads them: numbers
    // by value, Chinese by pinyin, letters in either case together; sub-folders likewise.
    void classesComeInTheOrderATeacherReads() {
        for (const char *name : {"10班.txt", "2班.txt", "b.txt", "1班.txt", "A.txt", "一班.txt",
                                 "二班.txt", "三班.txt"}) {
            touch(name);
        }
        for (const char *sub : {"初三", "初二", "10", "9"}) {
            QVERIFY(QDir().mkpath(native(sub)));
            touch((QString::fromUtf8(sub) + QStringLiteral("/x.txt")).toUtf8().constData());
        }
        const FoundRosters found = WalkClassFolder(ClassFolder());
        QStringList listed;
        for (const FoundRoster &roster : found.rosters) {
            listed << (roster.within.isEmpty() ? roster.name : roster.within + u'/' + roster.name);
        }
        QCOMPARE(listed, (QStringList{QStringLiteral("1班.txt"), QStringLiteral("2班.txt"),
                                      QStringLiteral("10班.txt"), QStringLiteral("二班.txt"),
                                      QStringLiteral("三班.txt"), QStringLiteral("一班.txt"),
                                      QStringLiteral("A.txt"), QStringLiteral("b.txt"),
                                      QStringLiteral("9/x.txt"), QStringLiteral("10/x.txt"),
                                      QStringLiteral("初二/x.txt"), QStringLiteral("初三/x.txt")}));
    }

    // Files of one name in several folders are shown with their sub-folder; every other
    // class by its name alone.
    void sameNamesAreToldApartByTheirFolder() {
        QVERIFY(QDir().mkpath(native("初二/甲")));
        QVERIFY(QDir().mkpath(native("初三")));
        for (const char *name :
             {"三班.txt", "初二/三班.txt", "初二/甲/三班.txt", "初三/三班.txt", "初三/四班.txt"}) {
            touch(name);
        }
        QCOMPARE(ClassLabels(WalkClassFolder(ClassFolder()).rosters),
                 (QStringList{QStringLiteral("三班.txt"), QStringLiteral("初二/三班.txt"),
                              QStringLiteral("初二/甲/三班.txt"), QStringLiteral("初三/三班.txt"),
                              QStringLiteral("四班.txt")}));
    }

    // Each walk lists what is there now, nothing of an earlier walk: a class deleted since is
    // gone, none is listed twice, and the folder given with a trailing or doubled separator
    // gives the same clean paths.
    void eachWalkStartsAfresh() {
        touch("1班.txt");
        touch("2班.txt");
        QCOMPARE(WalkClassFolder(ClassFolder()).count, 2);
        QVERIFY(QFile::remove(native("2班.txt")));
        QString doubled = ClassFolder();
        doubled.replace(QStringLiteral("/班级数据"), QStringLiteral("//班级数据"));
        for (const QString &given : {ClassFolder() + u'/', doubled}) {
            const FoundRosters found = WalkClassFolder(given);
            QCOMPARE(found.count, 1);
            QCOMPARE(names(found), QStringList{QStringLiteral("1班.txt")});
            QCOMPARE(found.rosters[0].path(), native("1班.txt"));
        }
    }

    void moreThanThePickerLists() {
        for (int i = 1; i <= 125; ++i) {
            touch(QStringLiteral("班%1.txt").arg(i).toUtf8().constData());
        }
        const FoundRosters found = WalkClassFolder(ClassFolder());
        QCOMPARE(found.count, 125);
        QCOMPARE(found.rosters.size(), size_t(120));
        QVERIFY(QFileInfo(found.rosters.back().path()).isFile());
    }

    void linksBackToAFolderEndTheWalk() {
        touch("1班.txt");
        QVERIFY(QFile::link(native(""), native("loop")));
        QVERIFY(QFile::link(m_folder->path(), native("up")));
        QCOMPARE(WalkClassFolder(ClassFolder()).count, 1);
    }

    // The walk stays inside the class folder: a link that leads above it (where the settings
    // file lies), to it again, or anywhere else outside, lists nothing from there.
    void linksOutOfTheFolderAreNotFollowed_data() {
        QTest::addColumn<QString>("target"); // relative to the class folder
        QTest::newRow("the folder above") << QStringLiteral("..");
        QTest::newRow("two folders above") << QStringLiteral("../..");
        QTest::newRow("the class folder itself") << QStringLiteral(".");
        QTest::newRow("a folder beside the class folder") << QStringLiteral("../其他");
    }
    void linksOutOfTheFolderAreNotFollowed() {
        QFETCH(QString, target);
        touch("1班.txt");
        QVERIFY(platform::WriteWholeFile(SettingsFilePath(), "[texiao]\r\nF=1\r\n"));
        QVERIFY(QDir().mkpath(native("../其他")));
        touch("../其他/旧名单.txt");
        QVERIFY(QFile::link(target, native("链接")));
        const FoundRosters found = WalkClassFolder(ClassFolder());
        QCOMPARE(found.count, 1);
        QCOMPARE(names(found), QStringList{QStringLiteral("1班.txt")});
    }

    // Inside the class folder a link is followed, and what it leads to is listed once.
    void aLinkWithinTheFolderIsWalkedOnce() {
        QVERIFY(QDir().mkpath(native("初二")));
        touch("初二/2班.txt");
        QVERIFY(QFile::link(QStringLiteral("初二"), native("快捷")));
        const FoundRosters found = WalkClassFolder(ClassFolder());
        QCOMPARE(found.count, 1);
        QCOMPARE(names(found), QStringList{QStringLiteral("2班.txt")});
    }

    // Only files with a roster to read are classes: a pipe, a link to nothing and a loop of
    // links are not listed (choosing one would draw from an empty roster).
    void oddEntriesAreNoClasses() {
        mkfifo(QFile::encodeName(native("管道.txt")).constData(), 0600);
        QVERIFY(QFile::link(native("gone.txt"), native("断链.txt")));
        QVERIFY(QFile::link(native("环B.txt"), native("环A.txt")));
        QVERIFY(QFile::link(native("环A.txt"), native("环B.txt")));
        touch(".hidden.txt");
        QCOMPARE(names(WalkClassFolder(ClassFolder())), QStringList{QStringLiteral(".hidden.txt")});
    }

    void aMissingFolderListsNothing() {
        const FoundRosters found = WalkClassFolder(ClassFolder() + QStringLiteral("/nowhere"));
        QCOMPARE(found.count, 0);
        QVERIFY(found.rosters.empty());
    }
};

QTEST_GUILESS_MAIN(TestClassFolderWalk)
#include "tst_classfolderwalk.moc"
