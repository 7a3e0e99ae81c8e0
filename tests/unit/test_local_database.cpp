#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "sql/buku_queries.h"
#include "sql/sql_constants.h"
#include "sql/sql_helper.h"
#include "support/await_task.h"

using namespace halora;

namespace {

ModelBukuSql book(const QString &id, const QString &user) {
    ModelBukuSql row;
    row.idBuku = id;
    row.idUser = user;
    row.lastPageSeen = 1;
    row.totalPages = 120;
    row.expired = QDateTime(QDate(2027, 1, 31), QTime(23, 59, 59, 500), Qt::UTC);
    row.status = StatusBaca::belumDibaca;
    row.assetSampulPath = QStringLiteral("/cache/%1.png").arg(id);
    row.judul = QStringLiteral("Judul ") + id;
    row.penulis = QStringLiteral("-");
    row.tipe = QStringLiteral("pinjam");
    return row;
}

}  // namespace

class TestLocalDatabase : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString folder() const { return m_dir.filePath(QStringLiteral("support/nested")); }

private slots:
    void freshFolderThenSecondRun() {
        {
            SQLHelper sql([this] { return folder(); });
            QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u1"))).size(), 0);
            QVERIFY(QFile::exists(QDir(folder()).filePath(QStringLiteral("halora.db"))));
            awaitTask(insertBukuSQLite(sql, book(QStringLiteral("b1"), QStringLiteral("u1"))));
        }
        // The second run finds the schema and the row.
        SQLHelper sql([this] { return folder(); });
        const auto rows = awaitTask(getBukuSQLite(sql, QStringLiteral("u1")));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first(), book(QStringLiteral("b1"), QStringLiteral("u1")));
        const auto schema =
            awaitTask(sql.read({QStringLiteral("sqlite_master"),
                                {},
                                QStringLiteral("type = 'table' and name like 'buku%'"),
                                {}}));
        QCOMPARE(schema.size(), 2);
    }

    void schemaColumnsInOrder() {
        QVERIFY(SQLHelper::createTableStatements().at(0).contains(
            QStringLiteral("(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, id_buku TEXT NOT NULL, "
                           "id_user TEXT NOT NULL, last_page_seen INTEGER, total_pages INTEGER NOT "
                           "NULL, expired DATE, status TEXT DEFAULT 'Belum Dibaca', "
                           "asset_sampul_path TEXT, asset_buku_path TEXT, judul TEXT NOT NULL, "
                           "penulis TEXT NOT NULL, tipe TEXT NOT NULL)")));
    }

    void rowsBelongToTheirMember() {
        QTemporaryDir dir;
        SQLHelper sql([&] { return dir.path(); });
        awaitTask(insertBukuSQLite(sql, book(QStringLiteral("b1"), QStringLiteral("u1"))));
        awaitTask(insertBukuSQLite(sql, book(QStringLiteral("b2"), QStringLiteral("u2"))));
        QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u1"))).size(), 1);
        QVERIFY(!awaitTask(getOneBukuSQLite(sql, QStringLiteral("b2"), QStringLiteral("u1"))));
        QVERIFY(!awaitTask(getOneBukuSQLite(sql, QStringLiteral("zz"), QStringLiteral("u1"))));
    }

    void updatesChangeEveryMatchingRow() {
        QTemporaryDir dir;
        SQLHelper sql([&] { return dir.path(); });
        awaitTask(insertBukuSQLite(sql, book(QStringLiteral("b1"), QStringLiteral("u1"))));
        awaitTask(insertBukuSQLite(sql, book(QStringLiteral("b1"), QStringLiteral("u1"))));
        const int changed = awaitTask(updateBukuSQLite(
            sql, QStringLiteral("b1"), QStringLiteral("u1"),
            {{QStringLiteral("last_page_seen"), 120},
             {QStringLiteral("status"), StatusBaca::selesaiDibaca},
             {QStringLiteral("asset_buku_path"), QStringLiteral("/books/b1.hlb")}}));
        QCOMPARE(changed, 2);
        const auto row =
            awaitTask(getOneBukuSQLite(sql, QStringLiteral("b1"), QStringLiteral("u1")));
        QVERIFY(row);
        QCOMPARE(row->status, StatusBaca::selesaiDibaca);
        QCOMPARE(row->assetBukuPath, std::optional<QString>(QStringLiteral("/books/b1.hlb")));
    }

    void markedPages() {
        QTemporaryDir dir;
        SQLHelper sql([&] { return dir.path(); });
        for (int page : {3, 7, 7})
            awaitTask(
                insertStaredPageSQLite(sql, QStringLiteral("b1"), QStringLiteral("u1"), page));
        awaitTask(insertStaredPageSQLite(sql, QStringLiteral("b1"), QStringLiteral("u2"), 7));
        QCOMPARE(
            awaitTask(getStaredPagesSQLite(sql, QStringLiteral("b1"), QStringLiteral("u1"))).size(),
            3);
        QCOMPARE(
            awaitTask(deleteStaredPageSQLite(sql, QStringLiteral("b1"), QStringLiteral("u1"), 7)),
            2);
        const auto left =
            awaitTask(getStaredPagesSQLite(sql, QStringLiteral("b1"), QStringLiteral("u1")));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().halaman, std::optional<int>(3));
        QCOMPARE(
            awaitTask(getStaredPagesSQLite(sql, QStringLiteral("b1"), QStringLiteral("u2"))).size(),
            1);
    }

    void hostileTextStaysData() {
        QTemporaryDir dir;
        SQLHelper sql([&] { return dir.path(); });
        const QString hostile = QStringLiteral("x' OR '1'='1");
        awaitTask(insertBukuSQLite(sql, book(QStringLiteral("b1"), QStringLiteral("u1"))));
        QCOMPARE(awaitTask(getBukuSQLite(sql, hostile)).size(), 0);
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            awaitTask(sql.read({QStringLiteral("buku; DROP TABLE buku"), {}, {}, {}})));
        QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u1"))).size(), 1);
    }

    void dateTimesKeepTheirZone() {
        const QDateTime utc(QDate(2026, 12, 31), QTime(23, 30, 0, 250), Qt::UTC);
        QCOMPARE(ModelBukuSql::formatDateTime(utc), QStringLiteral("2026-12-31T23:30:00.250Z"));
        const QDateTime local(QDate(2026, 12, 31), QTime(23, 30), Qt::LocalTime);
        QCOMPARE(ModelBukuSql::formatDateTime(local), QStringLiteral("2026-12-31T23:30:00.000"));
        QCOMPARE(*ModelBukuSql::parseDateTime(QStringLiteral("2026-12-31T23:30:00.000")), local);
        QCOMPARE(*ModelBukuSql::parseDateTime(QStringLiteral("2026-12-31T23:30:00.250Z")), utc);
        QVERIFY(!ModelBukuSql::parseDateTime(QStringLiteral("kemarin")));
    }

    void aRowWithMissingRequiredColumnsIsRefused() {
        QVariantMap row;
        row.insert(QStringLiteral("id_buku"), QStringLiteral("b1"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ModelBukuSql::fromJson(row));
    }
};

QTEST_GUILESS_MAIN(TestLocalDatabase)
#include "test_local_database.moc"
