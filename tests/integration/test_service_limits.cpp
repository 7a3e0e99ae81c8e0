#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <memory>
#include <vector>

#include "support/service_process.h"
#include "utils/hash_string.h"

namespace {

struct Reply {
    int status = 0;  // 0: no answer before the connection ended or the time ran out
    QJsonObject body;
};

quint16 portOf(const ServiceProcess &service) {
    return quint16(QUrl(service.baseUrl()).port());
}

// One raw HTTP/1.1 exchange on its own connection, read until the service closes it.
Reply exchange(quint16 port, const QByteArray &request, int timeoutMs = 5000) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(timeoutMs))
        return {};
    socket.write(request);
    QElapsedTimer clock;
    clock.start();
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < timeoutMs) {
        socket.waitForReadyRead(int(std::max<qint64>(1, timeoutMs - clock.elapsed())));
        answer += socket.readAll();
    }
    answer += socket.readAll();
    const qsizetype headEnd = answer.indexOf("\r\n\r\n");
    const QList<QByteArray> statusLine = answer.left(answer.indexOf("\r\n")).split(' ');
    if (headEnd < 0 || statusLine.size() < 2 || socket.state() == QAbstractSocket::ConnectedState)
        return {};
    return {statusLine[1].toInt(), QJsonDocument::fromJson(answer.mid(headEnd + 4)).object()};
}

QByteArray request(const QByteArray &method, const QByteArray &path, const QByteArray &token = {},
                   const std::optional<QByteArray> &body = std::nullopt) {
    QByteArray text = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!token.isEmpty())
        text += "Authorization: Bearer " + token + "\r\n";
    if (body)
        text += "Content-Type: application/json\r\nContent-Length: " +
                QByteArray::number(body->size()) + "\r\n";
    return text + "\r\n" + body.value_or(QByteArray());
}

Reply login(quint16 port, const QString &username) {
    const QJsonObject credentials{
        {QStringLiteral("username"), username},
        {QStringLiteral("password"), halora::hashString(QStringLiteral("halora123"))},
        {QStringLiteral("idPerpustakaan"), QStringLiteral("p-unhal")}};
    return exchange(port, request("POST", "/auth/login", {},
                                  QJsonDocument(credentials).toJson(QJsonDocument::Compact)));
}

QByteArray accessToken(const Reply &signedIn) {
    return signedIn
        .body[QStringLiteral("result")][QStringLiteral("token")][QStringLiteral("accessToken")]
        .toString()
        .toUtf8();
}

// The entries of a list reply, whichever key the route puts them under.
qsizetype entries(const QJsonObject &result) {
    for (const char *key : {"payload", "listData"})
        if (result.contains(QLatin1String(key)))
            return result[QLatin1String(key)].toArray().size();
    return -1;
}

}  // namespace

// The substitute service against careless or hostile clients: absurd page numbers, connections
// that never finish their request, a stop while a request is held, test controls without a body.
class TestServiceLimits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        m_service = std::make_unique<ServiceProcess>();
        QVERIFY(m_service->isRunning());
        m_port = portOf(*m_service);
        m_token = accessToken(login(m_port, QStringLiteral("ani")));
        QVERIFY(!m_token.isEmpty());
        const Reply all =
            exchange(m_port, request("GET", "/buku-perpustakaan/by-id/p-unhal", m_token));
        m_books = all.body[QStringLiteral("result")][QStringLiteral("totalAllData")].toInt();
        QVERIFY(m_books > 24);
    }

    // The paged and windowed lists, with page, size and day values far outside sense. A page
    // past the end is empty, a page below the first or not a number is the first, a size is
    // kept between one and a hundred, a window of days within what the route allows.
    void listQueriesStayInBounds_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("currentPage");  // -1: the reply has no pages

        const QByteArray books = "/buku-perpustakaan/by-id/p-unhal";
        QTest::newRow("largest int page") << books + "?page=2147483647" << 0 << 2147483647;
        QTest::newRow("page past int") << books + "?page=4294967297" << 0 << 2147483647;
        QTest::newRow("page past int64")
            << books + "?page=99999999999999999999999" << 0 << 2147483647;
        QTest::newRow("smallest int page") << books + "?page=-2147483648" << 12 << 1;
        QTest::newRow("page zero") << books + "?page=0" << 12 << 1;
        QTest::newRow("page not a number") << books + "?page=dua" << 12 << 1;
        QTest::newRow("page with trailing text") << books + "?page=2x" << 12 << 1;
        QTest::newRow("second page of five") << books + "?page=2&limit=5" << 5 << 2;
        QTest::newRow("size zero") << books + "?limit=0" << 1 << 1;
        QTest::newRow("size negative") << books + "?limit=-7" << 1 << 1;
        QTest::newRow("size huge, page huge")
            << books + "?page=2147483647&limit=2147483647" << 0 << 2147483647;
        QTest::newRow("popular over the largest window")
            << QByteArray("/buku-perpustakaan/terpopuler/p-unhal?days=2147483647") << 10 << -1;
        QTest::newRow("popular over a negative window")
            << QByteArray("/buku-perpustakaan/terpopuler/p-unhal?days=-2147483648") << 10 << -1;
        QTest::newRow("reading time, huge window")
            << QByteArray("/laporan-literasi/statistik-durasi?days=99999999999") << 90 << -1;
    }
    void listQueriesStayInBounds() {
        QFETCH(QByteArray, path);
        QFETCH(int, count);
        QFETCH(int, currentPage);
        const Reply reply = exchange(m_port, request("GET", path, m_token));
        QCOMPARE(reply.status, 200);
        const QJsonObject result = reply.body[QStringLiteral("result")].toObject();
        QCOMPARE(entries(result), count);
        if (currentPage < 0)
            return;
        QCOMPARE(result[QStringLiteral("currentPage")].toInteger(), currentPage);
        const qint64 limit = result[QStringLiteral("limit")].toInteger();
        QVERIFY(limit >= 1 && limit <= 100);
        QVERIFY(result[QStringLiteral("totalPage")].toInteger() >= 1);
        // Paging on from here never leads anywhere past the last page.
        const QJsonValue next = result[QStringLiteral("nextPage")];
        QVERIFY(next.isNull() ||
                next.toInteger() <= result[QStringLiteral("totalPage")].toInteger());
    }

    void aHugeSizeIsCappedAtAHundred() {
        const Reply reply = exchange(
            m_port, request("GET", "/buku-perpustakaan/by-id/p-unhal?limit=2147483647", m_token));
        QCOMPARE(reply.status, 200);
        const QJsonObject result = reply.body[QStringLiteral("result")].toObject();
        QCOMPARE(result[QStringLiteral("limit")].toInt(), 100);
        QCOMPARE(entries(result), qMin(m_books, 100));
    }

    // A test control called with no body at all (no length announced) or an empty one acts as
    // if it had been sent {} instead of waiting for a body or refusing the call.
    void controlsTakeAnAbsentBody_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("announced");
        const std::pair<QByteArray, QByteArray> controls[] = {
            {"POST", "/__admin/fault"},          {"DELETE", "/__admin/fault"},
            {"POST", "/__admin/expire-tokens"},  {"POST", "/__admin/topup/t-unknown/paid"},
            {"POST", "/__admin/approve/nobody"},
        };
        for (const auto &[method, path] : controls) {
            QTest::addRow("%s %s without a length", method.constData(), path.constData())
                << method << path << false;
            QTest::addRow("%s %s, empty", method.constData(), path.constData())
                << method << path << true;
        }
    }
    void controlsTakeAnAbsentBody() {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(bool, announced);
        QElapsedTimer clock;
        clock.start();
        const Reply reply = exchange(
            m_port,
            request(method, path, {}, announced ? std::optional(QByteArray()) : std::nullopt));
        QCOMPARE(reply.status, 200);
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    }

    void controlsWithoutABodyTakeEffect() {
        m_token = accessToken(login(m_port, QStringLiteral("ani")));  // the rows above expired it
        // An empty fault injects nothing, and one added after it still applies.
        QCOMPARE(exchange(m_port, request("POST", "/__admin/fault")).status, 200);
        QCOMPARE(exchange(m_port, request("POST", "/__admin/fault", {},
                                          R"({"path":"/faq","status":503,"times":1})"))
                     .status,
                 200);
        QCOMPARE(exchange(m_port, request("GET", "/faq", m_token)).status, 503);
        QCOMPARE(exchange(m_port, request("GET", "/faq", m_token)).status, 200);

        QCOMPARE(login(m_port, QStringLiteral("citra")).status, 403);
        QCOMPARE(exchange(m_port, request("POST", "/__admin/approve/citra")).status, 200);
        QCOMPARE(login(m_port, QStringLiteral("citra")).status, 200);

        QCOMPARE(exchange(m_port, request("POST", "/__admin/expire-tokens")).status, 200);
        QCOMPARE(exchange(m_port, request("GET", "/faq", m_token)).status, 401);
    }

    // A burst of connections that send half a request line and then nothing: they are taken up
    // at once, hold a worker each only for a short while, and do not keep an ordinary request
    // from being answered.
    void halfSentRequestsDoNotStarveOthers() {
        ServiceProcess service;
        QVERIFY(service.isRunning());
        const quint16 port = portOf(service);
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        QElapsedTimer opening;
        opening.start();
        for (int i = 0; i < 60; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QStringLiteral("127.0.0.1"), port);
            QVERIFY(socket->waitForConnected(2000));
            socket->write("GET /perpustakaan/pub");
            QVERIFY(socket->waitForBytesWritten(2000));
            idle.push_back(std::move(socket));
        }
        // The burst is taken up at once: no connection attempt is dropped and repeated later.
        QVERIFY2(opening.elapsed() < 1000, qPrintable(QString::number(opening.elapsed())));
        QTest::qWait(300);  // the service takes them all up first

        QElapsedTimer clock;
        clock.start();
        const Reply reply = exchange(port, request("GET", "/perpustakaan/publik"), 15000);
        QCOMPARE(reply.status, 200);
        // At once, not only when the idle connections time out and free their workers.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

        // And the service gives up on them after a few seconds.
        for (const auto &socket : idle) {
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->waitForDisconnected(int(std::max<qint64>(1, 8000 - clock.elapsed())));
            QCOMPARE(socket->state(), QAbstractSocket::UnconnectedState);
        }
    }

    // A stop signal ends the service soon, whatever its connections are doing: a request held
    // by an injected fault, a request never finished, or no request yet at all.
    void stopEndsTheService_data() {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QByteArray>("fault");  // added through the control, when not empty
        QTest::addColumn<QByteArray>("held");   // sent on a connection left open, when not empty
        const QByteArray faq = request("GET", "/faq");
        QTest::newRow("right after start") << QStringList() << QByteArray() << QByteArray();
        QTest::newRow("stall from the command line")
            << QStringList{QStringLiteral("--fault"), QStringLiteral("/faq=stall")} << QByteArray()
            << faq;
        QTest::newRow("stall through the control")
            << QStringList() << QByteArray(R"({"path":"/faq","stall":true})") << faq;
        QTest::newRow("long delay")
            << QStringList{QStringLiteral("--fault"), QStringLiteral("/faq=delay:600000")}
            << QByteArray() << faq;
        QTest::newRow("half-sent request")
            << QStringList() << QByteArray() << QByteArray("GET /fa");
    }
    void stopEndsTheService() {
        QFETCH(QStringList, flags);
        QFETCH(QByteArray, fault);
        QFETCH(QByteArray, held);
        ServiceProcess service(flags);
        QVERIFY(service.isRunning());
        const quint16 port = portOf(service);
        if (!fault.isEmpty())
            QCOMPARE(exchange(port, request("POST", "/__admin/fault", {}, fault)).status, 200);
        QTcpSocket connection;
        if (!held.isEmpty()) {
            connection.connectToHost(QStringLiteral("127.0.0.1"), port);
            QVERIFY(connection.waitForConnected(2000));
            connection.write(held);
            QVERIFY(connection.waitForBytesWritten(2000));
            QVERIFY(!connection.waitForReadyRead(500));  // held, not answered
        }

        service.process().terminate();
        QVERIFY(service.process().waitForFinished(4000));
        QCOMPARE(service.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(service.process().exitCode(), 0);
    }

private:
    std::unique_ptr<ServiceProcess> m_service;
    quint16 m_port = 0;
    QByteArray m_token;
    int m_books = 0;
};

QTEST_GUILESS_MAIN(TestServiceLimits)
#include "test_service_limits.moc"
