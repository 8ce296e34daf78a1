// Binary FTP uploads in active mode over libcurl, on one connection kept between uploads.
#pragma once

#include <QString>
#include <memory>
#include <string>

struct FtpAccount {
    std::string host;
    int port = 21;
    std::string user;
    std::string password;
};

struct FtpTimeouts {
    long connectMs = 10000; // to reach the server and log in
    long totalMs = 30000;   // for one whole upload
};

class FtpSession {
public:
    explicit FtpSession(FtpAccount account, FtpTimeouts timeouts = {});
    ~FtpSession();
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    // Uploads the local file under `remoteName`, whose bytes are sent to
    // the server as they are. True when the server stored it.
    bool upload(const QString &localPath, const std::string &remoteName);

private:
    struct Handle;
    FtpAccount m_account;
    FtpTimeouts m_timeouts;
    std::unique_ptr<Handle> m_handle;
};
