// A netdisk service on 127.0.0.1 for tests: a share page (plain, gone, without data, or
// protected by an extraction code), the probe redirect, verify, folder listing, captcha and
// download links, answering as the resolver's request table describes and recording what
// it receives.
#pragma once

#include "LocalHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QMap>

class LocalNetdisk {
public:
    enum class Page { Normal, Gone, NoData, Protected };

    struct File {
        qint64 fsId;
        QByteArray name;
        QByteArray path;
        bool isDir;
    };

    LocalNetdisk();

    QByteArray host() const { return m_server.hostAndPort(); }
    // The share address users are given.
    QByteArray shareAddress() const { return "http://" + host() + "/s/1share"; }

    Page page = Page::Normal;
    QByteArray password = "abcd";
    QList<File> topLevel;
    // The top-level entries' parent folder, percent-encoded UTF-8 as the share page gives it.
    QByteArray parentPath = "%2F%E6%A0%B9";
    QMap<QByteArray, QList<File>> folders; // folder path -> its files
    // JSON that stands for a list as given (a hostile reply): the share page's top-level
    // list when set, and a folder's.
    QByteArray rawTopLevel;
    QMap<QByteArray, QByteArray> rawFolders;
    QMap<qint64, int> downloadErrno;      // fs_id -> errno to answer once
    QMap<qint64, QByteArray> fileContent; // fs_id -> its bytes ("content of fileN" if not set)
    QMap<qint64, QByteArray> rawFile;     // fs_id -> the whole raw response, instead
    QByteArray captchaImage = "GIF89a-captcha";
    // Send files `bytes` at a time every `milliseconds`, as a server that trickles.
    void trickleDownloads(int milliseconds, int bytes) {
        m_server.setPace("/file", milliseconds, bytes);
    }

    // Requests received, whole, and the fs_ids asked for, in order.
    const QList<QByteArray> &requests() const { return m_server.requests(); }
    QList<qint64> downloadsAsked;

private:
    QByteArray answer(const QByteArray &request);
    QByteArray sharePage() const;

    LocalHttpServer m_server;
};
