/*
 * Exercises the local book store against real SQLite files in temporary folders. Each test builds
 * an SQLHelper over a lambda that returns its folder, runs the query functions through awaitTask,
 * then checks the rows, the schema and the files on disk. The fixture helpers write files straight
 * through the sqlite3 C API, bypassing the helper, so older, newer and damaged databases exist
 * before the helper first opens them. The recovery tests also check two things: a damaged file and
 * its -wal and -shm companions are moved aside under a timestamped name and announced once through
 * Messages, and a sound older file is upgraded in place with its rows kept.
 */
#include <sqlite3.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "core/messages.h"
#include "sql/buku_queries.h"
#include "sql/database_recovery_notice.h"
#include "sql/schema_migrations.h"
#include "sql/sql_constants.h"
#include "sql/sql_helper.h"
#include "support/await_task.h"

using namespace halora;

namespace {

// Builds the row the tests insert and then compare with, so a round trip must keep every field;
// fields not set here keep their defaults.
ModelBukuSql book(const QString &id, const QString &user) {
    ModelBukuSql row;
    row.idBuku = id;
    row.idUser = user;
    row.lastPageSeen = 1;
    row.totalPages = 120;
    // A non-zero millisecond part and the UTC zone make any loss of either in storage show up as
    // an inequality in the row comparisons.
    row.expired = QDateTime(QDate(2027, 1, 31), QTime(23, 59, 59, 500), Qt::UTC);
    row.status = StatusBaca::belumDibaca;
    // For id b1 this gives /cache/b1.png and Judul b1, the same values the version-1 fixture row
    // stores.
    row.assetSampulPath = QStringLiteral("/cache/%1.png").arg(id);
    row.judul = QStringLiteral("Judul ") + id;
    row.penulis = QStringLiteral("-");
    row.tipe = QStringLiteral("pinjam");
    return row;
}

// The schema as the first version of the app created it, without the app's own statements, so
// a change to those cannot hide a file they no longer read.
const QStringList version1Schema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS buku (id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
                   "NULL, id_buku TEXT NOT NULL, id_user TEXT NOT NULL, last_page_seen INTEGER, "
                   "total_pages INTEGER NOT NULL, expired DATE, status TEXT DEFAULT 'Belum "
                   "Dibaca', asset_sampul_path TEXT, asset_buku_path TEXT, judul TEXT NOT NULL, "
                   "penulis TEXT NOT NULL, tipe TEXT NOT NULL)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS buku_halaman_bintang (id INTEGER PRIMARY KEY "
                   "AUTOINCREMENT NOT NULL, id_buku TEXT NOT NULL, id_user TEXT NOT NULL, halaman "
                   "INTEGER NOT NULL)"),
};

// Written so that reading them back yields exactly book("b1", "u1"): expired is stored as ISO text
// with milliseconds and Z, and asset_buku_path is NULL. The second statement adds one starred
// page, 7, for the same book and member.
const QStringList version1Rows = {
    QStringLiteral("INSERT INTO buku (id_buku, id_user, last_page_seen, total_pages, expired, "
                   "status, asset_sampul_path, asset_buku_path, judul, penulis, tipe) VALUES "
                   "('b1', 'u1', 1, 120, '2027-01-31T23:59:59.500Z', 'Belum Dibaca', "
                   "'/cache/b1.png', NULL, 'Judul b1', '-', 'pinjam')"),
    QStringLiteral("INSERT INTO buku_halaman_bintang (id_buku, id_user, halaman) VALUES ('b1', "
                   "'u1', 7)"),
};

// Runs statements on a database file directly, as an older app or a damage left it.
void writeDatabase(const QString &path, const QStringList &statements) {
    // Uses the raw sqlite3 API so the file gets none of the helper's checks or migrations;
    // sqlite3_open creates the file if it is absent. Any failure aborts the run through qFatal,
    // because later checks on a half-built fixture would mean nothing.
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        qFatal("cannot open the fixture %s", qPrintable(path));
    for (const QString &sql : statements)
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("fixture statement failed: %s", sqlite3_errmsg(db));
    sqlite3_close(db);
}

// Reads the first column of the first row as a 64-bit integer over a read-only connection, so
// inspecting the file afterwards cannot change it. A failed open, prepare or step, or an empty
// result, leaves the QVariant invalid, and toInt turns that into 0.
QVariant queryValue(const QString &path, const QString &sql) {
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    QVariant value;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = qint64(sqlite3_column_int64(statement, 0));
    // sqlite3_finalize and sqlite3_close accept null, so this cleanup runs on every path,
    // including when the open or the prepare failed.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// A missing or unreadable file yields an empty array, so a comparison against the expected bytes
// fails instead of aborting.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates any old contents, and a short write aborts the run.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Deterministic filler: byte i is (i*37+11) mod 251, for example 11, 48 and 85 for i = 0, 1 and 2.
// Every run therefore damages a file in the same way, and no byte reaches 251.
QByteArray noise(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 37 + 11) % 251);
    return bytes;
}

// A sound version-1 file of several pages.
void writeFullDatabase(const QString &path) {
    // Each of the 300 rows stores 100 hex characters (the hex of a 50-byte zeroblob). This spreads
    // the table over several of SQLite's default 4096-byte pages, so truncation or an overwritten
    // page lands on real table data.
    QStringList statements = version1Schema;
    for (int i = 0; i < 300; ++i)
        statements.append(
            QStringLiteral("INSERT INTO buku (id_buku, id_user, total_pages, judul, "
                           "penulis, tipe) VALUES ('b%1', 'u1', 10, hex(zeroblob(50)), "
                           "'-', '')")
                .arg(i));
    // Marks the file as version 1, so any damage applied afterwards sits on top of an otherwise
    // upgradable file.
    statements.append(QStringLiteral("PRAGMA user_version = 1"));
    writeDatabase(path, statements);
}

using Fixture = std::function<void(const QString &path)>;

}  // namespace

// Lets the QTest data columns carry the damage lambdas; addColumn<Fixture> needs the type
// registered.
Q_DECLARE_METATYPE(Fixture)

class TestLocalDatabase : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The nested path does not exist at first, so the first test checks that the helper creates
    // the whole path. Both tests that use it share one file, which is why the second uses its own
    // member ids.
    QString folder() const { return m_dir.filePath(QStringLiteral("support/nested")); }

private slots:
    void freshFolderThenSecondRun() {
        {
            // The inner scope destroys this helper before the second one opens, so the second run
            // must read what the first left on disk.
            SQLHelper sql([this] { return folder(); });
            // This first read forces the folder, the file and the schema into existence, and a new
            // member has no rows.
            QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u1"))).size(), 0);
            QVERIFY(QFile::exists(QDir(folder()).filePath(QStringLiteral("halora.db"))));
            awaitTask(insertBukuSQLite(sql, book(QStringLiteral("b1"), QStringLiteral("u1"))));
        }
        // The second run finds the schema and the row.
        SQLHelper sql([this] { return folder(); });
        const auto rows = awaitTask(getBukuSQLite(sql, QStringLiteral("u1")));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first(), book(QStringLiteral("b1"), QStringLiteral("u1")));
        // Queries sqlite_master through the generic read; the where clause counts only the tables
        // whose names start with buku, and exactly two must exist.
        const auto schema =
            awaitTask(sql.read({QStringLiteral("sqlite_master"),
                                {},
                                QStringLiteral("type = 'table' and name like 'buku%'"),
                                {}}));
        QCOMPARE(schema.size(), 2);
    }

    // The reader and the collection's synchronisation may both add a book's row at once: the
    // row is added once, for its member only.
    void aRowAddedTwiceAtOnceIsAddedOnce() {
        SQLHelper sql([this] { return folder(); });
        // All three tasks are created before any is awaited, so the two identical inserts overlap.
        // Only one of them may add the row, while the same book for a second member is a separate
        // row.
        std::vector<halora::Task<bool>> together;
        together.push_back(
            insertBukuOnceSQLite(sql, book(QStringLiteral("b-once"), QStringLiteral("u-once-1"))));
        together.push_back(
            insertBukuOnceSQLite(sql, book(QStringLiteral("b-once"), QStringLiteral("u-once-1"))));
        together.push_back(
            insertBukuOnceSQLite(sql, book(QStringLiteral("b-once"), QStringLiteral("u-once-2"))));
        QList<bool> added;
        for (auto &task : together)
            added.append(awaitTask(std::move(task)));
        // Results come back in creation order: the first insert adds, its duplicate reports false,
        // and the other member's insert adds.
        QCOMPARE(added, (QList<bool>{true, false, true}));
        // Each member sees exactly one row, so the refused duplicate left nothing behind.
        QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u-once-1"))).size(), 1);
        QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u-once-2"))).size(), 1);
    }

    void schemaColumnsInOrder() {
        // The expected text is the buku column list from version1Schema, so a reordered, renamed
        // or retyped column in the app's statement fails here.
        QVERIFY(SchemaMigrations::createTableStatements().at(0).contains(
            QStringLiteral("(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, id_buku TEXT NOT NULL, "
                           "id_user TEXT NOT NULL, last_page_seen INTEGER, total_pages INTEGER NOT "
                           "NULL, expired DATE, status TEXT DEFAULT 'Belum Dibaca', "
                           "asset_sampul_path TEXT, asset_buku_path TEXT, judul TEXT NOT NULL, "
                           "penulis TEXT NOT NULL, tipe TEXT NOT NULL)")));
    }

    // Each row: how halora.db was left, and whether -wal and -shm files lie beside it.
    void damagedFileIsReplaced_data() {
        QTest::addColumn<Fixture>("damage");
        QTest::addColumn<bool>("companions");
        QTest::newRow("garbage bytes")
            << Fixture([](const QString &path) { writeFile(path, noise(3000)); }) << false;
        QTest::newRow("garbage with its -wal and -shm")
            << Fixture([](const QString &path) { writeFile(path, noise(3000)); }) << true;
        // The 16 bytes are the SQLite header string with its trailing NUL, so the file starts like
        // a real database and only what follows is garbage.
        QTest::newRow("a database header, then garbage") << Fixture([](const QString &path) {
            writeFile(path, QByteArray("SQLite format 3", 16) + noise(5000));
        }) << false;
        QTest::newRow("truncated") << Fixture([](const QString &path) {
            writeFullDatabase(path);
            // Keeps only the first two 4096-byte pages of a sound multi-page file.
            QFile::resize(path, 8192);
        }) << false;
        QTest::newRow("a page overwritten") << Fixture([](const QString &path) {
            writeFullDatabase(path);
            QFile file(path);
            // Overwrites the 4096 bytes at offset 16384, the fifth page at the default size, with
            // 0xAA. The header stays intact, so the damage lies inside the data.
            QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(4 * 4096));
            file.write(QByteArray(4096, '\xAA'));
        }) << false;
        QTest::newRow("the table with other columns") << Fixture([](const QString &path) {
            // A readable file at version 1 whose buku table has the wrong columns must also be set
            // aside, not upgraded.
            writeDatabase(path, {QStringLiteral("CREATE TABLE buku (id INTEGER PRIMARY KEY, "
                                                "title TEXT)"),
                                 QStringLiteral("PRAGMA user_version = 1")});
        }) << false;
        QTest::newRow("other columns and no version") << Fixture([](const QString &path) {
            // Version 0 with a wrong-shaped starred-page table and no buku table at all.
            writeDatabase(path, {QStringLiteral("CREATE TABLE buku_halaman_bintang (id INTEGER "
                                                "PRIMARY KEY, page INTEGER)")});
        }) << false;
        QTest::newRow("a newer version") << Fixture([](const QString &path) {
            // Valid version-1 tables under a version above the latest are set aside as well; the
            // test's expected zero rows show that the b1 row was not carried over.
            writeDatabase(path,
                          version1Schema + version1Rows + QStringList{"PRAGMA user_version = 99"});
        }) << false;
    }

    void damagedFileIsReplaced() {
        QFETCH(Fixture, damage);
        QFETCH(bool, companions);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QString path = folder.filePath(QStringLiteral("halora.db"));
        // The damage is laid down before any helper exists, as an earlier run would have left it.
        damage(path);
        if (companions) {
            // The companions hold plain text, so the test checks only that they are moved byte for
            // byte with the main file.
            writeFile(path + QStringLiteral("-wal"), "a write-ahead log");
            writeFile(path + QStringLiteral("-shm"), "its index");
        }
        // Kept so that the moved file can later be shown to be the same bytes, unchanged.
        const QByteArray damaged = contents(path);
        // A book file beside the database must survive recovery untouched.
        writeFile(folder.filePath(QStringLiteral("b1.hlb")), "a sealed book");

        Messages messages(nullptr);
        {
            SQLHelper sql([&] { return dir.path(); });
            // The announcement is wired before the first query, and the notice is checked only
            // after that query returns.
            announceDatabaseRecovery(sql, messages);
            QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u1"))).size(), 0);
            QVERIFY(messages.isVisible());
            QCOMPARE(messages.text(), databaseRecoveredText);
            messages.dismiss();
            // The fresh file takes rows, and the member is told only once.
            awaitTask(insertBukuSQLite(sql, book(QStringLiteral("b1"), QStringLiteral("u1"))));
            QVERIFY(!messages.isVisible());
        }

        // With companions, three entries match the pattern. In name order, the bare moved file
        // sorts before its -shm and -wal siblings, so first() is the database itself.
        const QStringList kept = folder.entryList({QStringLiteral("halora.db.damaged-*")});
        QCOMPARE(kept.size(), companions ? 3 : 1);
        const QString movedTo = kept.first();
        // The suffix must be eight digits, a dash, six digits, and nothing after.
        QVERIFY2(QRegularExpression(QStringLiteral("^halora\\.db\\.damaged-\\d{8}-\\d{6}$"))
                     .match(movedTo)
                     .hasMatch(),
                 qPrintable(movedTo));
        // The moved file holds the damaged bytes exactly, so it was renamed and not rewritten.
        QCOMPARE(contents(folder.filePath(movedTo)), damaged);
        if (companions) {
            QCOMPARE(contents(folder.filePath(movedTo + QStringLiteral("-wal"))),
                     QByteArray("a write-ahead log"));
            QCOMPARE(contents(folder.filePath(movedTo + QStringLiteral("-shm"))),
                     QByteArray("its index"));
        }
        QCOMPARE(contents(folder.filePath(QStringLiteral("b1.hlb"))), QByteArray("a sealed book"));

        // The next run finds a sound file: its row stays and nothing is said.
        SQLHelper again([&] { return dir.path(); });
        announceDatabaseRecovery(again, messages);
        QCOMPARE(awaitTask(getBukuSQLite(again, QStringLiteral("u1"))).size(), 1);
        QVERIFY(!messages.isVisible());
        // No new damaged-* entries appear, so a sound file is never moved aside.
        QCOMPARE(folder.entryList({QStringLiteral("halora.db.damaged-*")}), kept);
    }

    // Each row: the user_version an older file carries with the tables of version 1.
    void olderFileIsUpgraded_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("version 1") << 1;
        QTest::newRow("written before versions were kept") << 0;
    }

    void olderFileIsUpgraded() {
        QFETCH(int, version);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("halora.db"));
        // Version 1 and version 0 both carry the version-1 tables, one book row and one starred
        // page, and each must be upgraded in place.
        writeDatabase(path,
                      version1Schema + version1Rows +
                          QStringList{QStringLiteral("PRAGMA user_version = %1").arg(version)});
        {
            SQLHelper sql([&] { return dir.path(); });
            const auto rows = awaitTask(getBukuSQLite(sql, QStringLiteral("u1")));
            QCOMPARE(rows.size(), 1);
            // Equality with book() shows that the old ISO text parses back to the same UTC
            // instant, milliseconds included.
            QCOMPARE(rows.first(), book(QStringLiteral("b1"), QStringLiteral("u1")));
            const auto pages =
                awaitTask(getStaredPagesSQLite(sql, QStringLiteral("b1"), QStringLiteral("u1")));
            QCOMPARE(pages.size(), 1);
            QCOMPARE(pages.first().halaman, std::optional<int>(7));
        }
        // Read after the helper is gone, through a separate read-only connection.
        QCOMPARE(queryValue(path, QStringLiteral("PRAGMA user_version")).toInt(),
                 SchemaMigrations::latestVersion());
        // The upgrade must leave two indexes whose names match buku%member_book.
        QCOMPARE(queryValue(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                                 "'index' AND name LIKE 'buku%member_book'"))
                     .toInt(),
                 2);
        // An upgrade is not treated as damage, so nothing is moved aside.
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("halora.db.damaged-*")}).isEmpty());
    }

    // A step that fails for another reason than damage undoes the steps before it and keeps the
    // file and its rows; the caller gets the error.
    void aFailedUpgradeLeavesTheFileAsItWas() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("halora.db"));
        // The extra table's name matches the buku%member_book index pattern. Tables and indexes
        // share one name space in SQLite, so creating an index under that name fails partway
        // through the upgrade.
        writeDatabase(path, version1Schema + version1Rows +
                                QStringList{QStringLiteral("CREATE TABLE "
                                                           "buku_halaman_bintang_member_book (x)"),
                                            QStringLiteral("PRAGMA user_version = 1")});
        {
            SQLHelper sql([&] { return dir.path(); });
            // The first query surfaces the failure as std::runtime_error instead of recovering
            // from it.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                     awaitTask(getBukuSQLite(sql, QStringLiteral("u1"))));
        }
        // Version 1, no index at all and the single row remaining show that every step before the
        // failing one was rolled back.
        QCOMPARE(queryValue(path, QStringLiteral("PRAGMA user_version")).toInt(), 1);
        QCOMPARE(queryValue(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                                 "'index'"))
                     .toInt(),
                 0);
        QCOMPARE(queryValue(path, QStringLiteral("SELECT count(*) FROM buku")).toInt(), 1);
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("halora.db.damaged-*")}).isEmpty());
    }

    void rowsBelongToTheirMember() {
        QTemporaryDir dir;
        SQLHelper sql([&] { return dir.path(); });
        awaitTask(insertBukuSQLite(sql, book(QStringLiteral("b1"), QStringLiteral("u1"))));
        awaitTask(insertBukuSQLite(sql, book(QStringLiteral("b2"), QStringLiteral("u2"))));
        QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u1"))).size(), 1);
        // A book held only by another member, and a book held by no one, both read as empty for
        // u1.
        QVERIFY(!awaitTask(getOneBukuSQLite(sql, QStringLiteral("b2"), QStringLiteral("u1"))));
        QVERIFY(!awaitTask(getOneBukuSQLite(sql, QStringLiteral("zz"), QStringLiteral("u1"))));
    }

    void updatesChangeEveryMatchingRow() {
        QTemporaryDir dir;
        SQLHelper sql([&] { return dir.path(); });
        awaitTask(insertBukuSQLite(sql, book(QStringLiteral("b1"), QStringLiteral("u1"))));
        // Inserting the same book twice for one member stores two rows; only insertBukuOnceSQLite
        // refuses duplicates.
        awaitTask(insertBukuSQLite(sql, book(QStringLiteral("b1"), QStringLiteral("u1"))));
        const int changed = awaitTask(updateBukuSQLite(
            sql, QStringLiteral("b1"), QStringLiteral("u1"),
            {{QStringLiteral("last_page_seen"), 120},
             {QStringLiteral("status"), StatusBaca::selesaiDibaca},
             {QStringLiteral("asset_buku_path"), QStringLiteral("/books/b1.hlb")}}));
        // The returned count is the number of rows changed, here both duplicates.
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
        // Page 7 is stored twice for u1, and the count of 3 shows that duplicates stay separate
        // rows.
        for (int page : {3, 7, 7})
            awaitTask(
                insertStaredPageSQLite(sql, QStringLiteral("b1"), QStringLiteral("u1"), page));
        awaitTask(insertStaredPageSQLite(sql, QStringLiteral("b1"), QStringLiteral("u2"), 7));
        QCOMPARE(
            awaitTask(getStaredPagesSQLite(sql, QStringLiteral("b1"), QStringLiteral("u1"))).size(),
            3);
        // Deleting page 7 removes both of u1's copies and returns 2, while u2's page 7 is kept.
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
        // Pasted into the query text, the OR would match every row and return 1; zero rows shows
        // the text is compared as a single value.
        QCOMPARE(awaitTask(getBukuSQLite(sql, hostile)).size(), 0);
        // A table name that carries a second statement is refused with std::invalid_argument, and
        // the following read shows that buku still holds its row.
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            awaitTask(sql.read({QStringLiteral("buku; DROP TABLE buku"), {}, {}, {}})));
        QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u1"))).size(), 1);
    }

    void dateTimesKeepTheirZone() {
        const QDateTime utc(QDate(2026, 12, 31), QTime(23, 30, 0, 250), Qt::UTC);
        // UTC is written with milliseconds and a trailing Z, local time in the same form without
        // Z, and parsing restores the zone from that marker.
        QCOMPARE(ModelBukuSql::formatDateTime(utc), QStringLiteral("2026-12-31T23:30:00.250Z"));
        const QDateTime local(QDate(2026, 12, 31), QTime(23, 30), Qt::LocalTime);
        QCOMPARE(ModelBukuSql::formatDateTime(local), QStringLiteral("2026-12-31T23:30:00.000"));
        QCOMPARE(*ModelBukuSql::parseDateTime(QStringLiteral("2026-12-31T23:30:00.000")), local);
        QCOMPARE(*ModelBukuSql::parseDateTime(QStringLiteral("2026-12-31T23:30:00.250Z")), utc);
        // Text that is not an ISO date parses to an empty optional.
        QVERIFY(!ModelBukuSql::parseDateTime(QStringLiteral("kemarin")));
    }

    void aRowWithMissingRequiredColumnsIsRefused() {
        QVariantMap row;
        row.insert(QStringLiteral("id_buku"), QStringLiteral("b1"));
        // fromJson throws std::invalid_argument when required keys are absent; only id_buku is
        // given here.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ModelBukuSql::fromJson(row));
    }
};

// Runs the slots with a core application and its event loop, which awaitTask and the message
// timers rely on.
QTEST_GUILESS_MAIN(TestLocalDatabase)
#include "test_local_database.moc"
