#include "sql/schema_migrations.h"

#include <sqlite3.h>

#include "sql/sql_constants.h"
#include "sql/sqlite_statement.h"

namespace halora {

namespace {

QString quoted(const QString &name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

}  // namespace

QStringList SchemaMigrations::createTableStatements() {
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
                       "NULL, id_buku TEXT NOT NULL, id_user TEXT NOT NULL, last_page_seen "
                       "INTEGER, total_pages INTEGER NOT NULL, expired DATE, status TEXT DEFAULT "
                       "'Belum Dibaca', asset_sampul_path TEXT, asset_buku_path TEXT, judul TEXT "
                       "NOT NULL, penulis TEXT NOT NULL, tipe TEXT NOT NULL)")
            .arg(SQLTable::buku),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
                       "NULL, id_buku TEXT NOT NULL, id_user TEXT NOT NULL, halaman INTEGER NOT "
                       "NULL)")
            .arg(SQLTable::bukuHalamanBintang),
    };
}

const QList<SchemaMigrations::Step> &SchemaMigrations::steps() {
    // Built once on the first call; a new version means appending a Step and, when it changes
    // tables, extending tableColumns to match.
    static const QList<Step> list = {
        {1, createTableStatements()},
        // Every query looks rows up by member, most also by book.
        {2,
         {QStringLiteral("CREATE INDEX IF NOT EXISTS buku_member_book ON %1 (id_user, id_buku)")
              .arg(SQLTable::buku),
          QStringLiteral("CREATE INDEX IF NOT EXISTS buku_halaman_bintang_member_book ON %1 "
                         "(id_user, id_buku)")
              .arg(SQLTable::bukuHalamanBintang)}},
        // Offline, a loan's end and the clock are held against what the service last said,
        // sealed with the device's key.
        {3,
         {QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id_user TEXT NOT NULL, id_buku TEXT NOT "
                         "NULL, tanda TEXT NOT NULL, PRIMARY KEY (id_user, id_buku))")
              .arg(SQLTable::masaBacaSegel),
          QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id_user TEXT PRIMARY KEY NOT NULL, waktu "
                         "TEXT NOT NULL, tanda TEXT NOT NULL)")
              .arg(SQLTable::layananTerlihat)}},
    };
    return list;
}

int SchemaMigrations::latestVersion() {
    // Currently 3.
    return steps().last().version;
}

QList<QPair<QString, QStringList>> SchemaMigrations::tableColumns(int version) {
    // No step has changed a column of "buku" yet; version 3 added two tables.
    QList<QPair<QString, QStringList>> tables{
        {SQLTable::buku,
         {QStringLiteral("id"), QStringLiteral("id_buku"), QStringLiteral("id_user"),
          QStringLiteral("last_page_seen"), QStringLiteral("total_pages"),
          QStringLiteral("expired"), QStringLiteral("status"), QStringLiteral("asset_sampul_path"),
          QStringLiteral("asset_buku_path"), QStringLiteral("judul"), QStringLiteral("penulis"),
          QStringLiteral("tipe")}},
        {SQLTable::bukuHalamanBintang,
         {QStringLiteral("id"), QStringLiteral("id_buku"), QStringLiteral("id_user"),
          QStringLiteral("halaman")}},
    };
    // Versions 1 and 2 have the same two tables; version 2 added only indexes, which table_info
    // does not list.
    if (version >= 3) {
        tables.append(
            {SQLTable::masaBacaSegel,
             {QStringLiteral("id_user"), QStringLiteral("id_buku"), QStringLiteral("tanda")}});
        tables.append(
            {SQLTable::layananTerlihat,
             {QStringLiteral("id_user"), QStringLiteral("waktu"), QStringLiteral("tanda")}});
    }
    return tables;
}

void SchemaMigrations::checkIntegrity(sqlite3 *db) {
    SqliteStatement check(db, QStringLiteral("PRAGMA quick_check"));
    // quick_check yields the single row "ok" when it finds nothing wrong; no row at all leaves an
    // empty string and also fails.
    const QString first = check.step() ? check.column(0).toString() : QString();
    if (first != QLatin1String("ok"))
        throw DamagedDatabase("the integrity check failed: " + first.toStdString());
}

int SchemaMigrations::storedVersion(sqlite3 *db) {
    SqliteStatement version(db, QStringLiteral("PRAGMA user_version"));
    // A new file reports 0, the SQLite default.
    return version.step() ? version.column(0).toInt() : 0;
}

bool SchemaMigrations::hasOwnTable(sqlite3 *db) {
    SqliteStatement tables(
        db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name IN (?, ?)"));
    tables.bindAll({SQLTable::buku, SQLTable::bukuHalamanBintang});
    // True when at least one of the two tables exists; one is enough to treat the file as version
    // 1.
    return tables.step();
}

void SchemaMigrations::checkColumns(sqlite3 *db, int version) {
    for (const auto &[table, expected] : tableColumns(version)) {
        SqliteStatement info(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
        QStringList columns;
        // Column 1 of each table_info row is the column name, and the rows come in table order.
        while (info.step())
            columns.append(info.column(1).toString());
        if (columns.isEmpty())
            throw DamagedDatabase(
                QStringLiteral("the table %1 is missing").arg(table).toStdString());
        // The comparison is exact and ordered, so an extra, missing or reordered column counts as
        // damage.
        if (columns != expected)
            throw DamagedDatabase(QStringLiteral("the table %1 has the columns (%2)")
                                      .arg(table, columns.join(QStringLiteral(", ")))
                                      .toStdString());
    }
}

int SchemaMigrations::upgrade(sqlite3 *db) {
    try {
        checkIntegrity(db);
        const int stored = storedVersion(db);
        if (stored > latestVersion())
            throw DamagedDatabase(
                QStringLiteral("the file has schema version %1, this app knows up to %2")
                    .arg(stored)
                    .arg(latestVersion())
                    .toStdString());
        // IMMEDIATE: no other connection may write between the check and the last step.
        SqliteStatement::execute(db, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            // Files written before the version was kept have the tables of version 1.
            const int version = stored == 0 && hasOwnTable(db) ? 1 : stored;
            if (version > 0)
                checkColumns(db, version);
            for (const Step &step : steps()) {
                if (step.version <= version)
                    continue;
                for (const QString &sql : step.statements)
                    SqliteStatement::execute(db, sql);
            }
            if (stored != latestVersion())
                SqliteStatement::execute(
                    db, QStringLiteral("PRAGMA user_version = %1").arg(latestVersion()));
            SqliteStatement::execute(db, QStringLiteral("COMMIT"));
        } catch (...) {
            // ROLLBACK is sent only while a transaction is still open; after an error that SQLite
            // already answered with its own rollback, autocommit is back on and nothing is sent.
            if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        // This is the stored value, not the effective one, so a file from before versions were
        // kept also yields 0.
        return stored;
    } catch (const SqliteError &e) {
        // Corruption and not-a-database errors become DamagedDatabase; any other SqliteError, such
        // as a busy file, is rethrown unchanged.
        if (e.code() == SQLITE_CORRUPT || e.code() == SQLITE_NOTADB)
            throw DamagedDatabase(e.what());
        throw;
    }
}

}  // namespace halora
