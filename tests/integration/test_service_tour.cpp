/*
 * Runs one client against a locally started service process and checks the results of real
 * endpoint calls. Before every slot, init builds a fresh service, an in-memory secure store, a
 * preferences manager over a file in a temporary directory, and an APIClient on top of them.
 * Tokens from a login are written through the preferences manager, and later authenticated calls
 * depend on them. Streamed bodies are collected by readStream and opened as PDFs with
 * QPdfDocument. Steps within a slot build on each other's server-side state, so their order
 * matters.
 */
#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <QTest>

#include "api/api_interceptor.h"
#include "api/api_path.h"
#include "api/endpoints.h"
#include "presentation/shared/book_card_model.h"
#include "storage/secure_store.h"
#include "storage/shared_preferences_manager.h"
#include "support/await_task.h"
#include "support/service_process.h"
#include "utils/hash_string.h"

using namespace halora;
namespace ep = halora::endpoints;

namespace {

// Keeps secrets in a plain hash so the test can read the stored tokens directly. An absent name
// reads as Missing rather than as Found with an empty value. Writes and removals always report no
// error.
class MemoryStore : public SecureStore {
public:
    QHash<QString, QString> entries;
    halora::Task<ReadResult> read(QString name) override {
        if (!entries.contains(name))
            co_return ReadResult{ReadResult::Status::Missing, {}, {}};
        co_return ReadResult{ReadResult::Status::Found, entries.value(name), {}};
    }
    halora::Task<std::optional<QString>> write(QString name, QString value) override {
        entries.insert(name, value);
        co_return std::nullopt;
    }
    halora::Task<std::optional<QString>> remove(QString name) override {
        entries.remove(name);
        co_return std::nullopt;
    }
};

// Holds what one streamed download produced. declaredTotal stays 0 unless the progress callback
// fires. A later callback overwrites an earlier one, so the value is the last total reported.
struct Streamed {
    QByteArray bytes;
    qint64 declaredTotal = 0;
    std::optional<int> status;
};

// Records the status code even when there is no body; in that case it returns with empty bytes.
// Otherwise it appends each block until next() yields no value.
halora::Task<Streamed> readStream(APIClient &client, QString url) {
    Streamed result;
    // Only the total is kept, and the received count is ignored. The chunked-books slot expects -1
    // here when the service sends no length.
    StreamProgress progress = [&result](qint64, qint64 total) { result.declaredTotal = total; };
    StreamResponse response = co_await client.openStream(progress, url);
    result.status = response.statusCode;
    if (!response.data)
        co_return result;
    while (std::optional<QByteArray> block = co_await response.data->next())
        result.bytes += *block;
    co_return result;
}

// Loads the PDF from memory through a QBuffer. It returns an empty string when the document is not
// Ready, so a contains() check fails instead of reading a broken document. The page index is
// passed straight to getAllText.
QString pageText(const QByteArray &pdf, int page) {
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready)
        return QString();
    return document.getAllText(page).text();
}

// Unlike pageText, this does not check the load status. Unreadable bytes are caught only because
// the resulting count differs from the expected one.
int pageCount(const QByteArray &pdf) {
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.pageCount();
}

}  // namespace

// The client, against the real substitute service, through a member's whole visit.
class TestServiceTour : public QObject {
    Q_OBJECT
private slots:
    // The store is created before the preferences manager that takes its pointer. The client is
    // created last from the service URL and a reference to the preferences. The preferences file
    // path is the same for every slot, because m_dir lives as long as the test object.
    void init() {
        m_service = std::make_unique<ServiceProcess>();
        QVERIFY(m_service->isRunning());
        m_store = std::make_unique<MemoryStore>();
        m_preferences = std::make_unique<SharedPreferencesManager>(
            m_dir.filePath(QStringLiteral("prefs.ini")), m_store.get());
        m_client = std::make_unique<APIClient>(m_service->baseUrl(), *m_preferences);
    }
    // The client is released first, so no client outlives the service or the preferences it was
    // built on. The store and preferences stay until the next init replaces them.
    void cleanup() {
        m_client.reset();
        m_service.reset();
    }

    // One sequential visit: each section relies on state left by the ones before it. The token
    // balance traces 150 after renewal, minus a 15-token rental, plus the 50-token package, which
    // gives 185. Then 50 more from the voucher gives 235.
    void aMembersVisit() {
        APIClient &client = *m_client;
        // Before signing in: the versions only.
        const auto anonymous = awaitTask(ep::authValidate(client));
        QVERIFY(anonymous.data);
        QVERIFY(!anonymous.data->user());
        QCOMPARE(anonymous.data->version()->windows()->versionCode(), 1);

        const auto campus = awaitTask(ep::getOnePerpustakaan(client, QStringLiteral("unhal")));
        QVERIFY(campus.data);
        QCOMPARE(campus.data->kode(), QStringLiteral("UNHAL"));
        const QString library = campus.data->id();
        // A wrong password, hashed the same way as the right one, must yield a 400 with a
        // non-empty message and no data.
        const auto wrong = awaitTask(
            ep::login(client, library, hashString(QStringLiteral("salah")), QStringLiteral("ani")));
        QVERIFY(!wrong.data);
        QCOMPARE(wrong.statusCode, 400);
        QVERIFY(!wrong.error->message().isEmpty());

        const auto login = awaitTask(ep::login(
            client, library, hashString(QStringLiteral("halora123")), QStringLiteral("ani")));
        QVERIFY2(login.data, qPrintable(login.error ? login.error->message() : QString()));
        QCOMPARE(login.data->user()->role()->nama(), QStringLiteral("Anggota"));
        QCOMPARE(login.data->user()->perpustakaan()->id(), library);
        // Storing both tokens under "access" and "refresh" is what makes the next authValidate
        // return the signed-in user.
        awaitTask(m_preferences->writePrefs(
            {{QStringLiteral("access"), login.data->token()->accessToken()},
             {QStringLiteral("refresh"), login.data->token()->refreshToken()}}));
        QCOMPARE(awaitTask(ep::authValidate(client)).data->user()->id(), QStringLiteral("u-ani"));

        // Campus and catalogue.
        QCOMPARE(awaitTask(ep::getPerpustakaanPublik(client)).data->listPerpustakaan().size(), 2);
        QCOMPARE(awaitTask(ep::getAllKatalogPerpus(client, library))
                     .data->listKatalogBukuPerpustakaan()
                     .size(),
                 4);
        QCOMPARE(awaitTask(ep::getTerbaru(client, library)).data->listData().size(), 10);
        const auto page = awaitTask(ep::getAllBukuPerpustakaan(client, library));
        QVERIFY(page.data);
        QCOMPARE(page.data->payload().size(), 12);
        // The page holds 12 records while the total counts all of them. A missing total becomes 0
        // and fails the check.
        QVERIFY(page.data->totalAllData().value_or(0) >= 60);
        const auto pinned = awaitTask(
            ep::getAllBukuPerpustakaan(client, library, {{QStringLiteral("isPin"), "true"}}));
        // Every book returned under the isPin filter must be pinned.
        for (const BukuPerpustakaan &book : pinned.data->payload())
            QCOMPARE(book.isPin(), true);
        QVERIFY(!awaitTask(ep::getAllBahasa(client)).data->isEmpty());
        QCOMPARE(awaitTask(ep::getAllSkemaSewa(client, QStringLiteral("b01")))
                     .data->listSkemaSewa()
                     .size(),
                 2);

        // Borrowing: once, then refused with the service's message.
        const QString holding = QStringLiteral("h-p-unhal-b01");
        QVERIFY(awaitTask(ep::getOneBukuPerpustakaan(client, holding)).data->perpustakaan());
        // The first loan must succeed with a return date in the future. A second loan of the same
        // holding must then be refused with a message.
        const auto loan = awaitTask(ep::pinjamCreateOne(client, holding));
        QVERIFY2(loan.data, qPrintable(loan.error ? loan.error->message() : QString()));
        QVERIFY(*loan.data->tanggalKembali() > QDateTime::currentDateTimeUtc());
        const auto again = awaitTask(ep::pinjamCreateOne(client, holding));
        QVERIFY(!again.data);
        QVERIFY(!again.error->message().isEmpty());
        // Borrowing holding b03 is refused with status 400.
        const auto none = awaitTask(ep::pinjamCreateOne(client, QStringLiteral("h-p-unhal-b03")));
        QCOMPARE(none.statusCode, 400);

        const auto collection = awaitTask(ep::getCollections(client, library));
        QCOMPARE(collection.data->payload().size(), 1);
        QCOMPARE(collection.data->payload()[0].bukuId(), QStringLiteral("b01"));
        // Only the borrowed book b01 passes checkCollection; b02 returns an error.
        QVERIFY(!awaitTask(ep::checkCollection(client, QStringLiteral("b01"))).error);
        QVERIFY(awaitTask(ep::checkCollection(client, QStringLiteral("b02"))).error);

        // The book and a sample, streamed: real PDFs with real text.
        const QString bookUrl = APIPath::asset(
            client.baseUrl(), collection.data->payload()[0].bukuAnggota()->assetBukuId());
        const Streamed book = awaitTask(readStream(client, bookUrl));
        QCOMPARE(book.status, 200);
        // The service declared a length here, so the reported total must equal the bytes received.
        QCOMPARE(book.declaredTotal, book.bytes.size());
        QVERIFY(book.bytes.startsWith("%PDF-"));
        // The page count must match jumlahHalaman from the loan record.
        QCOMPARE(pageCount(book.bytes), int(*loan.data->bukuPerpust()->buku()->jumlahHalaman()));
        QVERIFY(pageText(book.bytes, 1).contains(QStringLiteral("Halaman 1")));
        const Streamed sample = awaitTask(
            readStream(client, APIPath::bookSample(client.baseUrl(), QStringLiteral("b02"))));
        QCOMPARE(pageCount(sample.bytes), 11);
        // The asset for b02, which was never borrowed, must be refused with 403.
        const Streamed notMine = awaitTask(
            readStream(client, APIPath::asset(client.baseUrl(), QStringLiteral("b02-file"))));
        QCOMPARE(notMine.status, 403);

        // An expired access token is renewed once and the call goes through.
        const QString oldAccess = m_store->entries.value(QStringLiteral("access"));
        QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/expire-tokens")), 200);
        const auto profile = awaitTask(ep::authProfile(client));
        QVERIFY(profile.data);
        // The renewed token reached the store, which shows that the renewal was persisted through
        // the preferences.
        QVERIFY(m_store->entries.value(QStringLiteral("access")) != oldAccess);
        QCOMPARE(profile.data->toJson().value(QStringLiteral("token")).toString(),
                 QStringLiteral("150.00"));

        // Renting takes tokens; a top-up paid by the gateway adds them.
        const auto rental = awaitTask(
            ep::sewaCreateOne(client, QStringLiteral("b02"), QStringLiteral("skema-b02-7")));
        QVERIFY2(rental.data, qPrintable(rental.error ? rental.error->message() : QString()));
        QCOMPARE(rental.data->hargaSewa(), 15);
        // The card, the rental schemes and the rental tell the same price: the book's
        // "hargaSewa" is in hundredths of a token, a scheme and a rental in whole tokens.
        const auto rented =
            awaitTask(ep::getOneBukuPerpustakaan(client, QStringLiteral("h-p-unhal-b02")));
        QVERIFY(rented.data);
        QCOMPARE(rented.data->buku()->hargaSewa(), 1500);
        // A stored hargaSewa of 1500 hundredths is shown on the card as "15", the same as the
        // 15-token scheme and the rental.
        QCOMPARE(BookCard::from(*rented.data).harga, QStringLiteral("15"));
        const QList<SkemaSewa> schemes =
            awaitTask(ep::getAllSkemaSewa(client, QStringLiteral("b02"))).data->listSkemaSewa();
        QCOMPARE(schemes.size(), 2);
        QCOMPARE(schemes[0].hargaToken(), 15);
        QCOMPARE(schemes[1].hargaToken(), 45);
        const auto topup =
            awaitTask(ep::postTopup(client, std::nullopt, std::nullopt, QStringLiteral("QRIS"),
                                    QStringLiteral("paket-50")));
        QCOMPARE(topup.data->status(), QStringLiteral("PENDING"));
        QVERIFY(!topup.data->qrString().isEmpty());
        // The admin endpoint marks the top-up as paid, standing in for the gateway callback. Only
        // after that does the status read PAID.
        QCOMPARE(m_service->admin("POST",
                                  QStringLiteral("/__admin/topup/%1/paid").arg(topup.data->id())),
                 200);
        QCOMPARE(awaitTask(ep::getTopupStatus(client, topup.data->id())).data->status(),
                 QStringLiteral("PAID"));
        QCOMPARE(awaitTask(ep::authProfile(client)).data->toJson().value(QStringLiteral("token")),
                 QJsonValue(QStringLiteral("185.00")));

        // A voucher works once per member.
        QCOMPARE(awaitTask(ep::redeemVoucher(client, QStringLiteral("HALORA50"))).data->token(),
                 235);
        // A second redemption of the same code must return an error.
        QVERIFY(awaitTask(ep::redeemVoucher(client, QStringLiteral("HALORA50"))).error);

        // Reading reports feed the reading status and the statistics.
        for (int halaman : {1, 2, 3})
            QVERIFY(!awaitTask(ep::postLaporanLiterasi(client, QStringLiteral("b01"), 30, halaman,
                                                       QDateTime::currentDateTime()))
                         .error);
        const auto status = awaitTask(ep::checkStatusPoinMembaca(client, QStringLiteral("b01")));
        QCOMPARE(status.data->halamanDibaca(), (QList<qint64>{1, 2, 3}));
        QVERIFY(status.data->persentaseBacaBuku().value_or(0) > 0);
        QCOMPARE(awaitTask(ep::getRingkasanAnggota(client)).data->totalDurasiMembaca(), 90);
        QCOMPARE(awaitTask(ep::getStatistikDurasi(client)).data->listData().size(), 7);
        QCOMPARE(awaitTask(ep::getBaruDibaca(client, library)).data->listData().size(), 1);

        // Wishlist in and out.
        QVERIFY(awaitTask(ep::createOneWishlist(client, QStringLiteral("h-p-unhal-b05"))).data);
        QCOMPARE(awaitTask(ep::getAllWishlist(client, library)).data->listWishlist().size(), 1);
        const auto removed =
            awaitTask(ep::deleteOneWishlist(client, QStringLiteral("h-p-unhal-b05")));
        // A successful delete returns neither data nor an error.
        QVERIFY(!removed.error && !removed.data);
        QVERIFY(awaitTask(ep::getAllWishlist(client, library)).data->listWishlist().isEmpty());

        // The remaining reads of a member parse as their records.
        QVERIFY(awaitTask(ep::getAllAccess(client)).data);
        QVERIFY(awaitTask(ep::getPinjamMyHistory(client)).data);
        const QList<ModelSewa> rentals = awaitTask(ep::getSewaMyHistory(client)).data->payload();
        QCOMPARE(rentals.size(), 1);
        QCOMPARE(rentals[0].hargaSewa(), 15);
        // The rental used scheme skema-b02-7, so its end must be more than six days away.
        QVERIFY(rentals[0].tanggalHabisSewa() > QDateTime::currentDateTimeUtc().addDays(6));
        QCOMPARE(awaitTask(ep::getTransaksiFisikMyHistory(client)).data->payload().size(), 3);
        QCOMPARE(awaitTask(ep::getPaketToken(client)).data->listPaketToken().size(), 3);
        QCOMPARE(awaitTask(ep::getFaq(client)).data->listFAQ().size(), 3);
        QVERIFY(awaitTask(ep::getOneBuku(client, QStringLiteral("b01"))).data);
        QVERIFY(awaitTask(ep::getStatistikKategori(client)).data);
        QVERIFY(awaitTask(ep::getVoucherInfoAll(client)).data);
        QVERIFY(awaitTask(ep::getBannerDefault(client)).data);
        QVERIFY(awaitTask(ep::getFakultasPerpustakaan(client, library)).data);
        QVERIFY(awaitTask(ep::getLastAccess(client)).data);
        QVERIFY(awaitTask(ep::checkAccess(client, library)).data->hakAkses().value_or(false));
        QVERIFY(!awaitTask(ep::catatKunjungan(client)).error);
    }

    // The first admin call sends a non-JSON body to the login route and expects 400. A fault with
    // "times":1 makes exactly one call fail with 503, and the next call succeeds. A "cut" fault
    // leaves an error and no data.
    void faultsOnDemand() {
        APIClient &client = *m_client;
        QCOMPARE(m_service->admin("POST", QStringLiteral("/auth/login"), "not json"), 400);
        QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/fault"),
                                  "{\"path\":\"/perpustakaan/publik\",\"status\":503,\"times\":1}"),
                 200);
        const auto unavailable = awaitTask(ep::getPerpustakaanPublik(client));
        QCOMPARE(unavailable.statusCode, 503);
        QVERIFY(!unavailable.error->message().isEmpty());
        QVERIFY(awaitTask(ep::getPerpustakaanPublik(client)).data);

        QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/fault"),
                                  "{\"path\":\"/perpustakaan/publik\",\"cut\":true}"),
                 200);
        const auto cut = awaitTask(ep::getPerpustakaanPublik(client));
        QVERIFY(!cut.data);
        QVERIFY(cut.error);
    }

    // Replaces the service built by init with one started with --chunked-books, then makes a new
    // client. The preferences and store from init are kept. The login passes "p-itnus" directly as
    // the library id.
    void booksWithoutALength() {
        m_service =
            std::make_unique<ServiceProcess>(QStringList{QStringLiteral("--chunked-books")});
        QVERIFY(m_service->isRunning());
        m_client = std::make_unique<APIClient>(m_service->baseUrl(), *m_preferences);
        const auto login =
            awaitTask(ep::login(*m_client, QStringLiteral("p-itnus"),
                                hashString(QStringLiteral("halora123")), QStringLiteral("budi")));
        awaitTask(m_preferences->writePrefs(
            {{QStringLiteral("access"), login.data->token()->accessToken()},
             {QStringLiteral("refresh"), login.data->token()->refreshToken()}}));
        const Streamed sample = awaitTask(
            readStream(*m_client, APIPath::bookSample(m_client->baseUrl(), QStringLiteral("b08"))));
        QCOMPARE(sample.status, 200);
        // Without a declared length, the progress callback reports a total of -1, yet the whole
        // PDF still arrives.
        QCOMPARE(sample.declaredTotal, -1);
        QCOMPARE(pageCount(sample.bytes), 11);
    }

private:
    // Lives for the whole test object, so every slot writes to the same prefs.ini.
    QTemporaryDir m_dir;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<MemoryStore> m_store;
    std::unique_ptr<SharedPreferencesManager> m_preferences;
    std::unique_ptr<APIClient> m_client;
};

// Runs the slots under a non-GUI application object, which is enough for the PDF and network code
// used here.
QTEST_GUILESS_MAIN(TestServiceTour)
#include "test_service_tour.moc"
