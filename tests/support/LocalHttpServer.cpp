#include "LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent) {
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QByteArray LocalHttpServer::hostAndPort() const {
    return "127.0.0.1:" + QByteArray::number(m_server.serverPort());
}

void LocalHttpServer::serve(QTcpSocket *socket) {
    // A request can arrive over several reads, so each socket keeps what it has received so far in
    // its "request" property.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const qsizetype headerEnd = request.indexOf("\r\n\r\n");
    // Once a socket has been answered, later bytes on it are still stored but get no second reply.
    if (headerEnd < 0 || socket->property("answered").toBool()) {
        return; // the header is not complete yet
    }
    // Wait for the whole body the header announces.
    qsizetype length = 0;
    for (const QByteArray &line : request.left(headerEnd).split('\n')) {
        if (line.toLower().startsWith("content-length:")) {
            // "content-length:" is 15 characters. The last such header wins, and without one the
            // body counts as empty: a header ending at index 100 with length 20 needs 124 bytes in
            // all.
            length = line.mid(15).trimmed().toLongLong();
        }
    }
    if (request.size() < headerEnd + 4 + length) {
        return;
    }
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    m_targets.append(requestLine.value(1));
    m_requests.append(request);
    if (m_silent) {
        return;
    }
    if (m_endlessBytes > 0) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                      "Content-Length: 999999999999\r\n\r\n");
        // The timer belongs to the socket, so the feed runs until the socket is destroyed; this
        // path never closes the connection.
        auto *feed = new QTimer(socket);
        connect(feed, &QTimer::timeout, socket,
                [socket, chunk = QByteArray(m_endlessBytes, 'x')] { socket->write(chunk); });
        feed->start(m_endlessMs);
        return;
    }
    if (m_handler || !m_raw.isEmpty()) {
        const QByteArray reply = m_handler ? m_handler(request) : m_raw;
        // Pacing only applies to handler or raw replies, and only when a byte count was set.
        if (m_paceBytes > 0 && requestLine.value(1).startsWith(m_pacedPrefix)) {
            writePaced(socket, reply);
            return;
        }
        socket->write(reply);
        socket->disconnectFromHost();
        return;
    }
    QByteArray reply =
        "HTTP/1.1 " + QByteArray::number(m_status) + " Reply\r\n" +
        "Content-Type: audio/mpeg\r\nContent-Length: " + QByteArray::number(m_body.size()) +
        "\r\nConnection: close\r\n\r\n" + m_body;
    // The reply as it was set when the request came, however late it is sent.
    QTimer::singleShot(m_delayMs, socket, [socket, reply] {
        socket->write(reply);
        socket->disconnectFromHost();
    });
}

void LocalHttpServer::writePaced(QTcpSocket *socket, const QByteArray &reply) const {
    auto *feed = new QTimer(socket);
    connect(feed, &QTimer::timeout, socket,
            [socket, feed, reply, bytes = m_paceBytes, sent = qsizetype(0)]() mutable {
                // mid clips the last piece: a 10-byte reply at 4 bytes goes out as 4, 4 and 2 over
                // three ticks, then sent is 12 and the feed stops and closes.
                socket->write(reply.mid(sent, bytes));
                sent += bytes;
                if (sent >= reply.size()) {
                    feed->stop();
                    socket->disconnectFromHost();
                }
            });
    feed->start(m_paceMs);
}
