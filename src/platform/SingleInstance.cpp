#include "platform/SingleInstance.h"

#include "platform/RemoveOnSignal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// How long a second start tries to reach the first one.
constexpr int kReachMs = 3000;

QString NameFor(const QString &folder) {
    // The folder itself, not the way to it; one not made yet is named by its absolute path.
    const QFileInfo info(folder);
    QString owned =
        info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
#ifndef Q_OS_WIN
    owned += u'\n' + QString::number(::getuid()); // another user's program is none of ours
#endif
    const QByteArray hash = QCryptographicHash::hash(owned.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("talvenor-") + QString::fromLatin1(hash.toHex().left(24));
}

#ifndef Q_OS_WIN
// The longest path a local socket's address may have (sockaddr_un's sun_path, less its NUL).
constexpr qsizetype kLongestAddress = 107;

QString AddressIn(const QString &folder, const QString &key) {
    return QDir(folder).filePath(key + QStringLiteral(".socket"));
}

bool AddressFits(const QString &folder, const QString &key) {
    return QFile::encodeName(AddressIn(folder, key)).size() <= kLongestAddress;
}

// A folder that is this user's alone: nobody else can make a file in it.
bool OnlyOurs(const QString &folder) {
    struct stat status {};
    return QDir::isAbsolutePath(folder) &&
           ::stat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}
#endif

// Where the lock and the address live. Never the shared temporary folder, where another
// account could make a file at their names first, and where another TMPDIR would look
// elsewhere: the user's runtime folder, else the data folder itself (also when the runtime
// folder's path is too long for an address). In a data folder whose path is too long even
// for that, the first program has no address: a second start cannot reach it and runs
// beside it, as when the first does not answer.
QString GuardFolderFor(const QString &dataFolder, const QString &key) {
#ifndef Q_OS_WIN
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (OnlyOurs(runtime) && AddressFits(runtime, key)) {
        return runtime;
    }
    QDir().mkpath(dataFolder);
    return dataFolder;
#else
    Q_UNUSED(dataFolder);
    Q_UNUSED(key);
    return QDir::tempPath(); // the user's own there
#endif
}

QString ServerName(const QString &folder, const QString &key) {
#ifndef Q_OS_WIN
    return AddressIn(folder, key);
#else
    Q_UNUSED(folder);
    return key; // a pipe's name, which Windows keeps per session
#endif
}

} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : SingleInstance(Guard(folder), parent) {}

SingleInstance::Guard::Guard(const QString &dataFolder)
    : key(NameFor(dataFolder)), folder(GuardFolderFor(dataFolder, key)) {}

SingleInstance::SingleInstance(const Guard &guard, QObject *parent)
    : QObject(parent), m_name(ServerName(guard.folder, guard.key)),
      m_lockPath(QDir(guard.folder).filePath(guard.key + QStringLiteral(".lock"))),
      m_lock(m_lockPath) {
    // Held for as long as the program runs, however long that is: only a lock whose
    // program has ended is taken over.
    m_lock.setStaleLockTime(0);
    const bool locked = m_lock.tryLock(0);
    // A lock that cannot be made at all (the folder not writable) guards nothing: the
    // program runs rather than wait for a first one that is not there.
    m_first = locked || m_lock.error() != QLockFile::LockFailedError;
    if (!locked) {
        return;
    }
    // A program that ended without closing left its address behind; it is ours now.
    QLocalServer::removeServer(m_name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(m_name);
    RemoveOnTerminatingSignal(m_server.fullServerName());
    RemoveOnTerminatingSignal(m_lockPath);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *asker = m_server.nextPendingConnection()) {
            connect(asker, &QLocalSocket::disconnected, asker, &QObject::deleteLater);
            asker->disconnectFromServer();
            emit comeForwardAsked();
        }
    });
}

SingleInstance::~SingleInstance() {
    ForgetRemovalsOnSignal(); // the members below let go of their files themselves
}

bool SingleInstance::askFirstToComeForward() const {
    // The first program may itself be starting still: it is given a moment to listen.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (socket.waitForConnected(kReachMs)) {
            return true;
        }
        if (waited.elapsed() >= kReachMs) {
            return false;
        }
        QThread::msleep(100);
    }
}

} // namespace platform
