#include "LocalHttpServer.h"

#include <QTcpSocket>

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
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n")) {
        return; // the header is not complete yet
    }
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    m_targets.append(requestLine.value(1));
    if (m_silent) {
        return;
    }
    QByteArray reply =
        "HTTP/1.1 " + QByteArray::number(m_status) + " Reply\r\n" +
        "Content-Type: audio/mpeg\r\nContent-Length: " + QByteArray::number(m_body.size()) +
        "\r\nConnection: close\r\n\r\n" + m_body;
    socket->write(reply);
    socket->disconnectFromHost();
}
