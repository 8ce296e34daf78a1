/*
 * Runs the FTP server script under python3, serving a temporary folder of its own, and reads the
 * port from the script's first line of output. Later output lines are kept as connection events.
 * Everything is decided during construction: any failure leaves port 0 and error() set.
 */
#include "LocalFtpServer.h"

#include <QDir>
#include <QFile>

LocalFtpServer::LocalFtpServer() {
    // The absolute interpreter path is checked first, so that a missing python3 gets a clear
    // reason rather than a failed start.
    if (!QFile::exists(QStringLiteral("/usr/bin/python3"))) {
        m_error = QStringLiteral("needs Debian's python3 with python3-pyftpdlib");
        return;
    }
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(TALVENOR_FTP_SERVER), m_root.path()});
    // The script prints its port once it listens.
    if (!m_process.waitForStarted() || !m_process.waitForReadyRead(10000)) {
        m_error = QStringLiteral("the FTP server did not start");
        return;
    }
    // A first line that is no number reads as 0, and whatever the script wrote to standard error
    // then stands as the reason.
    m_port = m_process.readLine().trimmed().toInt();
    if (m_port <= 0) {
        m_port = 0;
        m_error = QString::fromLocal8Bit(m_process.readAllStandardError());
    }
}

LocalFtpServer::~LocalFtpServer() {
    // The server is stopped in the body, so it is gone before the member folder it serves is
    // removed.
    m_process.kill();
    m_process.waitForFinished();
}

QStringList LocalFtpServer::uploaded() const {
    // Only plain files directly in the folder count, named relative to it.
    return QDir(m_root.path()).entryList(QDir::Files);
}

void LocalFtpServer::removeUploads() const {
    for (const QString &name : uploaded()) {
        QFile::remove(m_root.filePath(name));
    }
}

QStringList LocalFtpServer::connectionEvents() {
    // Only whole lines are taken, so a line still being written waits for the next call, and
    // events accumulate across calls.
    while (m_process.canReadLine()) {
        const QByteArray line = m_process.readLine().trimmed();
        if (!line.isEmpty()) { // what the port's line left
            m_events << QString::fromLatin1(line);
        }
    }
    return m_events;
}
