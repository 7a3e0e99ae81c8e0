#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include "api/api_client.h"
#include "core/messages.h"
#include "session/library.h"
#include "session/session.h"
#include "session/shared_preferences_manager.h"
#include "sql/buku_queries.h"
#include "sql/sql_helper.h"
#include "support/await_task.h"
#include "support/test_http_server.h"

using namespace halora;

// The mirror of the collection into the local table, against a real SQLite file.
class TestCollectionSync : public QObject {
    Q_OBJECT

    static QList<Payload> entries(const char *json) {
        return ModelKoleksi::fromJson(QJsonDocument::fromJson(json).object()).payload();
    }

private slots:
    void twoSynchronisationsTogetherInsertEachBookOnce() {
        QTemporaryDir dir;
        TestHttpServer server;
        server.route("/asset/public/s1", {200, "png bytes", "image/png", true, -1});
        SharedPreferencesManager preferences(dir.filePath(QStringLiteral("p.ini")));
        APIClient client(server.baseUrl().toString(), preferences);
        Messages messages(nullptr);
        SQLHelper sql([&dir] { return dir.path(); });
        Session session(client, preferences, messages);
        session.setProfile(readRecord<AuthProfile>(QJsonObject{{"id", "u1"}}));
        const QString cache = dir.filePath(QStringLiteral("cache"));
        Library controller(client, session, sql, messages, [cache] { return cache; });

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
        QCOMPARE(server.hits("/asset/public/s1"), 1);
        // Without a page count the row has one page, and a week to run.
        const auto b2 = std::find_if(rows.begin(), rows.end(),
                                     [](const ModelBukuSql &row) { return row.idBuku == "b2"; });
        QCOMPARE(b2->totalPages, 1);
        QVERIFY(b2->expired > QDateTime::currentDateTimeUtc().addDays(6));
        QCOMPARE(b2->judul, QStringLiteral("-"));

        // A later synchronisation updates what is there and deletes nothing.
        awaitTask(controller.synchronizeData(entries(R"({"payload":[
            {"tipe":"Sewa","waktuHabis":"2031-01-01T00:00:00Z","bukuId":"b1",
             "bukuAnggota":{"id":"m1"}}]})")));
        const QList<ModelBukuSql> again = awaitTask(getBukuSQLite(sql, QStringLiteral("u1")));
        QCOMPARE(again.size(), 2);
        const auto updated = std::find_if(
            again.begin(), again.end(), [](const ModelBukuSql &row) { return row.idBuku == "b1"; });
        QCOMPARE(updated->tipe, QStringLiteral("Sewa"));
        QCOMPARE(updated->expired.date(), QDate(2031, 1, 1));
        QCOMPARE(updated->judul, QStringLiteral("Laut"));

        // Entries without their member's book add nothing, however often they come.
        for (int round = 0; round < 2; ++round)
            awaitTask(controller.synchronizeData(entries(R"({"payload":[
                {"tipe":"Pinjam","waktuHabis":"2031-01-01T00:00:00Z"},
                {"tipe":"Sewa","bukuAnggota":null}]})")));
        QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u1"))).size(), 2);
        // The library's rows are the ones on disk, for the shelves that follow them.
        QCOMPARE(controller.localRows().size(), 2);
    }

    // Earlier versions keyed the mirrored rows by the member's book id while the reader keys
    // them by the book id: each book had two rows and the shelves never saw the reading. A
    // synchronisation leaves one row per book, the reader's when both exist.
    void rowsUnderTheMembersBookIdMoveOntoTheBookId() {
        QTemporaryDir dir;
        TestHttpServer server;
        SharedPreferencesManager preferences(dir.filePath(QStringLiteral("p.ini")));
        APIClient client(server.baseUrl().toString(), preferences);
        Messages messages(nullptr);
        SQLHelper sql([&dir] { return dir.path(); });
        Session session(client, preferences, messages);
        session.setProfile(readRecord<AuthProfile>(QJsonObject{{"id", "u1"}}));
        Library library(client, session, sql, messages, [&dir] { return dir.path(); });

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
};

QTEST_GUILESS_MAIN(TestCollectionSync)
#include "test_collection_sync.moc"
