/*
 * Runs APIClient against a local TestHttpServer and checks what callers get back and what ends up
 * in the session store. Before each test, init() builds a fresh server, an in-memory secure store,
 * a preferences file and a client. It also counts logout navigations in m_logouts. Each test
 * shapes replies with route() or setHandler() and drives calls to completion with awaitTask. It
 * then compares the decoded data, status, error, sent headers, server hit counts and stored
 * tokens. The cases cover reply decoding, dot-segment ids, token attachment, 401 renewal, logout
 * on a refused renewal, redirects across origins, allowed URL schemes and a locked keyring.
 */
#include <QCoroSignal>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include "core/task.h"

#include "api/api_client.h"
#include "api/api_interceptor.h"
#include "api/api_path.h"
#include "storage/secure_store.h"
#include "storage/shared_preferences_manager.h"
#include "support/await_task.h"
#include "support/memory_secure_store.h"
#include "support/test_http_server.h"

using namespace halora;

namespace {

// The smallest decoded payload. A missing "nama" reads as empty text, and a present non-string
// "nama" throws, which the "field of the wrong kind" row expects to come back as the client's
// read-failure message rather than as an exception.
struct Record {
    QString nama;
    static Record fromJson(const QJsonObject &json) {
        const QJsonValue nama = json.value(QStringLiteral("nama"));
        if (!nama.isUndefined() && !nama.isString())
            throw std::invalid_argument("nama is not text");
        return {nama.toString()};
    }
};

// The three trailing members stay value-initialised, so these calls carry only the path and the
// Record decoder.
APIParam<Record> param(const QString &path) {
    return {path, &Record::fromJson, {}, {}, {}};
}

// A JSON reply with the values every plain reply in this file uses for the last two fields; only
// the "cut reply" row changes the -1, to 10.
TestHttpServer::Reply json(int status, const QByteArray &body) {
    return {status, body, "application/json", true, -1};
}

// A renewal answer that hands out access token "new" and refresh token "R2"; tests check for "R2"
// in the store to see that a renewal was saved.
const QByteArray renewed = R"({"result":{"token":{"accessToken":"new","refreshToken":"R2"}}})";

// A service whose calls accept only the renewed token.
TestHttpServer::Handler acceptingOnly(const QByteArray &token, TestHttpServer::Reply refresh) {
    // Requests to /auth/refresh always get `refresh`, whatever their headers. Every other path
    // succeeds only with "Bearer <token>": /file gets a 300000-byte PDF and any other path gets
    // the Budi record. Anything else gets 401. Headers are looked up by lowercase name, as in
    // every handler here.
    return [token, refresh](const QByteArray &, const QByteArray &path,
                            const QHash<QByteArray, QByteArray> &headers) {
        if (path == "/auth/refresh")
            return refresh;
        if (headers.value("authorization") == "Bearer " + token)
            return path == "/file" ? TestHttpServer::Reply{200, QByteArray(300000, 'b'),
                                                           "application/pdf", true, -1}
                                   : json(200, R"({"result":{"nama":"Budi"}})");
        return json(401, R"({"message":"expired"})");
    };
}

// Every get is started before any is awaited, so all `calls` requests are in flight together and
// their 401s meet the interceptor at the same time; awaitAll then gathers the responses.
halora::Task<QList<APIResponse<Record>>> together(APIClient &client, int calls) {
    std::vector<halora::Task<APIResponse<Record>>> pending;
    for (int i = 0; i < calls; ++i)
        pending.push_back(client.get(param(QStringLiteral("/profil"))));
    return awaitAll(std::move(pending));
}

}  // namespace

// Each test slot gets a fresh server, key store, preferences and client from init(); only the
// temporary directory lives across tests.
class TestApiClient : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Local HTTP server; its baseUrl() is the client's service root.
    std::unique_ptr<TestHttpServer> m_server;
    // In-memory keyring that tests seed through `entries` and make slow or failing through its
    // delay and failure switches.
    std::unique_ptr<MemorySecureStore> m_keys;
    // Built on m_keys, so it is created after it.
    std::unique_ptr<SharedPreferencesManager> m_preferences;
    // Built on *m_preferences, so it is created last.
    std::unique_ptr<APIClient> m_client;
    // Times the logout navigation callback ran; tests compare it with 0 or 1 to see whether and
    // how often a session was ended.
    int m_logouts = 0;

private slots:
    // Qt Test calls init() before every test function, so no token, route or counter leaks from
    // one test into the next.
    void init() {
        m_server = std::make_unique<TestHttpServer>();
        m_keys = std::make_unique<MemorySecureStore>();
        // The ini file lives in the shared temporary directory, so it is deleted here to stop
        // preferences written by an earlier test from being read.
        QFile::remove(m_dir.filePath(QStringLiteral("p.ini")));
        m_preferences = std::make_unique<SharedPreferencesManager>(
            m_dir.filePath(QStringLiteral("p.ini")), m_keys.get());
        m_client = std::make_unique<APIClient>(m_server->baseUrl().toString(), *m_preferences);
        m_logouts = 0;
        // The callback only counts, which lets tests assert how many forced logouts happened
        // without any navigation.
        m_client->interceptor().setLogoutNavigation([this] { ++m_logouts; });
    }

    // Each row gives a reply, whether decoded data is expected, the expected nama, the status the
    // response must report, and the error message otherwise. An empty body, an empty object, a
    // null result and even an empty list give an empty Record. A non-empty list, a scalar body or
    // a badly typed field gives the read-failure message. A non-JSON 500 gives an error with no
    // message.
    void replies_data() {
        QTest::addColumn<TestHttpServer::Reply>("reply");
        QTest::addColumn<bool>("hasData");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("result object")
            << json(200, R"({"result":{"nama":"Budi"}})") << true << "Budi" << 200 << "";
        QTest::newRow("result null") << json(200, R"({"result":null})") << true << "" << 200 << "";
        QTest::newRow("empty object") << json(200, "{}") << true << "" << 200 << "";
        QTest::newRow("empty body") << json(204, "") << true << "" << 204 << "";
        QTest::newRow("result a list") << json(200, R"({"result":[1]})") << false << "" << 200
                                       << "Gagal membaca data dari server";
        QTest::newRow("body a list")
            << json(200, "[1,2]") << false << "" << 200 << "Gagal membaca data dari server";
        QTest::newRow("field of the wrong kind") << json(200, R"({"result":{"nama":5}})") << false
                                                 << "" << 200 << "Gagal membaca data dari server";
        QTest::newRow("404 with message") << json(404, R"({"message":"Buku tidak ada"})") << false
                                          << "" << 404 << "Buku tidak ada";
        QTest::newRow("500 text") << TestHttpServer::Reply{500, "oops", "text/plain", true, -1}
                                  << false << "" << 500 << "";
        // JSON, but no object: the service's reply, unreadable.
        for (const char *scalar : {"null", "42", "\"teks\"", "true"})
            QTest::addRow("body %s", scalar)
                << json(200, scalar) << false << "" << 200 << "Gagal membaca data dari server";
        // Unlike "[1,2]" above, an empty list is accepted and yields a default Record.
        QTest::newRow("body an empty list") << json(200, "[]") << true << "" << 200 << "";
    }

    void replies() {
        QFETCH(TestHttpServer::Reply, reply);
        QFETCH(bool, hasData);
        QFETCH(QString, nama);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Only /profil is routed, so the row's reply is the one the client decodes.
        m_server->route("/profil", reply);
        const APIResponse<Record> response =
            awaitTask(m_client->get(param(QStringLiteral("/profil"))));
        QCOMPARE(response.data.has_value(), hasData);
        if (hasData)
            QCOMPARE(response.data->nama, nama);
        // The status is reported for failures as well as successes, for example 404 with the
        // service's message.
        QCOMPARE(response.statusCode, std::optional<int>(status));
        // Data and error exclude each other: every row has exactly one of them.
        QCOMPARE(response.error.has_value(), !hasData);
        if (!hasData)
            QCOMPARE(response.error->message(), message);
    }

    // An id ".." (in any spelling) would move the call to another endpoint: it is not sent.
    void dotSegmentsAreNeverSent_data() {
        QTest::addColumn<QString>("id");
        // The rows cover a single dot, a double dot and a percent-encoded double dot in mixed
        // case.
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("encoded dot dot") << "%2E%2e";
    }

    // Every entry point must refuse a dot-segment path before sending anything, so `calls` must
    // still be 0 after the get, the download and the stream.
    void dotSegmentsAreNeverSent() {
        QFETCH(QString, id);
        // Counts every request that reaches the server, whatever its path or headers.
        int calls = 0;
        m_server->setHandler([&calls](const QByteArray &, const QByteArray &,
                                      const QHash<QByteArray, QByteArray> &) {
            ++calls;
            return json(200, R"({"result":{"nama":"Budi"}})");
        });
        // The encoded row is used verbatim so the client itself sees percent-encoded dots; the
        // others pass through APIPath::segment, which turns ".." into "%2E%2E", as
        // pathsEncodeTheirVariableParts shows.
        const QString path =
            QStringLiteral("/buku/") + (id.contains(QLatin1Char('%')) ? id : APIPath::segment(id));
        const APIResponse<Record> response = awaitTask(m_client->get(param(path)));
        QVERIFY(!response.data);
        // The refusal uses the client's invalid-request message, not a connection or decode error.
        QCOMPARE(response.error->message(), permintaanTidakValid);
        const QString target = m_dir.filePath(QStringLiteral("dots.pdf"));
        // The download decoder is never run here; NoData only satisfies the APIParam type.
        const auto download = awaitTask(m_client->download(
            {path, [](const QJsonObject &) { return NoData{}; }, {}, {}, {}}, target));
        QVERIFY(download.error);
        // openStream receives the same path, with its first argument left empty.
        const StreamResponse stream = awaitTask(m_client->openStream({}, path));
        QVERIFY(!stream.data);
        QCOMPARE(calls, 0);
        // An id that only contains dots is an ordinary id.
        QVERIFY(awaitTask(m_client->get(param(QStringLiteral("/buku/a..b")))).data);
        QCOMPARE(calls, 1);
    }

    // A 200 reply whose body is not JSON at all throws ResponseDecodeError out of the awaited
    // call. By contrast, a non-JSON 500 ("500 text" row) returns an error response with a status.
    void aTextBodyThatIsNotJsonFailsTheCall() {
        m_server->route("/profil", {200, "<html>", "text/html", true, -1});
        QVERIFY_THROWS_EXCEPTION(ResponseDecodeError,
                                 awaitTask(m_client->get(param(QStringLiteral("/profil")))));
    }

    // With the server closed, the call gets no status at all, which distinguishes a connection
    // error from any HTTP failure.
    void noReplyIsAConnectionError() {
        m_server->close();
        const auto response = awaitTask(m_client->get(param(QStringLiteral("/profil"))));
        QVERIFY(!response.data);
        QVERIFY(!response.statusCode);
        QVERIFY(response.error && response.error->isConnectionError());
    }

    // A token cancelled before the call starts yields the same connection error as an unreachable
    // server.
    void cancelledCallsAreConnectionErrors() {
        m_server->route("/profil", json(200, "{}"));
        CancelToken token;
        token.cancel();
        const auto response = awaitTask(m_client->get(param(QStringLiteral("/profil")), &token));
        QVERIFY(response.error && response.error->isConnectionError());
    }

    // The stored "access" entry is sent as a bearer header on an ordinary call. After it is
    // removed, the header is still sent as a bare "Bearer".
    void everyCallCarriesTheToken() {
        m_keys->entries.insert(QStringLiteral("access"), QStringLiteral("A1"));
        m_server->route("/profil", json(200, "{}"));
        awaitTask(m_client->get(param(QStringLiteral("/profil"))));
        QCOMPARE(m_server->lastHeader("Authorization"), QByteArray("Bearer A1"));
        // Removed through the session store, which keeps its copy of the token current.
        awaitTask(m_preferences->writePrefs({{QStringLiteral("access"), QVariant()}}));
        QVERIFY(!m_keys->entries.contains(QStringLiteral("access")));
        awaitTask(m_client->get(param(QStringLiteral("/profil"))));
        QCOMPARE(m_server->lastHeader("Authorization"), QByteArray("Bearer"));
    }

    // Both 5 and 20 parallel calls must still produce exactly one renewal.
    void concurrent401sShareOneRenewal_data() {
        QTest::addColumn<int>("calls");
        QTest::newRow("5") << 5;
        QTest::newRow("20") << 20;
    }

    // Every call first fails with "old". They all wait on a single refresh, which the server
    // answers with "new"/"R2", and each then repeats with "new". The test expects exactly one
    // refresh, `calls` successful repeats, a rotated refresh token in the store and no logout.
    void concurrent401sShareOneRenewal() {
        QFETCH(int, calls);
        m_keys->entries.insert(QStringLiteral("access"), QStringLiteral("old"));
        m_keys->entries.insert(QStringLiteral("refresh"), QStringLiteral("R1"));
        int withNewToken = 0;
        // The handler captures withNewToken by reference; it is read only after awaitTask returns.
        m_server->setHandler([&](const QByteArray &, const QByteArray &path,
                                 const QHash<QByteArray, QByteArray> &headers) {
            if (path == "/auth/refresh")
                return json(200,
                            R"({"result":{"token":{"accessToken":"new","refreshToken":"R2"}}})");
            if (headers.value("authorization") == "Bearer new") {
                ++withNewToken;
                return json(200, R"({"result":{"nama":"Budi"}})");
            }
            return json(401, R"({"message":"expired"})");
        });
        const auto responses = awaitTask(together(*m_client, calls));
        QCOMPARE(m_server->hits("/auth/refresh"), 1);
        QCOMPARE(withNewToken, calls);
        for (const auto &response : responses)
            QCOMPARE(response.data->nama, QStringLiteral("Budi"));
        QCOMPARE(m_keys->entries.value(QStringLiteral("refresh")), QStringLiteral("R2"));
        QCOMPARE(m_logouts, 0);
    }

    // Here every request, including the refresh, gets 401. Five concurrent failures must still
    // trigger a single refresh and a single logout, and each caller keeps the service's 401.
    void aFailedRenewalLogsOutOnce() {
        m_keys->entries.insert(QStringLiteral("access"), QStringLiteral("old"));
        m_keys->entries.insert(QStringLiteral("refresh"), QStringLiteral("R1"));
        // Seeds both a session flag and a remembered username so the test can tell what a logout
        // clears from what it keeps.
        awaitTask(
            m_preferences->writePrefs({{QStringLiteral("isLogin"), true},
                                       {QStringLiteral("username"), QStringLiteral("budi")}}));
        m_server->setHandler(
            [](const QByteArray &, const QByteArray &, const QHash<QByteArray, QByteArray> &) {
                return json(401, R"({"message":"expired"})");
            });
        const auto responses = awaitTask(together(*m_client, 5));
        QCOMPARE(m_server->hits("/auth/refresh"), 1);
        // Each caller gets the service's refusal, and the member is logged out once.
        for (const auto &response : responses)
            QCOMPARE(response.statusCode, std::optional<int>(401));
        QCOMPARE(m_logouts, 1);
        // The logout writes isLogin as false rather than removing it.
        QCOMPARE(awaitTask(m_preferences->readPref<bool>(QStringLiteral("isLogin"))),
                 std::optional<bool>(false));
        // A missing key also reads as an empty QString, so this holds whether the token was
        // deleted or blanked.
        QCOMPARE(m_keys->entries.value(QStringLiteral("access")), QString());
        // The sign-in screens still prefill from what a logout keeps.
        QCOMPARE(awaitTask(m_preferences->readPref<QString>(QStringLiteral("username"))),
                 std::optional<QString>(QStringLiteral("budi")));
    }

    // The application closes while a forced sign-out still waits on the keyring: when the
    // keyring answers, nothing of the closed application is touched.
    void aSignOutEndingAfterTheClientClosedTouchesNothing() {
        // Same refusing service as above, but keyring writes are slowed to 300 ms so the forced
        // sign-out is still writing when the client is destroyed.
        m_keys->entries.insert(QStringLiteral("access"), QStringLiteral("old"));
        m_keys->entries.insert(QStringLiteral("refresh"), QStringLiteral("R1"));
        m_server->setHandler(
            [](const QByteArray &, const QByteArray &, const QHash<QByteArray, QByteArray> &) {
                return json(401, R"({"message":"expired"})");
            });
        m_keys->writeDelayMs = 300;
        auto call = m_client->get(param(QStringLiteral("/profil")));
        // QTRY_COMPARE keeps the event loop running until the refresh has reached the server.
        QTRY_COMPARE(m_server->hits("/auth/refresh"), 1);
        QTest::qWait(50);  // the refusal has arrived; the sign-out waits on the keyring
        m_client.reset();
        // Waits well past the 300 ms write delay so the delayed writes have finished; the logout
        // callback must not have run for the destroyed client.
        QTest::qWait(1500);
        QCOMPARE(m_logouts, 0);
    }

    void aRenewalThatCannotReachTheServiceKeepsTheSession_data() {
        // Each row is a renewal answer that does not come from a working service: a 500, a 503, a
        // reply named "cut reply" that changes only the last numeric field, and an HTML page.
        QTest::addColumn<TestHttpServer::Reply>("refresh");
        QTest::newRow("500") << json(500, R"({"message":"down"})");
        QTest::newRow("503") << json(503, "{}");
        QTest::newRow("cut reply")
            << TestHttpServer::Reply{200, renewed, "application/json", true, 10};
        QTest::newRow("a portal's page") << TestHttpServer::Reply{
            200, "<html>sign in to the wifi</html>", "text/html", true, -1};
    }

    // A renewal that fails for these reasons is not a refusal. The caller gets a connection error,
    // the session flag and refresh token R1 are kept, and no logout happens. Once the service
    // answers properly, the same R1 renews and rotates to R2.
    void aRenewalThatCannotReachTheServiceKeepsTheSession() {
        QFETCH(TestHttpServer::Reply, refresh);
        m_keys->entries.insert(QStringLiteral("access"), QStringLiteral("old"));
        m_keys->entries.insert(QStringLiteral("refresh"), QStringLiteral("R1"));
        awaitTask(m_preferences->writePrefs({{QStringLiteral("isLogin"), true}}));
        m_server->setHandler(acceptingOnly("new", refresh));
        const auto failed = awaitTask(m_client->get(param(QStringLiteral("/profil"))));
        QVERIFY(failed.error && failed.error->isConnectionError());
        QCOMPARE(m_logouts, 0);
        QCOMPARE(awaitTask(m_preferences->readPref<bool>(QStringLiteral("isLogin"))),
                 std::optional<bool>(true));
        QCOMPARE(m_keys->entries.value(QStringLiteral("refresh")), QStringLiteral("R1"));
        // A moment later the same refresh token works.
        m_server->setHandler(acceptingOnly("new", json(200, renewed)));
        const auto later = awaitTask(m_client->get(param(QStringLiteral("/profil"))));
        QCOMPARE(later.data->nama, QStringLiteral("Budi"));
        QCOMPARE(m_keys->entries.value(QStringLiteral("refresh")), QStringLiteral("R2"));
    }

    // Both a 401 and a 403 from the refresh endpoint count as a refusal.
    void aRefusedRenewalHandsTheRefusalOn_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("401") << 401;
        QTest::newRow("403") << 403;
    }

    // Whatever status the refresh endpoint returned, the caller sees the original 401. The session
    // is logged out once and the refresh token is cleared.
    void aRefusedRenewalHandsTheRefusalOn() {
        QFETCH(int, status);
        m_keys->entries.insert(QStringLiteral("access"), QStringLiteral("old"));
        m_keys->entries.insert(QStringLiteral("refresh"), QStringLiteral("R1"));
        m_server->setHandler(acceptingOnly("new", json(status, R"({"message":"refused"})")));
        const auto response = awaitTask(m_client->get(param(QStringLiteral("/profil"))));
        QCOMPARE(response.statusCode, std::optional<int>(401));
        QCOMPARE(m_logouts, 1);
        QCOMPARE(m_keys->entries.value(QStringLiteral("refresh")), QString());
    }

    // Calls the interceptor directly with the header the failed call carried. The stored access
    // token is already "new" and no longer matches "Bearer old", so recover answers Repeat without
    // another refresh and R2 stays in place.
    void aLate401AfterARenewalRepeatsWithoutRenewingAgain() {
        // The call went out with the old token; another call renewed the tokens meanwhile.
        m_keys->entries.insert(QStringLiteral("access"), QStringLiteral("new"));
        m_keys->entries.insert(QStringLiteral("refresh"), QStringLiteral("R2"));
        m_server->setHandler(acceptingOnly("new", json(200, renewed)));
        const auto recovery =
            awaitTask(m_client->interceptor().recover("Bearer old", /*isRetry=*/false));
        QCOMPARE(recovery, APIInterceptor::Recovery::Repeat);
        QCOMPARE(m_server->hits("/auth/refresh"), 0);
        QCOMPARE(m_keys->entries.value(QStringLiteral("refresh")), QStringLiteral("R2"));
    }

    // The service renews correctly, but the keyring refuses to store the new refresh token. The
    // caller gets 401, the member is logged out, and the new access token must not be left in the
    // store without its refresh token.
    void aKeyringFailureDuringRenewalLogsOutWithoutHalfWrittenTokens() {
        m_keys->entries.insert(QStringLiteral("access"), QStringLiteral("old"));
        m_keys->entries.insert(QStringLiteral("refresh"), QStringLiteral("R1"));
        awaitTask(m_preferences->writePrefs({{QStringLiteral("isLogin"), true}}));
        // Only writes of the "refresh" key are refused, so a write of "access" alone could still
        // succeed; the last check makes sure it is not left as "new".
        m_keys->refusedWrites.insert(QStringLiteral("refresh"));
        m_server->setHandler(acceptingOnly("new", json(200, renewed)));
        const auto response = awaitTask(m_client->get(param(QStringLiteral("/profil"))));
        QCOMPARE(response.statusCode, std::optional<int>(401));
        QCOMPARE(m_logouts, 1);
        QCOMPARE(awaitTask(m_preferences->readPref<bool>(QStringLiteral("isLogin"))),
                 std::optional<bool>(false));
        QVERIFY(m_keys->entries.value(QStringLiteral("access")) != QStringLiteral("new"));
    }

    // A logout starts while the renewal's reply is being produced. The renewal must not write its
    // tokens back over the cleared store, so both entries end up empty and the call gets no data.
    void aLogoutDuringARenewalIsNotUndoneByIt() {
        m_keys->entries.insert(QStringLiteral("access"), QStringLiteral("old"));
        m_keys->entries.insert(QStringLiteral("refresh"), QStringLiteral("R1"));
        // Built once and reused by the wrapper below, so the wrapper only adds the logout to the
        // normal renewal behaviour.
        const auto service = acceptingOnly("new", json(200, renewed));
        std::vector<halora::Task<void>> logouts;
        m_server->setHandler([&](const QByteArray &method, const QByteArray &path,
                                 const QHash<QByteArray, QByteArray> &headers) {
            // The member signs out while the renewal's answer is on its way.
            if (path == "/auth/refresh")
                logouts.push_back(m_preferences->clearAuthStorage());
            return service(method, path, headers);
        });
        const auto response = awaitTask(m_client->get(param(QStringLiteral("/profil"))));
        QVERIFY(!response.data);
        QCOMPARE(m_keys->entries.value(QStringLiteral("access")), QString());
        QCOMPARE(m_keys->entries.value(QStringLiteral("refresh")), QString());
    }

    // A stream and a download both renew on 401. The stream renews once and delivers all 300000
    // bytes. The access token is then replaced with another stale one, so the download needs a
    // second renewal; both succeed without a logout.
    void streamsAndDownloadsRenewOn401() {
        m_keys->entries.insert(QStringLiteral("access"), QStringLiteral("old"));
        m_keys->entries.insert(QStringLiteral("refresh"), QStringLiteral("R1"));
        m_server->setHandler(acceptingOnly("new", json(200, renewed)));
        StreamResponse stream = awaitTask(m_client->openStream({}, QStringLiteral("/file")));
        QVERIFY2(stream.data, qPrintable(stream.error));
        qint64 size = 0;
        // next() yields an empty optional at the end of the body, which ends the loop; block sizes
        // are summed to check that nothing was lost.
        while (const auto block = awaitTask(stream.data->next()))
            size += block->size();
        QCOMPARE(size, 300000);
        QCOMPARE(m_server->hits("/auth/refresh"), 1);

        // Expired again before the download.
        awaitTask(m_preferences->writePrefs({{QStringLiteral("access"), QStringLiteral("old2")}}));
        const QString target = m_dir.filePath(QStringLiteral("downloaded.pdf"));
        // The renewal answer is the same "renewed" body, so after this refresh the access token is
        // "new" again.
        const auto download = awaitTask(m_client->download(
            APIParam<NoData>{
                QStringLiteral("/file"), [](const QJsonObject &) { return NoData{}; }, {}, {}, {}},
            target));
        QVERIFY(!download.error);
        QCOMPARE(QFileInfo(target).size(), 300000);
        QCOMPARE(m_server->hits("/auth/refresh"), 2);
        QCOMPARE(m_logouts, 0);
    }

    // Two services on loopback, two origins: the first redirects to the second. The member's
    // token never reaches the second; a call follows no hop to it, a file is fetched from it
    // without the token, and a hop within the first origin keeps the token.
    void credentialsStayWithTheirOrigin() {
        // The token value "secret" makes any leak easy to see in tokenSeenElsewhere.
        m_keys->entries.insert(QStringLiteral("access"), QStringLiteral("secret"));
        m_keys->entries.insert(QStringLiteral("refresh"), QStringLiteral("R1"));
        // The second server listens on a different port, so its base URL is a different origin
        // from m_server's.
        TestHttpServer other;
        const QByteArray elsewhere = other.baseUrl().toString().toUtf8();
        QByteArray tokenSeenElsewhere;
        other.setHandler([&](const QByteArray &, const QByteArray &path,
                             const QHash<QByteArray, QByteArray> &headers) {
            // Collects every Authorization value this origin receives; it must stay empty for the
            // whole test.
            tokenSeenElsewhere += headers.value("authorization");
            return path == "/file" ? TestHttpServer::Reply{200, "%PDF-1.4 elsewhere",
                                                           "application/pdf", true, -1}
                                   : json(200, R"({"result":{"nama":"Elsewhere"}})");
        });
        // A 302 reply with the redirect target passed as the extra last field.
        const auto redirect = [](const QByteArray &to) {
            return TestHttpServer::Reply{302, {}, "text/plain", true, -1, to};
        };
        // /profil, /file and /stream leave for the other origin, /moved stays within this one by a
        // relative target, and /plain points at plain HTTP on a remote host.
        m_server->route("/profil", redirect(elsewhere + "/profil"));
        m_server->route("/moved", redirect("/profil-baru"));
        m_server->route("/profil-baru", json(200, R"({"result":{"nama":"Budi"}})"));
        m_server->route("/file", redirect(elsewhere + "/file"));
        m_server->route("/stream", redirect(elsewhere + "/file"));
        m_server->route("/plain", redirect("http://api.halora.id/file"));

        // An API call does not follow a redirect to another origin: it fails as a connection
        // error, and the other server never sees /profil.
        const APIResponse<Record> away = awaitTask(m_client->get(param(QStringLiteral("/profil"))));
        QVERIFY(away.error && away.error->isConnectionError());
        QCOMPARE(other.hits("/profil"), 0);

        // A redirect within the same origin is followed, and the final request still carries the
        // token.
        const APIResponse<Record> moved = awaitTask(m_client->get(param(QStringLiteral("/moved"))));
        QVERIFY(moved.data);
        QCOMPARE(moved.data->nama, QStringLiteral("Budi"));
        QCOMPARE(m_server->lastHeader("authorization"), QByteArray("Bearer secret"));

        const QString target = m_dir.filePath(QStringLiteral("redirected.pdf"));
        const auto noData = [](const QJsonObject &) { return NoData{}; };
        // A download does follow the redirect to the other origin and writes that server's 18-byte
        // body.
        const auto download =
            awaitTask(m_client->download({QStringLiteral("/file"), noData, {}, {}, {}}, target));
        QVERIFY(!download.error);
        QCOMPARE(QFileInfo(target).size(), qint64(strlen("%PDF-1.4 elsewhere")));

        StreamResponse stream = awaitTask(m_client->openStream({}, QStringLiteral("/stream")));
        QVERIFY2(stream.data, qPrintable(stream.error));
        // Two hits on /file, one from the download and one from the stream, and neither carried an
        // Authorization value.
        QCOMPARE(other.hits("/file"), 2);
        QVERIFY2(tokenSeenElsewhere.isEmpty(), tokenSeenElsewhere.constData());

        // A hop to plain HTTP away from this machine is never taken.
        const QString plain = m_dir.filePath(QStringLiteral("plain.pdf"));
        // The /plain hop is refused, and the target file is not created at all.
        const auto refused =
            awaitTask(m_client->download({QStringLiteral("/plain"), noData, {}, {}, {}}, plain));
        QVERIFY(refused.error);
        QVERIFY(!QFileInfo::exists(plain));
    }

    // A keyring that locks while the member is signed in is a storage failure: no call goes out
    // without the token, nobody is signed out, and the session works again once it opens.
    void aLockedKeyringKeepsTheSessionAndSendsNothing() {
        // Seeds tokens and a signed-in flag, then answers 401 to any request that does not carry
        // the token A1.
        m_keys->entries.insert(QStringLiteral("access"), QStringLiteral("A1"));
        m_keys->entries.insert(QStringLiteral("refresh"), QStringLiteral("R1"));
        awaitTask(m_preferences->writePrefs({{QStringLiteral("isLogin"), true}}));
        int calls = 0;
        m_server->setHandler([&calls](const QByteArray &, const QByteArray &,
                                      const QHash<QByteArray, QByteArray> &headers) {
            ++calls;
            return headers.value("authorization") == "Bearer A1"
                       ? json(200, R"({"result":{"nama":"Budi"}})")
                       : json(401, R"({"message":"no token"})");
        });
        // A fresh store: nothing read from the keyring before it locked.
        m_client.reset();
        m_preferences = std::make_unique<SharedPreferencesManager>(
            m_dir.filePath(QStringLiteral("p.ini")), m_keys.get());
        m_client = std::make_unique<APIClient>(m_server->baseUrl().toString(), *m_preferences);
        // The new client needs its own logout hook, or m_logouts would not see its logouts.
        m_client->interceptor().setLogoutNavigation([this] { ++m_logouts; });
        // Every keyring read now fails, so the new store cannot load the token at all.
        m_keys->failReads = true;
        // A failed keyring read surfaces as SessionStoreError thrown from the call. Nothing is
        // sent, nobody is logged out, and both the token and the session flag stay as they were.
        QVERIFY_THROWS_EXCEPTION(SessionStoreError,
                                 awaitTask(m_client->get(param(QStringLiteral("/profil")))));
        QCOMPARE(calls, 0);
        QCOMPARE(m_logouts, 0);
        QCOMPARE(m_keys->entries.value(QStringLiteral("access")), QStringLiteral("A1"));
        QCOMPARE(awaitTask(m_preferences->readPref<bool>(QStringLiteral("isLogin"))),
                 std::optional(true));

        // Once reads work again, the same client loads A1 and the call succeeds on its first
        // request.
        m_keys->failReads = false;
        const APIResponse<Record> again =
            awaitTask(m_client->get(param(QStringLiteral("/profil"))));
        QVERIFY(again.data);
        QCOMPARE(calls, 1);
    }

    void plainHttpOnlyReachesThisMachine_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://api.halora.id/buku" << true;
        QTest::newRow("loopback") << "http://127.0.0.1:8787/buku" << true;
        QTest::newRow("loopback v6") << "http://[::1]:8787/buku" << true;
        QTest::newRow("localhost") << "http://localhost/buku" << true;
        QTest::newRow("remote http") << "http://api.halora.id/buku" << false;
        QTest::newRow("lan http") << "http://192.168.1.5/buku" << false;
        QTest::newRow("loopback lookalike") << "http://127.0.0.1.evil.example/buku" << false;
        QTest::newRow("other scheme") << "ftp://127.0.0.1/buku" << false;
    }

    void plainHttpOnlyReachesThisMachine() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        // isAllowedUrl is static, so these rows need no client or server.
        QCOMPARE(APIClient::isAllowedUrl(QUrl(url)), allowed);
    }

    // The store starts empty in init(), so there is no refresh token to renew with: the 401 logs
    // out at once and the refresh endpoint is never called.
    void withoutTokensA401LogsOutAtOnce() {
        m_server->route("/profil", json(401, R"({"message":"no"})"));
        const auto response = awaitTask(m_client->get(param(QStringLiteral("/profil"))));
        QCOMPARE(response.statusCode, std::optional<int>(401));
        QCOMPARE(m_server->hits("/auth/refresh"), 0);
        QCOMPARE(m_logouts, 1);
    }

    // Variable parts are percent-encoded, so "a/b" stays a single segment, and in a query "&" and
    // "=" are encoded as well. ".." becomes "%2E%2E", while "../x" keeps its dots and only the
    // slash is encoded. publicAsset joins a base that ends in "/" without doubling it.
    void pathsEncodeTheirVariableParts() {
        QCOMPARE(APIPath::oneBuku(QStringLiteral("a/b")), QStringLiteral("/buku/a%2Fb"));
        QCOMPARE(APIPath::perpustakaanGetOne(QStringLiteral("UNI 1")),
                 QStringLiteral("/perpustakaan/UNI%201"));
        QCOMPARE(APIPath::skemaSewa(QStringLiteral("x&y=1")),
                 QStringLiteral("/skema-sewa?bukuId=x%26y%3D1"));
        QCOMPARE(APIPath::oneBuku(QStringLiteral("..")), QStringLiteral("/buku/%2E%2E"));
        QCOMPARE(APIPath::wishlist(), QStringLiteral("/wishlist"));
        QCOMPARE(APIPath::wishlist(QStringLiteral("P1")), QStringLiteral("/wishlist/P1"));
        QCOMPARE(APIPath::checkAccess(QStringLiteral("P1")),
                 QStringLiteral("/hak-akses/check-access-right/P1"));
        QCOMPARE(APIPath::publicAsset(QStringLiteral("http://h/api/"), QStringLiteral("c..1")),
                 QStringLiteral("http://h/api/asset/public/c..1"));
        QCOMPARE(APIPath::bookSample(QStringLiteral("http://h"), QStringLiteral("../x")),
                 QStringLiteral("http://h/buku/..%2Fx/sample"));
    }

    // Keyring reads take 50 ms, so the call is still waiting for its token when the client is
    // destroyed. Awaiting it afterwards yields a connection error, and the server never sees the
    // request.
    void aClientClosedWhileACallWaitsForItsTokenSendsNothing() {
        m_server->route("/profil", json(200, R"({"result":{"nama":"Ani"}})"));
        m_keys->readDelayMs = 50;
        halora::Task<APIResponse<Record>> pending = m_client->get(param(QStringLiteral("/profil")));
        m_client.reset();
        const APIResponse<Record> response = awaitTask(std::move(pending));
        QVERIFY(!response.data);
        QVERIFY(response.error->isConnectionError());
        QCOMPARE(m_server->hits("/profil"), 0);
    }

    // asInt reads numbers and numeric text, dropping the fraction toward zero, so 12.9 gives 12
    // and -12.9 gives -12. It yields nothing for other text, booleans and undefined.
    void asIntIsLenient() {
        QCOMPARE(asInt(QJsonValue(QStringLiteral("12"))), std::optional<qint64>(12));
        QCOMPARE(asInt(QJsonValue(QStringLiteral("12.9"))), std::optional<qint64>(12));
        QCOMPARE(asInt(QJsonValue(12.9)), std::optional<qint64>(12));
        QCOMPARE(asInt(QJsonValue(-12.9)), std::optional<qint64>(-12));
        QCOMPARE(asInt(QJsonValue(QStringLiteral("abc"))), std::nullopt);
        QCOMPARE(asInt(QJsonValue(true)), std::nullopt);
        QCOMPARE(asInt(QJsonValue(QJsonValue::Undefined)), std::nullopt);
    }
};

// Runs the tests with a QCoreApplication, whose event loop the network calls and awaited tasks
// need.
QTEST_GUILESS_MAIN(TestApiClient)
#include "test_api_client.moc"
