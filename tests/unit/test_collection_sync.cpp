#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include "api/api_client.h"
#include "core/messages.h"
#include "session/library.h"
#include "session/session.h"
#include "sql/buku_queries.h"
#include "sql/sql_constants.h"
#include "sql/sql_helper.h"
#include "storage/book_key_provider.h"
#include "storage/loan_seal.h"
#include "storage/shared_preferences_manager.h"
#include "support/await_task.h"
#include "support/test_http_server.h"

using namespace halora;

namespace {

// The device key as the keyring would hand it over.
class FixedKey : public BookKeyProvider {
public:
    halora::Task<QByteArray> obtainKey() override { co_return QByteArray(32, 'k'); }
};

QStringList idsOf(const QList<ModelBukuSql> &rows) {
    QStringList ids;
    for (const ModelBukuSql &row : rows)
        ids.append(row.idBuku);
    ids.sort();
    return ids;
}

// A member's library against a real SQLite file: the device key as the keyring hands it over,
// a clock of the test's choosing when it sets one, and the copies removed noted.
struct Fixture {
    QTemporaryDir dir;
    TestHttpServer server;
    SharedPreferencesManager preferences{dir.filePath(QStringLiteral("p.ini"))};
    APIClient client{server.baseUrl().toString(), preferences};
    Messages messages{nullptr};
    SQLHelper sql{[this] { return dir.path(); }};
    Session session{client, preferences, messages};
    FixedKey key;
    std::optional<QDateTime> clock;
    LoanSeal seal{key, sql, [this] { return clock.value_or(QDateTime::currentDateTimeUtc()); }};
    QStringList removed;
    Library library{client,
                    session,
                    sql,
                    seal,
                    messages,
                    [this] { return cacheDirectory(); },
                    [this](QString id) -> halora::Task<void> {
                        removed.append(id);
                        co_return;
                    }};

    QString cacheDirectory() const { return dir.filePath(QStringLiteral("cache")); }
    void signIn(const char *member) {
        session.setProfile(readRecord<AuthProfile>(QJsonObject{{"id", member}}));
    }
};

}  // namespace

// The mirror of the collection into the local table, against a real SQLite file.
class TestCollectionSync : public QObject {
    Q_OBJECT

    static QList<Payload> entries(const char *json) {
        return ModelKoleksi::fromJson(QJsonDocument::fromJson(json).object()).payload();
    }

private slots:
    void twoSynchronisationsTogetherInsertEachBookOnce() {
        Fixture f;
        f.server.route("/asset/public/s1", {200, "png bytes", "image/png", true, -1});
        f.signIn("u1");
        SQLHelper &sql = f.sql;
        Library &controller = f.library;
        const QStringList &removed = f.removed;
        const QString cache = f.cacheDirectory();

        const QList<Payload> collection = entries(R"({"payload":[
            {"tipe":"Pinjam","waktuHabis":"2030-01-01T00:00:00Z","bukuId":"b1",
             "bukuAnggota":{"id":"m1","judul":"Laut","jumlahHalaman":40,"assetSampulId":"s1"}},
            {"tipe":"Sewa","bukuId":"b2","bukuAnggota":{"id":"m2"}}]})");
        std::vector<halora::Task<void>> together;
        together.push_back(controller.synchronizeData(collection));
        together.push_back(controller.synchronizeData(collection));
        for (auto &task : together)
            awaitTask(std::move(task));

        const QList<ModelBukuSql> rows = awaitTask(getBukuSQLite(sql, QStringLiteral("u1")));
        QCOMPARE(rows.size(), 2);
        const auto b1 = std::find_if(rows.begin(), rows.end(),
                                     [](const ModelBukuSql &row) { return row.idBuku == "b1"; });
        QVERIFY(b1 != rows.end());
        QCOMPARE(b1->status, QStringLiteral("Belum Dibaca"));
        QCOMPARE(b1->lastPageSeen, 1);
        QCOMPARE(b1->totalPages, 40);
        QCOMPARE(b1->tipe, QStringLiteral("Pinjam"));
        QCOMPARE(b1->expired, QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC));
        QCOMPARE(*b1->assetSampulPath, QDir(cache).filePath(QStringLiteral("b1.png")));
        // The cover follows the rows, fetched once.
        QTRY_VERIFY(QFileInfo(*b1->assetSampulPath).size() > 0);
        QFile cover(*b1->assetSampulPath);
        QVERIFY(cover.open(QIODevice::ReadOnly));
        QCOMPARE(cover.readAll(), QByteArray("png bytes"));
        QCOMPARE(f.server.hits("/asset/public/s1"), 1);
        // Without a page count the row has one page, and a week to run.
        const auto b2 = std::find_if(rows.begin(), rows.end(),
                                     [](const ModelBukuSql &row) { return row.idBuku == "b2"; });
        QCOMPARE(b2->totalPages, 1);
        QVERIFY(b2->expired > QDateTime::currentDateTimeUtc().addDays(6));
        QCOMPARE(b2->judul, QStringLiteral("-"));

        // A page of the collection updates what is there and deletes nothing.
        const QList<Payload> onlyB1 = entries(R"({"payload":[
            {"tipe":"Sewa","waktuHabis":"2031-01-01T00:00:00Z","bukuId":"b1",
             "bukuAnggota":{"id":"m1"}}]})");
        awaitTask(controller.synchronizeData(onlyB1, false));
        QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u1"))).size(), 2);
        QVERIFY(removed.isEmpty());
        // The whole collection without b2: its row goes, and its copy, which no one else holds.
        awaitTask(controller.synchronizeData(onlyB1));
        const QList<ModelBukuSql> again = awaitTask(getBukuSQLite(sql, QStringLiteral("u1")));
        QCOMPARE(idsOf(again), QStringList{"b1"});
        QCOMPARE(removed, QStringList{"b2"});
        const auto updated = std::find_if(
            again.begin(), again.end(), [](const ModelBukuSql &row) { return row.idBuku == "b1"; });
        QCOMPARE(updated->tipe, QStringLiteral("Sewa"));
        QCOMPARE(updated->expired.date(), QDate(2031, 1, 1));
        QCOMPARE(updated->judul, QStringLiteral("Laut"));

        // Entries without their member's book add nothing, however often they come.
        for (int round = 0; round < 2; ++round)
            awaitTask(controller.synchronizeData(entries(R"({"payload":[
                {"tipe":"Pinjam","waktuHabis":"2031-01-01T00:00:00Z","bukuId":"b1",
                 "bukuAnggota":{"id":"m1"}},
                {"tipe":"Pinjam","waktuHabis":"2031-01-01T00:00:00Z"},
                {"tipe":"Sewa","bukuAnggota":null}]})")));
        QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u1"))).size(), 1);
        // The library's rows are the ones on disk, for the shelves that follow them.
        QCOMPARE(controller.localRows().size(), 1);
    }

    // Earlier versions keyed the mirrored rows by the member's book id while the reader keys
    // them by the book id: each book had two rows and the shelves never saw the reading. A
    // synchronisation leaves one row per book, the reader's when both exist.
    void rowsUnderTheMembersBookIdMoveOntoTheBookId() {
        Fixture f;
        f.signIn("u1");
        SQLHelper &sql = f.sql;
        Library &library = f.library;

        const auto row = [](const QString &id, int page) {
            ModelBukuSql model;
            model.idBuku = id;
            model.idUser = QStringLiteral("u1");
            model.lastPageSeen = page;
            model.totalPages = 50;
            model.expired = QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);
            model.judul = QStringLiteral("Laut");
            model.penulis = QStringLiteral("-");
            model.tipe = QStringLiteral("Pinjam");
            return model;
        };
        // Book 1: only the old row. Book 2: the old row and the reader's, at page 17.
        awaitTask(insertBukuSQLite(sql, row(QStringLiteral("m1"), 1)));
        awaitTask(insertBukuSQLite(sql, row(QStringLiteral("m2"), 1)));
        awaitTask(insertBukuSQLite(sql, row(QStringLiteral("b2"), 17)));

        awaitTask(library.synchronizeData(entries(R"({"payload":[
            {"tipe":"Sewa","bukuId":"b1","bukuAnggota":{"id":"m1"}},
            {"tipe":"Sewa","bukuId":"b2","bukuAnggota":{"id":"m2"}}]})")));

        QStringList ids;
        for (const ModelBukuSql &kept : awaitTask(getBukuSQLite(sql, QStringLiteral("u1"))))
            ids.append(kept.idBuku + ":" + QString::number(kept.lastPageSeen) + ":" + kept.tipe);
        ids.sort();
        QCOMPARE(ids, (QStringList{"b1:1:Sewa", "b2:17:Sewa"}));
    }

    // Offline, a loan is open only until the end the service gave, as sealed at the last
    // synchronisation, and only on a clock not set back before that synchronisation.
    void onlyASealedEndOnAClockNotSetBackKeepsALoanOpen_data() {
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<int>("minutesLater");  // the device clock since the synchronisation
        QTest::addColumn<bool>("open");
        const int day = 24 * 60;
        QTest::newRow("as synchronised") << "" << 0 << true;
        QTest::newRow("a week later") << "" << 7 * day << true;
        QTest::newRow("after the end") << "" << 40 * day << false;
        QTest::newRow("end moved on disk") << "end" << 0 << false;
        QTest::newRow("end moved, clock a little behind") << "end" << -4 << false;
        QTest::newRow("seal deleted") << "seal" << 0 << false;
        QTest::newRow("another book's end and seal") << "swap" << 0 << false;
        QTest::newRow("clock a little behind") << "" << -4 << true;
        QTest::newRow("clock set back") << "" << -2 * day << false;
        QTest::newRow("last contact moved back") << "seen" << 0 << false;
        QTest::newRow("another member's seal") << "member" << 0 << false;
    }

    void onlyASealedEndOnAClockNotSetBackKeepsALoanOpen() {
        QFETCH(QString, tampering);
        QFETCH(int, minutesLater);
        QFETCH(bool, open);
        Fixture f;
        f.signIn("u1");
        f.clock = QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);
        SQLHelper &sql = f.sql;
        LoanSeal &seal = f.seal;
        Library &library = f.library;
        QDateTime &clock = *f.clock;
        awaitTask(library.synchronizeData(entries(R"({"payload":[
            {"tipe":"Pinjam","waktuHabis":"2030-01-31T00:00:00Z","bukuId":"b1",
             "bukuAnggota":{"id":"m1"}},
            {"tipe":"Sewa","waktuHabis":"2030-06-01T00:00:00Z","bukuId":"b2",
             "bukuAnggota":{"id":"m2"}}]})")));

        const auto seals = [&sql](const QString &member, const QString &book) {
            return awaitTask(sql.read({SQLTable::masaBacaSegel,
                                       {},
                                       QStringLiteral("id_user = ? and id_buku = ?"),
                                       {member, book}}));
        };
        const QString later =
            ModelBukuSql::formatDateTime(QDateTime(QDate(2030, 6, 1), QTime(0, 0), Qt::UTC));
        if (tampering == "end") {
            awaitTask(updateBukuSQLite(sql, "b1", "u1", {{QStringLiteral("expired"), later}}));
            // A page of the collection that leaves b1 out does not seal its edited end.
            awaitTask(library.synchronizeData(entries(R"({"payload":[
                {"tipe":"Sewa","waktuHabis":"2030-06-01T00:00:00Z","bukuId":"b2",
                 "bukuAnggota":{"id":"m2"}}]})"),
                                              false));
        } else if (tampering == "seal") {
            awaitTask(
                sql.remove({SQLTable::masaBacaSegel, {}, QStringLiteral("id_buku = ?"), {"b1"}}));
        } else if (tampering == "swap") {
            awaitTask(updateBukuSQLite(sql, "b1", "u1", {{QStringLiteral("expired"), later}}));
            const QString other = seals("u1", "b2").first().value("tanda").toString();
            awaitTask(sql.update({SQLTable::masaBacaSegel,
                                  {{QStringLiteral("tanda"), other}},
                                  QStringLiteral("id_buku = ?"),
                                  {"b1"}}));
        } else if (tampering == "seen") {
            awaitTask(sql.update({SQLTable::layananTerlihat,
                                  {{QStringLiteral("waktu"), "2029-01-01T00:00:00.000Z"}},
                                  QStringLiteral("id_user = ?"),
                                  {"u1"}}));
        } else if (tampering == "member") {
            // u2's row of the book, with u1's seal and last contact copied over.
            ModelBukuSql copy = awaitTask(getOneBukuSQLite(sql, "b1", "u1")).value();
            copy.idUser = QStringLiteral("u2");
            awaitTask(insertBukuSQLite(sql, copy));
            const QVariantMap sealed = seals("u1", "b1").first();
            awaitTask(sql.insert({SQLTable::masaBacaSegel,
                                  {{QStringLiteral("id_user"), "u2"},
                                   {QStringLiteral("id_buku"), "b1"},
                                   {QStringLiteral("tanda"), sealed.value("tanda")}},
                                  {},
                                  {}}));
            const QVariantMap seen =
                awaitTask(sql.read({SQLTable::layananTerlihat, {}, {}, {}})).first();
            awaitTask(sql.insert({SQLTable::layananTerlihat,
                                  {{QStringLiteral("id_user"), "u2"},
                                   {QStringLiteral("waktu"), seen.value("waktu")},
                                   {QStringLiteral("tanda"), seen.value("tanda")}},
                                  {},
                                  {}}));
        }
        clock = clock.addSecs(qint64(minutesLater) * 60);

        const QString member = tampering == "member" ? QStringLiteral("u2") : QStringLiteral("u1");
        const std::optional<ModelBukuSql> row = awaitTask(seal.memberRow(member, "b1"));
        QVERIFY(row);
        QCOMPARE(row->expired > clock, open);
        // The other loan is untouched by a tampered row; a clock set back closes every one.
        if (tampering == "end" || tampering == "seal")
            QVERIFY(awaitTask(seal.memberRow("u1", "b2"))->expired > clock);
        // The next synchronisation seals the service's dates again; the last contact never moves
        // back, so a clock still set back keeps every loan closed.
        awaitTask(library.synchronizeData(entries(R"({"payload":[
            {"tipe":"Pinjam","waktuHabis":"2030-01-31T00:00:00Z","bukuId":"b1",
             "bukuAnggota":{"id":"m1"}}]})")));
        const bool openAgain = minutesLater > -5 && minutesLater < 40 * 24 * 60;
        QCOMPARE(awaitTask(seal.memberRow("u1", "b1"))->expired > clock, openAgain);
    }

    // A book the member no longer holds leaves the device only when no other member of it holds
    // the book.
    void aCopyAnotherMemberHoldsStays() {
        Fixture f;
        SQLHelper &sql = f.sql;
        Library &library = f.library;
        QStringList &removed = f.removed;
        const QList<Payload> both = entries(R"({"payload":[
            {"tipe":"Pinjam","bukuId":"b1","bukuAnggota":{"id":"m1"}},
            {"tipe":"Pinjam","bukuId":"b2","bukuAnggota":{"id":"m2"}}]})");
        for (const char *member : {"u1", "u2"}) {
            f.signIn(member);
            awaitTask(library.synchronizeData(both));
        }
        // u2 returns both books, which u1 still holds.
        awaitTask(library.synchronizeData(entries(R"({"payload":[]})")));
        QVERIFY(awaitTask(getBukuSQLite(sql, "u2")).isEmpty());
        // Their seals went with them.
        QVERIFY(awaitTask(
                    sql.read({SQLTable::masaBacaSegel, {}, QStringLiteral("id_user = ?"), {"u2"}}))
                    .isEmpty());
        QCOMPARE(idsOf(awaitTask(getBukuSQLite(sql, "u1"))), (QStringList{"b1", "b2"}));
        QVERIFY(removed.isEmpty());
        f.signIn("u1");
        awaitTask(library.synchronizeData(entries(R"({"payload":[]})")));
        removed.sort();
        QCOMPARE(removed, (QStringList{"b1", "b2"}));
    }
};

QTEST_GUILESS_MAIN(TestCollectionSync)
#include "test_collection_sync.moc"
