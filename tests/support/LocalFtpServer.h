// A real FTP server on 127.0.0.1 (Debian's python3-pyftpdlib, through ftp_server.py) that
// stores what it receives in a temporary folder of its own.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class LocalFtpServer {
public:
    // Starts the server and waits until it listens; port() is 0 when it could not start,
    // and error() says why.
    LocalFtpServer();
    ~LocalFtpServer();
    LocalFtpServer(const LocalFtpServer &) = delete;
    LocalFtpServer &operator=(const LocalFtpServer &) = delete;

    int port() const { return m_port; }
    QString error() const { return m_error; }

    // A file in the server's folder, and the names of the files received so far.
    QString filePath(const QString &name) const { return m_root.filePath(name); }
    QStringList uploaded() const;
    void removeUploads() const;

    // The control connections' starts and ends seen so far, in order: "connect" and
    // "disconnect".
    QStringList connectionEvents();

private:
    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
    QStringList m_events;
};
