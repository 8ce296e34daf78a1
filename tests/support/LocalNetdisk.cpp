/*
 * Plays a netdisk service by giving a LocalHttpServer a handler, so every complete request goes to
 * answer(), which picks the reply by its target. Share pages and lists are built from the public
 * fields at the moment each request arrives. A protected share needs an order of calls: the share
 * address redirects to /share/init, which shows the share page only after /share/verify has
 * accepted the password and set the BDCLND cookie, and the client sends that cookie back.
 */
#include "LocalNetdisk.h"

#include <QRegularExpression>

namespace {

QByteArray Reply(const QByteArray &status, const QByteArray &body, const QByteArray &extra = {}) {
    // Each extra header must end in \r\n, because it goes straight in front of Content-Length.
    return "HTTP/1.1 " + status + "\r\n" + extra +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

QByteArray FileJson(const LocalNetdisk::File &file, const QByteArray &parentPath) {
    // A file's size is 100 plus its fs_id, so fs_id 5 gives 105, while a folder always reports 0.
    QByteArray json = "{\"fs_id\":" + QByteArray::number(file.fsId) + ",\"server_filename\":\"" +
                      file.name + "\",\"path\":\"" + file.path +
                      "\",\"size\":" + QByteArray::number(file.isDir ? 0 : 100 + file.fsId) +
                      ",\"isdir\":" + (file.isDir ? "1" : "0");
    // Only top-level entries get parent_path, with app_id alongside it.
    if (!parentPath.isEmpty()) {
        json += ",\"app_id\":\"7\",\"parent_path\":\"" + parentPath + "\"";
    }
    return json + "}";
}

// Top-level entries carry their parent folder; a folder's entries have none.
QByteArray ListJson(const QList<LocalNetdisk::File> &files, const QByteArray &parentPath = {}) {
    QByteArrayList items;
    for (const LocalNetdisk::File &file : files) {
        items << FileJson(file, parentPath);
    }
    return "[" + items.join(',') + "]";
}

} // namespace

LocalNetdisk::LocalNetdisk() {
    m_server.setHandler([this](const QByteArray &request) { return answer(request); });
}

QByteArray LocalNetdisk::sharePage() const {
    // rawTopLevel, when not empty, replaces the list built from topLevel.
    return "<html><meta "
           "charset=\"utf-8\"><script>yunData.setData({\"sign\":\"S1\",\"timestamp\":1700000000,"
           "\"bdstoken\":\"B1\",\"uk\":222,\"shareid\":111,\"file_list\":{\"list\":" +
           (rawTopLevel.isEmpty() ? ListJson(topLevel, parentPath) : rawTopLevel) +
           "}});</script></html>";
}

QByteArray LocalNetdisk::answer(const QByteArray &request) {
    const QByteArray line = request.left(request.indexOf("\r\n"));
    const QByteArray target = line.split(' ').value(1);
    const QByteArray body = request.mid(request.indexOf("\r\n\r\n") + 4);
    // This holds only once the client returns the cookie that a successful verify sets.
    const bool verified = request.contains("BDCLND=sekey42");

    if (target == "/s/1share") {
        if (page == Page::Gone) {
            return Reply("200 OK",
                         "<meta charset=\"utf-8\"><p>啊哦，你来晚了，分享的文件已经被删除了，"
                         "链接不存在</p>");
        }
        if (page == Page::NoData) {
            return Reply("200 OK", "<p>no data here</p>");
        }
        if (page == Page::Protected) {
            // The redirect points at this same server and sets a first cookie along the way.
            return Reply("302 Found", "",
                         "Location: http://" + host() +
                             "/share/init?shareid=111&uk=222\r\n"
                             "Set-Cookie: BAIDUID=b1; path=/\r\n");
        }
        return Reply("200 OK", sharePage());
    }
    if (target.startsWith("/share/init?")) {
        return Reply("200 OK",
                     verified ? sharePage() : "<meta charset=\"utf-8\"><p>请输入提取密码</p>");
    }
    if (target.startsWith("/share/verify?")) {
        // The password must be the body's first field, with another field after it. A wrong one
        // gets errno -9 and no cookie.
        if (body.startsWith("pwd=" + password + "&")) {
            return Reply("200 OK", "{\"errno\":0,\"err_msg\":\"\"}",
                         "Set-Cookie: BDCLND=sekey42; path=/\r\n");
        }
        return Reply("200 OK", "{\"errno\":-9,\"err_msg\":\"\"}");
    }
    if (target.startsWith("/share/list?")) {
        // The dir value is only found when another parameter follows it; otherwise it comes out
        // empty and the empty folder key is looked up.
        const QByteArray dir = QRegularExpression(QStringLiteral("&dir=([^&]*)&"))
                                   .match(QString::fromUtf8(target))
                                   .captured(1)
                                   .toUtf8();
        // rawFolders wins over folders, and a folder known to neither lists as [].
        const QByteArray list = rawFolders.value(dir, ListJson(folders.value(dir)));
        return Reply("200 OK", "{\"errno\":0,\"list\":" + list + ",\"request_id\":1}");
    }
    if (target.startsWith("/api/getcaptcha?")) {
        return Reply("200 OK", "{\"errno\":0,\"vcode_str\":\"KEY9\",\"vcode_img\":\"http:\\/\\/" +
                                   host() + "\\/captcha.gif\"}");
    }
    if (target.startsWith("/file")) {
        // The fs_id follows "/file" directly: "/file12" gives 12, and with no content set the body
        // reads "content of file12".
        const qint64 fsId = target.mid(5).toLongLong();
        if (rawFile.contains(fsId)) {
            return rawFile.value(fsId);
        }
        return Reply("200 OK", fileContent.value(fsId, "content of " + target.mid(1)));
    }
    if (target == "/captcha.gif") {
        return Reply("200 OK", captchaImage);
    }
    if (target.startsWith("/api/sharedownload?")) {
        // Only the first id in fid_list is read; with no match the fs_id is 0.
        const qint64 fsId = QRegularExpression(QStringLiteral("fid_list=%5B(\\d+)%5D"))
                                .match(QString::fromUtf8(body))
                                .captured(1)
                                .toLongLong();
        downloadsAsked << fsId;
        // take removes the entry, so a set errno answers one request only and the next one gets a
        // link. A missing entry yields 0, which takes the link path.
        if (const int e = downloadErrno.take(fsId); e != 0) {
            return Reply("200 OK", "{\"errno\":" + QByteArray::number(e) + ",\"x\":1}");
        }
        return Reply("200 OK", "{\"errno\":0,\"list\":[{\"dlink\":\"http:\\/\\/" + host() +
                                   "\\/file" + QByteArray::number(fsId) + "\"}]}");
    }
    return Reply("404 Not Found", "");
}
