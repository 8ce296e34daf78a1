#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#ifndef Q_OS_WIN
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

} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent), m_name(NameFor(folder)),
      m_lock(QDir::temp().filePath(m_name + QStringLiteral(".lock"))) {
    // Held for as long as the program runs, however long that is: only a lock whose
    // program has ended is taken over.
    m_lock.setStaleLockTime(0);
    m_first = m_lock.tryLock(0);
    if (!m_first) {
        return;
    }
    // A program that ended without closing left its address behind; it is ours now.
    QLocalServer::removeServer(m_name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(m_name);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *asker = m_server.nextPendingConnection()) {
            connect(asker, &QLocalSocket::disconnected, asker, &QObject::deleteLater);
            asker->disconnectFromServer();
            emit comeForwardAsked();
        }
    });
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
