#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QVariant>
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

// The rows a query finds in the service's database file, read beside the running service.
QList<QVariantList> query(const QString &dataDir, const QByteArray &sql,
                          const QVariantList &params = {}) {
    QList<QVariantList> rows;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QDir(dataDir).filePath(QStringLiteral("service.db")).toUtf8().constData(),
                        &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
        for (int i = 0; i < params.size(); ++i)
            sqlite3_bind_text(statement, i + 1, params[i].toString().toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                switch (sqlite3_column_type(statement, c)) {
                    case SQLITE_INTEGER:
                        row.append(qint64(sqlite3_column_int64(statement, c)));
                        break;
                    case SQLITE_FLOAT:
                        row.append(sqlite3_column_double(statement, c));
                        break;
                    case SQLITE_NULL:
                        row.append(QVariant());
                        break;
                    default:
                        row.append(QString::fromUtf8(
                            reinterpret_cast<const char *>(sqlite3_column_text(statement, c))));
                }
            }
            rows.append(row);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

QVariant stored(const QString &dataDir, const QByteArray &sql) {
    return query(dataDir, sql).value(0).value(0);
}

// The tables with a row that holds `text` in any column, and how many rows each.
QMap<QString, qint64> rowsHolding(const QString &dataDir, const QString &text) {
    QMap<QString, qint64> found;
    for (const QVariantList &table :
         query(dataDir, "SELECT name FROM sqlite_master WHERE type = 'table'")) {
        const QString name = table[0].toString();
        QStringList columns;
        for (const QVariantList &column :
             query(dataDir, "SELECT name FROM pragma_table_info(?)", {name}))
            columns
                << QStringLiteral("instr(CAST(\"%1\" AS TEXT), ?1) > 0").arg(column[0].toString());
        const qint64 count = query(dataDir,
                                   QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2")
                                       .arg(name, columns.join(QLatin1String(" OR ")))
                                       .toUtf8(),
                                   {text})
                                 .value(0)
                                 .value(0)
                                 .toLongLong();
        if (count > 0)
            found.insert(name, count);
    }
    return found;
}

// The entries of a list reply, whichever key the route puts them under.
qsizetype entries(const QJsonObject &result) {
    for (const char *key : {"payload", "listData"})
        if (result.contains(QLatin1String(key)))
            return result[QLatin1String(key)].toArray().size();
    return -1;
}

}  // namespace

// The substitute service against careless or hostile clients: absurd page numbers and amounts,
// connections that never finish their request, a stop while a request is held, test controls
// without a body; and what it keeps of a member whose account is deleted.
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

    // Amounts and counts in a request body are whole numbers within bounds, as a JSON integer or
    // a text of digits. Anything else is refused with a message, and nothing is kept: no top-up,
    // no reading report, no change to the balance (a top-up that is taken is paid at once, so
    // that a wrong amount would show in it).
    void badAmountsAreRefused_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("gained");  // tokens
        QTest::addColumn<int>("kept");       // top-ups or reading reports

        const QByteArray topup = "/topup";
        const auto amount = [](const QByteArray &value) {
            return R"({"metode":"QRIS","customAmount":)" + value + '}';
        };
        const char *const refused[][2] = {
            {"NaN", R"("NaN")"},
            {"infinity", R"("inf")"},
            {"digits then letters", R"("25000abc")"},
            {"hexadecimal", R"("0x2710")"},
            {"exponent, as text", R"("1e5")"},
            {"exponent", "1e5"},
            {"fraction, as text", R"("300.5")"},
            {"fraction", "25000.5"},
            {"whole fraction", "25000.0"},
            {"negative", "-5"},
            {"negative, as text", R"("-5")"},
            {"zero", "0"},
            {"zero, as text", R"("0")"},
            {"empty text", R"("")"},
            {"space before", R"(" 25000")"},
            {"plus sign", R"("+25000")"},
            {"null", "null"},
            {"true", "true"},
            {"past 64 bits", "99999999999999999999"},
            {"past 64 bits, as text", R"("99999999999999999999")"},
            {"largest unsigned 64 bits", "18446744073709551615"},
            // The seeded packages price a free amount at Rp 500 a token, at least 100 tokens
            // and at most Rp 10.000.000.
            {"below the least", "49500"},
            {"not whole tokens", "50100"},
            {"above the most", "10000500"},
        };
        for (const auto &[name, value] : refused)
            QTest::addRow("top-up: %s", name) << topup << amount(value) << 400 << 0.0 << 0;
        QTest::newRow("top-up: none given")
            << topup << QByteArray(R"({"metode":"QRIS"})") << 400 << 0.0 << 0;
        QTest::newRow("top-up: whole") << topup << amount("75000") << 201 << 150.0 << 1;
        QTest::newRow("top-up: digits") << topup << amount(R"("75000")") << 201 << 150.0 << 1;
        QTest::newRow("top-up: the least") << topup << amount("50000") << 201 << 100.0 << 1;
        QTest::newRow("top-up: the most") << topup << amount("10000000") << 201 << 20000.0 << 1;

        const QByteArray report = "/laporan-literasi/durasi-membaca";
        const auto pages = [](const QByteArray &list) {
            return R"({"bukuId":"b01","durasiHalaman":[)" + list + "]}";
        };
        QTest::newRow("report: page NaN")
            << report << pages(R"({"halaman":"NaN","durasi":30})") << 400 << 0.0 << 0;
        QTest::newRow("report: page zero")
            << report << pages(R"({"halaman":0,"durasi":30})") << 400 << 0.0 << 0;
        QTest::newRow("report: page with a fraction")
            << report << pages(R"({"halaman":1.5,"durasi":30})") << 400 << 0.0 << 0;
        QTest::newRow("report: negative seconds")
            << report << pages(R"({"halaman":1,"durasi":-30})") << 400 << 0.0 << 0;
        QTest::newRow("report: seconds with letters")
            << report << pages(R"({"halaman":1,"durasi":"30s"})") << 400 << 0.0 << 0;
        QTest::newRow("report: more than a day")
            << report << pages(R"({"halaman":1,"durasi":86401})") << 400 << 0.0 << 0;
        QTest::newRow("report: one bad page of two")
            << report << pages(R"({"halaman":1,"durasi":30},{"halaman":2,"durasi":"inf"})") << 400
            << 0.0 << 0;
        QTest::newRow("report: two pages, one as text")
            << report << pages(R"({"halaman":1,"durasi":30},{"halaman":"2","durasi":"45"})") << 201
            << 0.0 << 2;
    }
    void badAmountsAreRefused() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(double, gained);
        QFETCH(int, kept);
        const QString data = m_service->dataDir();
        const QByteArray balance = "SELECT token FROM users WHERE id = 'u-ani'";
        const QByteArray records =
            "SELECT (SELECT COUNT(*) FROM topup WHERE user_id = 'u-ani') + "
            "(SELECT COUNT(*) FROM laporan WHERE user_id = 'u-ani')";
        const double before = stored(data, balance).toDouble();
        const qint64 recordsBefore = stored(data, records).toLongLong();
        QVERIFY(before > 0);

        const QByteArray token = accessToken(login(m_port, QStringLiteral("ani")));
        const Reply reply = exchange(m_port, request("POST", path, token, body));
        QCOMPARE(reply.status, status);
        if (status == 400)
            QVERIFY(!reply.body[QStringLiteral("message")].toString().isEmpty());
        const QString topupId =
            reply.body[QStringLiteral("result")][QStringLiteral("id")].toString();
        if (path == "/topup" && !topupId.isEmpty())
            QCOMPARE(
                exchange(m_port, request("POST", "/__admin/topup/" + topupId.toUtf8() + "/paid"))
                    .status,
                200);

        const QVariant after = stored(data, balance);
        QCOMPARE(after.typeId(), int(QMetaType::Double));
        QCOMPARE(after.toDouble(), before + gained);
        QCOMPARE(stored(data, records).toLongLong(), recordsBefore + kept);
    }

    // Deleting an account takes every row of the member along, whatever the member did, and
    // leaves the other members as they were.
    void deletingAnAccountLeavesNoRowOfTheMember() {
        ServiceProcess service;
        QVERIFY(service.isRunning());
        const quint16 port = portOf(service);
        const QString data = service.dataDir();
        const QByteArray token = accessToken(login(port, QStringLiteral("ani")));
        QVERIFY(!token.isEmpty());
        const std::pair<QByteArray, QByteArray> calls[] = {
            {"/pinjam", R"({"bukuPerpustakaanId":"h-p-unhal-b01"})"},
            {"/sewa", R"({"bukuId":"b02"})"},
            {"/wishlist", R"({"bukuPerpustakaanId":"h-p-unhal-b03"})"},
            {"/laporan-literasi/durasi-membaca",
             R"({"bukuId":"b01","durasiHalaman":[{"halaman":1,"durasi":30}]})"},
            {"/poin-membaca/resensi/b01", R"({"resensi":"Bacaan yang bagus"})"},
            {"/topup", R"({"metode":"QRIS","customAmount":50000})"},
            {"/voucher/redeem/HALORA50", "{}"},
        };
        for (const auto &[path, body] : calls)
            QVERIFY2(exchange(port, request("POST", path, token, body)).status / 100 == 2,
                     path.constData());
        const QByteArray photo = "not really a picture";
        const QByteArray form =
            "--batas\r\nContent-Disposition: form-data; name=\"foto\"; "
            "filename=\"foto.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" +
            photo + "\r\n--batas--\r\n";
        const Reply uploaded =
            exchange(port,
                     "PATCH /auth/foto-profil HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                     "Authorization: Bearer " +
                         token +
                         "\r\nContent-Type: multipart/form-data; boundary=batas\r\n"
                         "Content-Length: " +
                         QByteArray::number(form.size()) + "\r\n\r\n" + form);
        QCOMPARE(uploaded.status, 200);
        const QString photoId =
            uploaded.body[QStringLiteral("result")][QStringLiteral("assetFotoProfilId")].toString();
        const QByteArray photoPath = "/asset/public/" + photoId.toUtf8();
        QCOMPARE(exchange(port, request("GET", photoPath)).status, 200);

        // The member has rows everywhere a member can.
        const QMap<QString, qint64> before = rowsHolding(data, QStringLiteral("u-ani"));
        for (const char *table :
             {"users", "session", "akses", "pinjam", "sewa", "koleksi", "wishlist", "laporan",
              "resensi", "topup", "voucher_pakai", "transaksi_fisik"})
            QVERIFY2(before.contains(QLatin1String(table)), table);
        const QMap<QString, qint64> others = rowsHolding(data, QStringLiteral("u-budi"));
        QVERIFY(!others.isEmpty());

        QCOMPARE(exchange(port, request("DELETE", "/user/akun-saya", token)).status, 200);
        QCOMPARE(rowsHolding(data, QStringLiteral("u-ani")), (QMap<QString, qint64>()));
        QCOMPARE(stored(data, "SELECT COUNT(*) FROM asset WHERE id = '" + photoId.toUtf8() + "'")
                     .toLongLong(),
                 0);
        QCOMPARE(exchange(port, request("GET", photoPath)).status, 404);
        QCOMPARE(rowsHolding(data, QStringLiteral("u-budi")), others);
        QCOMPARE(login(port, QStringLiteral("ani")).status, 400);
        QCOMPARE(login(port, QStringLiteral("dewi")).status, 200);
    }

    // A hostile-text run puts markup in front of the texts the client shows, and leaves ids,
    // codes and sign-in alone: the service works as ever.
    void hostileTextIsSeededAsMarkup() {
        ServiceProcess service({QStringLiteral("--hostile-text"),
                                QStringLiteral("--hostile-image-port"), QStringLiteral("4242")});
        QVERIFY(service.isRunning());
        const quint16 port = portOf(service);
        const QString markup = QString::fromLatin1(
            "<b>B</b><font color=\"red\">R</font><img src=\"http://127.0.0.1:4242/hostile.png\">");
        const Reply signedIn = login(port, QStringLiteral("ani"));
        QCOMPARE(signedIn.status, 200);
        const QByteArray token = accessToken(signedIn);

        const Reply library = exchange(port, request("GET", "/perpustakaan/UNHAL"));
        const QJsonObject campus = library.body[QStringLiteral("result")].toObject();
        QCOMPARE(campus[QStringLiteral("nama")].toString(),
                 markup + QStringLiteral("Perpustakaan Universitas Halora"));
        QCOMPARE(campus[QStringLiteral("kode")].toString(), QStringLiteral("UNHAL"));

        const auto title = [](quint16 at, const QByteArray &bearer) {
            const Reply holding =
                exchange(at, request("GET", "/buku-perpustakaan/h-p-unhal-b01", bearer));
            return holding
                .body[QStringLiteral("result")][QStringLiteral("buku")][QStringLiteral("judul")]
                .toString();
        };
        QCOMPARE(title(port, token), markup + QStringLiteral("Jejak Nusantara"));
        QCOMPARE(title(m_port, accessToken(login(m_port, QStringLiteral("ani")))),
                 QStringLiteral("Jejak Nusantara"));
        QCOMPARE(exchange(port, request("POST", "/pinjam", token,
                                        R"({"bukuPerpustakaanId":"h-p-unhal-b01"})"))
                     .status,
                 201);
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
