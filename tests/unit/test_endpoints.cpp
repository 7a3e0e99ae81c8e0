/*
 * Drives each function in halora::endpoints against a local TestHttpServer and checks both the
 * exact HTTP request it builds and how the reply is decoded. init runs before every test and
 * builds a fresh temporary folder, server, preferences file and APIClient. The server handler
 * copies each incoming method, path, body and content type into m_request. It answers 200 with
 * whatever m_reply holds at that moment, so a test changes the reply just by assigning m_reply
 * before its call. The data-driven requests test pairs an Operation with the expected method, path
 * and body. The later tests swap m_reply or the whole handler to check decoding failures, raw
 * objects, a multipart upload and cover downloads.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include "core/task.h"

#include "api/endpoints.h"
#include "storage/secure_store.h"
#include "storage/shared_preferences_manager.h"
#include "support/await_task.h"
#include "support/test_http_server.h"

using namespace halora;
namespace ep = halora::endpoints;

namespace {

// Answers every read with Found and the value "tok", whatever the key, and reports no error for
// writes and removals, without storing anything.
class MemoryStore : public SecureStore {
public:
    halora::Task<ReadResult> read(QString) override {
        co_return ReadResult{ReadResult::Status::Found, QStringLiteral("tok"), {}};
    }
    halora::Task<std::optional<QString>> write(QString, QString) override {
        co_return std::nullopt;
    }
    halora::Task<std::optional<QString>> remove(QString) override { co_return std::nullopt; }
};

// Awaits an endpoint call and reduces its APIResponse to "no error", so calls with different
// response types all fit the one Operation signature.
template <class T>
halora::Task<bool> succeeded(halora::Task<APIResponse<T>> call) {
    const APIResponse<T> response = co_await std::move(call);
    co_return !response.error.has_value();
}

using Operation = std::function<halora::Task<bool>(APIClient &)>;

// The last request the server saw; each new request overwrites it. contentType is the header
// stored under the key "content-type", and it is empty when that header is absent.
struct Request {
    QByteArray method;
    QByteArray path;
    QByteArray body;
    QByteArray contentType;
};

}  // namespace

// addColumn and QFETCH need Operation registered as a metatype before they can hold it in a data
// row.
Q_DECLARE_METATYPE(Operation)

class TestEndpoints : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<TestHttpServer>();
        // The lambda reads m_reply when a request arrives, not when it is installed. That is why
        // the assignment below still takes effect, and why later assignments change the next
        // reply.
        m_server->setHandler([this](const QByteArray &method, const QByteArray &path,
                                    const QHash<QByteArray, QByteArray> &headers) {
            m_request = {method, path, m_server->lastBody(), headers.value("content-type")};
            return TestHttpServer::Reply{200, m_reply, "application/json", true, -1};
        });
        // Default reply: an empty result object, which decodes as success for the calls in the
        // requests table.
        m_reply = R"({"result":{}})";
        // m_store is declared before m_preferences and so is destroyed after it, so the store
        // outlives the preferences that point to it.
        m_preferences = std::make_unique<SharedPreferencesManager>(
            m_dir->filePath(QStringLiteral("prefs.ini")), &m_store);
        // The client holds a reference to *m_preferences; m_client is declared later, so it is
        // destroyed first.
        m_client = std::make_unique<APIClient>(m_server->baseUrl().toString(), *m_preferences);
    }

    // Each operation sends its method, path and body exactly.
    void requests_data() {
        // Bodies are compared byte for byte, so the expected JSON fixes key order and spacing as
        // well as the values.
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        // body defaults to "", which makes a row expect an empty request body; requests then skips
        // the content-type check for that row.
        const auto row = [](const char *name, Operation op, const char *method, const char *path,
                            const char *body = "") {
            QTest::newRow(name) << op << QByteArray(method) << QByteArray(path) << QByteArray(body);
        };
        // The arguments go in as campus, password, username, but the body lists username first, so
        // a swapped argument shows up as a different key.
        row(
            "login", [](APIClient &c) { return succeeded(ep::login(c, "p1", "hash", "ani")); },
            "POST", "/auth/login", R"({"username":"ani","password":"hash","idPerpustakaan":"p1"})");
        // The two empty trailing members are left out of the body entirely rather than sent as
        // null or "".
        row(
            "register without phone and profile",
            [](APIClient &c) {
                return succeeded(
                    ep::registerAccount(c, {"ani", "a@b.id", "h", "Ani", "UNI", {}, {}}));
            },
            "POST", "/auth/register",
            R"({"username":"ani","email":"a@b.id","password":"h","nama":"Ani","kodePerpustakaan":"UNI"})");
        // Once given, the phone goes in as noTelepon and the profile as a nested profil object,
        // both after kodePerpustakaan.
        row(
            "register with profile",
            [](APIClient &c) {
                return succeeded(ep::registerAccount(
                    c, {"ani", "e", "h", "Ani", "UNI", "0812", QJsonObject{{"civitas", "Dosen"}}}));
            },
            "POST", "/auth/register",
            R"({"username":"ani","email":"e","password":"h","nama":"Ani","kodePerpustakaan":"UNI","noTelepon":"0812","profil":{"civitas":"Dosen"}})");
        // Only the member that was set appears; the rest of ProfileUpdate stays out of the body.
        row(
            "profile update with one member",
            [](APIClient &c) {
                ep::ProfileUpdate update;
                update.kategoriMinat = QStringList{"Sains"};
                return succeeded(ep::updateYourProfile(c, update));
            },
            "PATCH", "/auth/update-your-profile", R"({"kategoriMinat":["Sains"]})");
        // The call takes the new password first, but the body names the old one currentPassword
        // and lists it first.
        row(
            "change password order",
            [](APIClient &c) { return succeeded(ep::changePassword(c, "new", "old")); }, "PATCH",
            "/auth/change-password", R"({"currentPassword":"old","newPassword":"new"})");
        // "/" becomes %2F and the space %20, so "UN/1 a" stays one path segment instead of adding
        // a level.
        row(
            "campus code stays one segment",
            [](APIClient &c) { return succeeded(ep::getOnePerpustakaan(c, "UN/1 a")); }, "GET",
            "/perpustakaan/UN%2F1%20a");
        row(
            "voucher code stays one segment",
            [](APIClient &c) { return succeeded(ep::redeemVoucher(c, "A/B C")); }, "POST",
            "/voucher/redeem/A%2FB%20C");
        // The empty last argument is dropped, and asalKampus, passed first, is written last.
        row(
            "interest without study programme",
            [](APIClient &c) {
                return succeeded(ep::daftarPeminat(c, "UI", "e", "Ani", "08", ""));
            },
            "POST", "/peminat",
            R"({"nama":"Ani","email":"e","noWhatsapp":"08","asalKampus":"UI"})");
        row(
            "visit", [](APIClient &c) { return succeeded(ep::catatKunjungan(c)); }, "POST",
            "/laporan-kunjungan/catat", R"({"platform":"mobile"})");
        // Without a day count the path has no query string at all.
        row(
            "popular without days",
            [](APIClient &c) { return succeeded(ep::getTerpopuler(c, "p1")); }, "GET",
            "/buku-perpustakaan/terpopuler/p1");
        // A day count of 7 becomes "?days=7" after the campus segment.
        row(
            "popular of the week",
            [](APIClient &c) { return succeeded(ep::getTerpopuler(c, "p1", 7)); }, "GET",
            "/buku-perpustakaan/terpopuler/p1?days=7");
        // Pairs keep the given order. Keys are encoded too, so "[" and "]" become %5B and %5D, and
        // the space in the value becomes %20.
        row(
            "catalogue query",
            [](APIClient &c) {
                return succeeded(ep::getAllBukuPerpustakaan(
                    c, "p1", {{"page", "2"}, {"buku[judul][lke]", "a b"}}));
            },
            "GET", "/buku-perpustakaan/by-id/p1?page=2&buku%5Bjudul%5D%5Blke%5D=a%20b");
        // "&" in the value becomes %26 so it cannot start a second query pair.
        row(
            "rental schemes in the query",
            [](APIClient &c) { return succeeded(ep::getAllSkemaSewa(c, "b&1")); }, "GET",
            "/skema-sewa?bukuId=b%261");
        // An empty scheme id is omitted, while "s1" in the next row adds skemaSewaId after bukuId.
        row(
            "rent without scheme",
            [](APIClient &c) { return succeeded(ep::sewaCreateOne(c, "b1", "")); }, "POST", "/sewa",
            R"({"bukuId":"b1"})");
        row(
            "rent with scheme",
            [](APIClient &c) { return succeeded(ep::sewaCreateOne(c, "b1", "s1")); }, "POST",
            "/sewa", R"({"bukuId":"b1","skemaSewaId":"s1"})");
        row(
            "borrow", [](APIClient &c) { return succeeded(ep::pinjamCreateOne(c, "bp1")); }, "POST",
            "/pinjam", R"({"bukuPerpustakaanId":"bp1"})");
        row(
            "wishlist of a campus",
            [](APIClient &c) { return succeeded(ep::getAllWishlist(c, QStringLiteral("p1"))); },
            "GET", "/wishlist/p1");
        // A DELETE that still carries a JSON body with the entry's id.
        row(
            "wishlist delete",
            [](APIClient &c) { return succeeded(ep::deleteOneWishlist(c, "bp1")); }, "DELETE",
            "/wishlist", R"({"bukuPerpustakaanId":"bp1"})");
        // The book id appears twice, in the path and in the body.
        row(
            "reading status",
            [](APIClient &c) { return succeeded(ep::checkStatusPoinMembaca(c, "b1")); }, "POST",
            "/poin-membaca/cek-status/b1", R"({"bukuId":"b1"})");
        // The time is written with milliseconds and no zone suffix: 08:30 becomes "T08:30:00.000".
        // The single reading goes inside a one-element durasiHalaman array.
        row(
            "reading report",
            [](APIClient &c) {
                return succeeded(ep::postLaporanLiterasi(
                    c, "b1", 42, 3, QDateTime(QDate(2024, 5, 1), QTime(8, 30))));
            },
            "POST", "/laporan-literasi/durasi-membaca",
            R"({"bukuId":"b1","durasiHalaman":[{"durasi":42,"halaman":3,"waktuMembaca":"2024-05-01T08:30:00.000"}]})");
        // Called without arguments, the statistics request still asks for days=7.
        row(
            "weekly statistics", [](APIClient &c) { return succeeded(ep::getStatistikDurasi(c)); },
            "GET", "/laporan-literasi/statistik-durasi?days=7");
        // No amount is given, so customAmount is absent. The body lists paketTokenId, then metode,
        // then bankCode, whatever the argument order.
        row(
            "top-up by package",
            [](APIClient &c) {
                return succeeded(ep::postTopup(c, QStringLiteral("BCA"), std::nullopt, "VA",
                                               QStringLiteral("pk1")));
            },
            "POST", "/topup", R"({"paketTokenId":"pk1","metode":"VA","bankCode":"BCA"})");
        // Neither bank nor package is given, so only the amount, as a JSON number, and the method
        // are sent.
        row(
            "top-up by amount",
            [](APIClient &c) {
                return succeeded(ep::postTopup(c, std::nullopt, 25000, "QRIS", std::nullopt));
            },
            "POST", "/topup", R"({"customAmount":25000,"metode":"QRIS"})");
        // No body is sent, so this row skips the content-type check.
        row(
            "delete account", [](APIClient &c) { return succeeded(ep::hapusAkunSaya(c)); },
            "DELETE", "/user/akun-saya");
        row(
            "faq", [](APIClient &c) { return succeeded(ep::getFaq(c)); }, "GET", "/faq");
    }

    // awaitTask runs the coroutine to completion on this thread. The request fields are checked
    // only after the reply, so they describe the one request the operation made.
    void requests() {
        QFETCH(Operation, operation);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QVERIFY(awaitTask(operation(*m_client)));
        QCOMPARE(m_request.method, method);
        QCOMPARE(m_request.path, path);
        QCOMPARE(m_request.body, body);
        if (!body.isEmpty())
            QCOMPARE(m_request.contentType, QByteArray("application/json"));
    }

    // With the default reply the call yields no data, no error and the HTTP status, so an endpoint
    // with nothing to decode still succeeds.
    void aDeletedWishlistEntryCarriesNothing() {
        const auto response = awaitTask(ep::deleteOneWishlist(*m_client, QStringLiteral("bp1")));
        QVERIFY(!response.data);
        QVERIFY(!response.error);
        QCOMPARE(response.statusCode, 200);
    }

    // judul is a number where the decoder expects text. The call fails with gagalMembacaData but
    // keeps the 200 from the transport.
    void aWrongKindFailsTheReplyWithItsStatus() {
        m_reply = R"({"result":{"listData":[{"buku":{"judul":7}}]}})";
        const auto response = awaitTask(ep::getTerbaru(*m_client, QStringLiteral("p1")));
        QVERIFY(!response.data);
        QCOMPARE(response.statusCode, 200);
        QCOMPARE(response.error->message(), gagalMembacaData);
    }

    // logout returns the result object untouched. With "{}" there is no result key, yet
    // checkCollection still yields present but empty data, which the test dereferences.
    void rawObjectsComeBackAsSent() {
        m_reply = R"({"result":{"ok":true}})";
        const auto response = awaitTask(ep::logout(*m_client));
        QCOMPARE(response.data->value(QStringLiteral("ok")), QJsonValue(true));
        m_reply = R"({})";
        QVERIFY(awaitTask(ep::checkCollection(*m_client, QStringLiteral("b1"))).data->isEmpty());
    }

    // The file name contains a space and double quotes. The expected header escapes each quote
    // with a backslash inside the quoted filename.
    void thePhotoGoesAsOneFileField() {
        const QString photo = m_dir->filePath(QStringLiteral("wajah \"1\".jpg"));
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xff\xd8 jpeg bytes");
        file.close();
        QVERIFY(awaitTask(succeeded(ep::updateFotoProfil(*m_client, photo))));
        QCOMPARE(m_request.method, QByteArray("PATCH"));
        QVERIFY(m_request.contentType.startsWith("multipart/form-data; boundary="));
        // The boundary is everything after the first "=" of the content type, which here is the
        // one in "boundary=".
        const QByteArray boundary =
            m_request.contentType.mid(m_request.contentType.indexOf('=') + 1);
        // The body opens with "--" plus the boundary and CRLF, and the part must end with the
        // file's bytes and a CRLF before the closing delimiter.
        QVERIFY(m_request.body.startsWith("--" + boundary + "\r\n"));
        const QByteArray disposition =
            "Content-Disposition: form-data; name=\"foto\"; filename=\"wajah \\\"1\\\".jpg\"";
        QVERIFY(m_request.body.contains(disposition));
        QVERIFY(m_request.body.contains("Content-Type: image/jpeg\r\n\r\n\xff\xd8 jpeg bytes\r\n"));
        QVERIFY(m_request.body.endsWith("--" + boundary + "--\r\n"));

        // A path that does not exist yields the error message berkasTidakTerbaca.
        const auto missing = awaitTask(
            ep::updateFotoProfil(*m_client, m_dir->filePath(QStringLiteral("tidak-ada.jpg"))));
        QCOMPARE(missing.error->message(), berkasTidakTerbaca);
    }

    void coversDownloadWholeOrNotAtAll() {
        const QByteArray png(300000, 'p');
        // This handler replaces the JSON one for this test only, because init installs a fresh
        // server before the next test. It captures png by reference, so png must stay alive while
        // requests run.
        m_server->setHandler(
            [&](const QByteArray &, const QByteArray &path, const QHash<QByteArray, QByteArray> &) {
                if (path == "/asset/public/s1")
                    return TestHttpServer::Reply{200, png, "image/png", false, -1};
                if (path == "/asset/public/cut")
                    return TestHttpServer::Reply{200, png, "image/png", true, 1000};
                return TestHttpServer::Reply{404, R"({"message":"tidak ada"})", "application/json",
                                             true, -1};
            });
        const QString folder = m_dir->path();
        // The cover is saved in folder as the book id plus ".png", and all 300000 bytes must match
        // what was served.
        const auto saved = awaitTask(
            ep::downloadSampul(*m_client, QStringLiteral("s1"), folder, QStringLiteral("b1")));
        QVERIFY(!saved.error);
        QCOMPARE(saved.statusCode, 200);
        QFile cover(QDir(folder).filePath(QStringLiteral("b1.png")));
        QVERIFY(cover.open(QIODevice::ReadOnly));
        QCOMPARE(cover.readAll(), png);

        // The test expects both the 404 and the "cut" reply to fail and to leave no b2.png behind,
        // not even a partial one.
        for (const char *asset : {"nope", "cut"}) {
            const auto failed = awaitTask(ep::downloadSampul(*m_client, QString::fromLatin1(asset),
                                                             folder, QStringLiteral("b2")));
            QVERIFY(failed.error);
            QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("b2.png"))));
        }
        // A book id cannot name a file outside the folder.
        awaitTask(
            ep::downloadSampul(*m_client, QStringLiteral("s1"), folder, QStringLiteral("../b3")));
        // Checks the parent of the folder and also any file in the folder whose name contains
        // "b3".
        QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("../b3.png"))));
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*b3*")}, QDir::Files).size(), 0);
    }

private:
    // Recreated in each init, so files from one test never reach the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestHttpServer> m_server;
    MemoryStore m_store;
    std::unique_ptr<SharedPreferencesManager> m_preferences;
    std::unique_ptr<APIClient> m_client;
    // The body the handler sends for every request until a test reassigns it.
    QByteArray m_reply;
    Request m_request;
};

QTEST_GUILESS_MAIN(TestEndpoints)
#include "test_endpoints.moc"
