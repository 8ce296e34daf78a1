// Walking the class folder into the 120-slot tables.
#include "TempProgramFiles.h"
#include "core/Folders.h"
#include "core/GlobalState.h"
#include "draw/ClassFolderWalk.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <set>
#include <sys/stat.h>

using platform::Gbk;
using namespace std::string_literals;

class TestClassFolderWalk : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFiles> m_folder;

    QString native(const char *relative) const {
        return m_folder->nativePath() + QStringLiteral("/Talvenor1.3/班级数据/") +
               QString::fromUtf8(relative);
    }
    void touch(const char *relative) const {
        QFile file(native(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("A-1\r\n");
    }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (int slot = 1; slot <= Globals().FoundRosterCount; ++slot) {
            result.push_back(Globals().RosterNameTable.get(slot));
        }
        return result;
    }

private slots:
    void init() {
        m_folder = std::make_unique<TempProgramFiles>();
        QVERIFY(EnsureDataFolders());
        Globals() = GlobalState{};
    }
    void cleanup() { m_folder.reset(); }

    void filesFirstThenSubfoldersDepthFirst() {
        touch("1班.txt");
        touch("notes"); // every file counts, whatever its name
        QVERIFY(QDir().mkpath(native("初二/甲")));
        touch("初二/2班.txt");
        touch("初二/甲/3班.txt");
        QCOMPARE(WalkClassFolder(ClassFolder()), 4);
        QCOMPARE(Globals().FoundRosterCount, 4);
        const std::vector<std::string> found = names();
        // The class folder's own files come before those of its sub-folders, and a
        // sub-folder's files before those of its own sub-folders.
        const std::set<std::string> rootFiles(found.begin(), found.begin() + 2);
        QCOMPARE(rootFiles, (std::set<std::string>{Gbk("1班.txt"), "notes"}));
        QCOMPARE(found[2], Gbk("2班.txt"));
        QCOMPARE(found[3], Gbk("3班.txt"));
        QCOMPARE(Globals().RosterFolderTable.get(3), ClassFolder() + Gbk("\\初二\\"));
        QCOMPARE(Globals().RosterFolderTable.get(4), ClassFolder() + Gbk("\\初二\\甲\\"));
        QCOMPARE(Globals().RosterFolderTable.get(1), ClassFolder() + "\\");
    }

    void theCountAddsUpAcrossWalks() {
        touch("1班.txt");
        WalkClassFolder(ClassFolder());
        WalkClassFolder(ClassFolder() + "\\"); // a trailing separator is not doubled
        QCOMPARE(Globals().FoundRosterCount, 2);
        QCOMPARE(Globals().RosterFolderTable.get(2), ClassFolder() + "\\");
    }

    void moreThanTheTablesHold() {
        for (int i = 1; i <= 125; ++i) {
            touch(QStringLiteral("班%1.txt").arg(i).toUtf8().constData());
        }
        QCOMPARE(WalkClassFolder(ClassFolder()), 125);
        QCOMPARE(Globals().FoundRosterCount, 120);
        QVERIFY(!Globals().RosterNameTable.get(120).empty());
    }

    void linksBackToAFolderEndTheWalk() {
        touch("1班.txt");
        QVERIFY(QFile::link(native(""), native("loop")));
        QVERIFY(QFile::link(m_folder->nativePath(), native("up")));
        QCOMPARE(WalkClassFolder(ClassFolder()), 1);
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
        QCOMPARE(WalkClassFolder(ClassFolder()), 1);
        QCOMPARE(names(), std::vector<std::string>{Gbk("1班.txt")});
    }

    // Inside the class folder a link is followed, and what it leads to is listed once.
    void aLinkWithinTheFolderIsWalkedOnce() {
        QVERIFY(QDir().mkpath(native("初二")));
        touch("初二/2班.txt");
        QVERIFY(QFile::link(QStringLiteral("初二"), native("快捷")));
        QCOMPARE(WalkClassFolder(ClassFolder()), 1);
        QCOMPARE(names(), std::vector<std::string>{Gbk("2班.txt")});
    }

    // Only files with a roster to read are classes: a pipe, a link to nothing and a loop of
    // links are not listed (choosing one would draw from an empty roster).
    void oddEntriesAreNoClasses() {
        mkfifo(QFile::encodeName(native("管道.txt")).constData(), 0600);
        QVERIFY(QFile::link(native("gone.txt"), native("断链.txt")));
        QVERIFY(QFile::link(native("环B.txt"), native("环A.txt")));
        QVERIFY(QFile::link(native("环A.txt"), native("环B.txt")));
        touch(".hidden.txt");
        WalkClassFolder(ClassFolder());
        QCOMPARE(names(), std::vector<std::string>{".hidden.txt"});
    }

    void aMissingFolderListsNothing() {
        QCOMPARE(WalkClassFolder(ClassFolder() + "\\nowhere"), 0);
        QCOMPARE(Globals().FoundRosterCount, 0);
    }
};

QTEST_GUILESS_MAIN(TestClassFolderWalk)
#include "tst_classfolderwalk.moc"
