// A tiny HTTP/1.1 server on 127.0.0.1 for tests: answers every request with the set reply
// (or, when told to, never answers), and records the request targets it saw.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

class LocalHttpServer final : public QObject {
    Q_OBJECT

public:
    explicit LocalHttpServer(QObject *parent = nullptr);

    // "127.0.0.1:port"
    QByteArray hostAndPort() const;

    void setReply(int status, QByteArray body) {
        m_status = status;
        m_body = std::move(body);
    }
    // Send the replies to requests that come from now on this much later.
    void setDelay(int milliseconds) { m_delayMs = milliseconds; }
    // Answer with a header announcing a huge body, then send it `bytes` at a time every
    // `milliseconds`, without end (0 turns this off).
    void setEndlessBody(int milliseconds, int bytes) {
        m_endlessMs = milliseconds;
        m_endlessBytes = bytes;
    }
    // Send the handler's replies to requests whose target starts with `targetPrefix`
    // `bytes` at a time every `milliseconds` (a server that trickles a whole file).
    void setPace(QByteArray targetPrefix, int milliseconds, int bytes) {
        m_pacedPrefix = std::move(targetPrefix);
        m_paceMs = milliseconds;
        m_paceBytes = bytes;
    }
    // Accept connections but never send a byte back.
    void setSilent(bool silent) { m_silent = silent; }
    // Answer with exactly these bytes, then close (an empty text turns this off).
    void setRawReply(QByteArray bytes) { m_raw = std::move(bytes); }
    // Answer each whole request with the raw bytes the handler makes for it.
    using Handler = std::function<QByteArray(const QByteArray &request)>;
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // The request targets ("/path?query") in arrival order.
    const QList<QByteArray> &targets() const { return m_targets; }
    // Every request whole: request line, headers and body.
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket);
    void writePaced(QTcpSocket *socket, const QByteArray &reply) const;

    QTcpServer m_server;
    int m_status = 200;
    QByteArray m_body;
    bool m_silent = false;
    int m_delayMs = 0;
    int m_endlessMs = 0;
    int m_endlessBytes = 0;
    QByteArray m_raw;
    QByteArray m_pacedPrefix;
    int m_paceMs = 0;
    int m_paceBytes = 0;
    Handler m_handler;
    QList<QByteArray> m_targets;
    QList<QByteArray> m_requests;
};
