/*
 * Serves scripted HTTP/1.1 replies on loopback for tests. The constructor listens on a free port,
 * accept hooks each new socket to handle, and handle buffers that socket's bytes until the head
 * and the announced body have arrived. It then records the request, picks a reply and writes it
 * before closing the connection. A set handler answers every request; otherwise the routes table,
 * keyed by the request target, answers, with a JSON 404 for any target it lacks. Hit counts, the
 * last headers and the last body stay readable from the test between requests.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>

// A small real HTTP/1.1 server on loopback for tests: each path answers with a scripted reply.
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    // With contentLength off and cutAfter set, the chunked reply also stops without its closing
    // zero chunk.
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        // Without a Content-Length the body is sent chunked.
        bool contentLength = true;
        // Close the connection after this many body bytes (-1: send it all).
        qsizetype cutAfter = -1;
        // A redirect's target, sent as the Location header when set.
        QByteArray location = {};
    };

    TestHttpServer() {
        connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::accept);
        // Port 0 lets the system choose a free port, so baseUrl must be read from serverPort after
        // listening rather than fixed.
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    QUrl baseUrl() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
    }
    // A later route for the same target replaces the earlier one. The key is the raw target with
    // its query, so "/a?x=1" does not match "/a".
    void route(const QByteArray &path, Reply reply) { m_routes.insert(path, reply); }
    // Answers every request itself (method, path with query, lower-case headers).
    using Handler = std::function<Reply(const QByteArray &, const QByteArray &,
                                        const QHash<QByteArray, QByteArray> &)>;
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Zero for a target never requested; counts are per exact request target.
    int hits(const QByteArray &path) const { return m_hits.value(path); }
    QByteArray lastHeader(const QByteArray &name) const {
        // handle stores header names lower-cased, so lower-casing here makes the lookup
        // case-insensitive.
        return m_lastHeaders.value(name.toLower());
    }
    // The body of the latest request (also while its handler runs).
    QByteArray lastBody() const { return m_lastBody; }
    // Only stops accepting new connections; sockets already open keep their handlers.
    void close() { m_server.close(); }

private:
    void accept() {
        // Drains every pending connection, since one newConnection signal can stand for several.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handle(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void handle(QTcpSocket *socket) {
        // operator[] creates an empty buffer on the first read, so a request split over several
        // readyRead calls accumulates here.
        QByteArray &buffer = m_buffers[socket];
        buffer.append(socket->readAll());
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        // The head is not complete yet; the next readyRead appends more and tries again.
        if (end < 0)
            return;
        // Splits on '\n' only; trimmed() below drops each line's trailing '\r'. Index 0 is the
        // request line, so headers start at 1.
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        QHash<QByteArray, QByteArray> headers;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // colon > 0 skips lines with no colon and lines that begin with one.
            if (colon > 0)
                headers.insert(lines[i].left(colon).trimmed().toLower(),
                               lines[i].mid(colon + 1).trimmed());
        }
        // Waits for the whole body the request announced.
        const qsizetype length = headers.value("content-length").toLongLong();
        // Example: a head ending at offset 100 with Content-Length 5 needs 100 + 4 + 5 = 109
        // bytes. A missing or non-numeric length reads as 0.
        if (buffer.size() < end + 4 + length)
            return;
        m_lastBody = buffer.mid(end + 4, length);
        // Cleared whole, so any bytes past this request's body are dropped with it.
        buffer.clear();
        // "GET /a?b=1 HTTP/1.1" gives method "GET" and path "/a?b=1"; value() yields empty for a
        // short line.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        const QByteArray path = requestLine.value(1);
        m_lastHeaders = headers;
        // Counted before the reply is chosen, so a handler calling hits sees this request
        // included.
        ++m_hits[path];
        const Reply reply = m_handler
                                ? m_handler(requestLine.value(0), path, m_lastHeaders)
                                : m_routes.value(path, Reply{404, "{\"message\":\"not found\"}",
                                                             "application/json", true, -1});
        // The reason phrase is always "X"; only the status number varies.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
        // Matches the disconnect after every reply: each request gets its own connection.
        head += "Content-Type: " + reply.contentType + "\r\nConnection: close\r\n";
        if (!reply.location.isEmpty())
            head += "Location: " + reply.location + "\r\n";
        // The length announced is the full body even when cutAfter shortens what is sent, so a cut
        // reply ends short of its own Content-Length.
        head += reply.contentLength
                    ? "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n"
                    : QByteArray("Transfer-Encoding: chunked\r\n");
        socket->write(head + "\r\n");
        const QByteArray body = reply.cutAfter >= 0 ? reply.body.left(reply.cutAfter) : reply.body;
        if (reply.contentLength) {
            socket->write(body);
        } else {
            // Chunk sizes are hex. Example: 70000 bytes go out as a 65536-byte chunk ("10000") and
            // a 4464-byte chunk ("1170").
            for (qsizetype at = 0; at < body.size(); at += 65536) {
                const QByteArray piece = body.mid(at, 65536);
                socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
            }
            if (reply.cutAfter < 0)
                socket->write("0\r\n\r\n");
        }
        socket->flush();
        // Closes after every reply; with deleteLater wired to disconnected, the socket then
        // removes itself.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, Reply> m_routes;
    QHash<QByteArray, int> m_hits;
    QHash<QByteArray, QByteArray> m_lastHeaders;
    QByteArray m_lastBody;
    // Bytes received per socket that do not yet form a whole request.
    QHash<QTcpSocket *, QByteArray> m_buffers;
    Handler m_handler;
};
