// One program per data folder, tried with real processes: a second start finds the first
// whatever its temporary folder, no other account can stop a start or defeat the guard, and
// a program ended by a signal or killed leaves nothing that stops the next start.
#include "MissingTool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 30000;

// Where a start looks: the data folder, the temporary and the runtime folder it is given.
struct Place {
    QString dataFolder;
    QString tmp;
    QString runtime; // empty: none set
};

void Start(QProcess &probe, const Place &place) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), place.tmp);
    if (place.runtime.isEmpty()) {
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    } else {
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), place.runtime);
    }
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(TALVENOR_INSTANCE_PROBE), {place.dataFolder});
}

// The first line the probe says.
QByteArray FirstWord(QProcess &probe) {
    if (!probe.canReadLine()) {
        probe.waitForReadyRead(kWaitMs);
    }
    return probe.readLine().trimmed();
}

// What a second start to `place` says, the first one running.
QByteArray SecondStart(const Place &place) {
    QProcess second;
    Start(second, place);
    second.waitForFinished(kWaitMs);
    return second.readAllStandardOutput().trimmed();
}

void End(QProcess &probe) {
    probe.kill();
    probe.waitForFinished(kWaitMs);
}

// The names the guard once used in the shared temporary folder, which anyone can compute.
QString OldName(const QString &dataFolder) {
    const QString owned =
        QFileInfo(dataFolder).canonicalFilePath() + u'\n' + QString::number(::getuid());
    return QStringLiteral("talvenor-") +
           QString::fromLatin1(QCryptographicHash::hash(owned.toUtf8(), QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(24));
}

// The files of a folder whose names look like the guard's.
QStringList GuardFiles(const QString &folder) {
    static const QRegularExpression guard(QStringLiteral("^talvenor-[0-9a-f]{24}"));
    return QDir(folder, {}, QDir::Name,
                QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
        .entryList()
        .filter(guard);
}

// Runs `command` as the account "nobody"; false where this user cannot switch.
bool AsNobody(const QStringList &command) {
    if (::geteuid() != 0) {
        return false;
    }
    QProcess runuser;
    runuser.start(
        QStringLiteral("runuser"),
        QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")} +
            command);
    return runuser.waitForFinished(kWaitMs) && runuser.exitStatus() == QProcess::NormalExit &&
           runuser.exitCode() == 0;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    // Short: a socket's address has room for 107 bytes, and the tests' own folders are deep.
    QTemporaryDir m_world{QDir::tempPath() + QStringLiteral("/si-XXXXXX")};

    Place NewPlace(const QString &tag) const {
        Place place{m_world.filePath(tag + QStringLiteral("/data")),
                    m_world.filePath(tag + QStringLiteral("/tmp")),
                    m_world.filePath(tag + QStringLiteral("/runtime"))};
        QDir().mkpath(place.dataFolder);
        QDir().mkpath(place.tmp);
        QDir().mkpath(place.runtime);
        // Laid out as on a PC: other accounts may pass through to the shared temporary
        // folder; the runtime folder is the user's alone.
        ::chmod(QFile::encodeName(m_world.path()).constData(), 0755);
        ::chmod(QFile::encodeName(m_world.filePath(tag)).constData(), 0755);
        ::chmod(QFile::encodeName(place.runtime).constData(), 0700);
        return place;
    }

private slots:
    // Started twice with different temporary folders (a terminal's TMPDIR, a desktop's), the
    // second start still finds the first and ends; the shared temporary folder holds nothing.
    void oneProgramWhateverTheTemporaryFolder() {
        const Place first = NewPlace(QStringLiteral("t"));
        Place other = first;
        other.tmp = m_world.filePath(QStringLiteral("other-tmp"));
        QDir().mkpath(other.tmp);

        // The machine's /tmp is shared: only what these starts add to it counts.
        const QStringList inSharedTmp = GuardFiles(QStringLiteral("/tmp"));
        QProcess running;
        Start(running, first);
        QCOMPARE(FirstWord(running), QByteArray("first"));
        QCOMPARE(SecondStart(other), QByteArray("second reached"));
        QByteArray said; // the macro asks once more after the wait: what was read is kept
        QTRY_VERIFY_WITH_TIMEOUT((said += running.readAllStandardOutput()).contains("asked"),
                                 kWaitMs);
        QCOMPARE(GuardFiles(first.tmp), QStringList());
        QCOMPARE(GuardFiles(other.tmp), QStringList());
        QCOMPARE(GuardFiles(QStringLiteral("/tmp")), inSharedTmp);
        End(running);
    }

    // Another account makes files and a socket at the names the guard used to take in /tmp:
    // the start runs as the first, and a second start still finds it.
    void anotherAccountCannotStopOrDefeatTheGuard() {
        const Place place = NewPlace(QStringLiteral("o"));
        const QString name = OldName(place.dataFolder);
        QStringList made;
        for (const QString &folder : {place.tmp, QStringLiteral("/tmp")}) {
            const QString base = QDir(folder).filePath(name);
            made << base + QStringLiteral(".lock") << base;
        }
        ::chmod(QFile::encodeName(place.tmp).constData(), 01777); // shared, as /tmp is
        const auto removeMade = qScopeGuard([&] {
            for (const QString &path : made) {
                QFile::remove(path);
            }
        });
        // A lock file with no live program in it, and a socket nobody answers on.
        const bool madeAll =
            AsNobody({QStringLiteral("touch"), made[0]}) &&
            AsNobody({QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"),
                      QStringLiteral(
                          "import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])"),
                      made[1]}) &&
            AsNobody({QStringLiteral("touch"), made[2], made[3]});
        if (!madeAll) {
            if (qEnvironmentVariableIsSet("CI")) {
                QFAIL("runuser could not act as nobody");
            }
            QSKIP("needs root to act as another account (runuser -u nobody)");
        }

        QProcess running;
        Start(running, place);
        QCOMPARE(FirstWord(running), QByteArray("first"));
        QCOMPARE(SecondStart(place), QByteArray("second reached"));
        End(running);
    }

    // Ended by the session (SIGTERM), Ctrl+C (SIGINT) or a closed terminal (SIGHUP), the
    // program leaves neither its lock nor its address; killed outright it leaves them, but
    // they stop no later start.
    void anEndedProgramHoldsNothing_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("leavesNothing");
        QTest::newRow("ended by the session") << int(SIGTERM) << true;
        QTest::newRow("interrupted in its terminal") << int(SIGINT) << true;
        QTest::newRow("its terminal closed") << int(SIGHUP) << true;
        QTest::newRow("killed outright") << int(SIGKILL) << false;
    }
    void anEndedProgramHoldsNothing() {
        QFETCH(int, signal);
        QFETCH(bool, leavesNothing);
        const Place place = NewPlace(QString::number(signal));
        QProcess running;
        Start(running, place);
        QCOMPARE(FirstWord(running), QByteArray("first"));
        QCOMPARE(GuardFiles(place.runtime).size(), 2); // its lock and its address
        ::kill(static_cast<pid_t>(running.processId()), signal);
        QVERIFY(running.waitForFinished(kWaitMs));
        QCOMPARE(running.exitStatus(), QProcess::CrashExit); // ended by that signal, as before
        if (leavesNothing) {
            QCOMPARE(GuardFiles(place.runtime), QStringList());
        }

        QProcess next;
        Start(next, place);
        QCOMPARE(FirstWord(next), QByteArray("first"));
        QCOMPARE(SecondStart(place), QByteArray("second reached"));
        End(next);
    }

    // Without a runtime folder that is the user's alone, the guard lives in the data folder,
    // never in the shared temporary folder.
    void withoutAPrivateRuntimeFolder_data() {
        QTest::addColumn<QString>("runtime");
        QTest::newRow("none set") << QString();
        QTest::newRow("set to a folder that is not there") << QStringLiteral("missing");
        QTest::newRow("open to everybody") << QStringLiteral("open");
        QTest::newRow("a file") << QStringLiteral("file");
        QTest::newRow("too deep for an address") << QStringLiteral("deep");
    }
    void withoutAPrivateRuntimeFolder() {
        QFETCH(QString, runtime);
        Place place = NewPlace(QStringLiteral("r-") + runtime);
        if (runtime == QLatin1String("open")) {
            ::chmod(QFile::encodeName(place.runtime).constData(), 0777);
        } else if (runtime == QLatin1String("file")) {
            QDir(place.runtime).removeRecursively();
            QFile file(place.runtime);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (runtime == QLatin1String("deep")) {
            place.runtime += QStringLiteral("/") + QString(100, u'd');
            QVERIFY(QDir().mkpath(place.runtime));
            ::chmod(QFile::encodeName(place.runtime).constData(), 0700);
        } else if (runtime == QLatin1String("missing")) {
            QDir(place.runtime).removeRecursively();
        } else {
            place.runtime.clear();
        }
        QProcess running;
        Start(running, place);
        QCOMPARE(FirstWord(running), QByteArray("first"));
        QCOMPARE(SecondStart(place), QByteArray("second reached"));
        QCOMPARE(GuardFiles(place.dataFolder).size(), 2);
        QCOMPARE(GuardFiles(place.tmp), QStringList());
        End(running);
    }

    // A data folder that cannot be made (a file in its place) and no runtime folder: no guard
    // can be kept, and the program starts at once rather than wait for a first one.
    void noPlaceForTheGuardStillStarts() {
        Place place = NewPlace(QStringLiteral("x"));
        place.runtime.clear();
        QDir(place.dataFolder).removeRecursively();
        QFile blocker(place.dataFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QProcess running;
        Start(running, place);
        QCOMPARE(FirstWord(running), QByteArray("first"));
        End(running);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
