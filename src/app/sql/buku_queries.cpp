/*
 * Builds each shelf and marked-page statement as an SQLParam (table, column values, where clause
 * with ? placeholders, bound arguments), awaits the matching SQLHelper call and converts the rows
 * into the models of model_buku_sql. Each where clause binds the member id, which keeps members'
 * rows apart on a shared device.
 */
#include "sql/buku_queries.h"

#include "core/log_categories.h"
#include "sql/sql_constants.h"
// SQLParam values are built before each co_await: GCC 12 cannot keep a string literal array
// alive across a suspension inside one expression.
#include "sql/sql_helper.h"

namespace halora {

namespace {

// Logging macros cannot be used inside coroutines with GCC 12 (their function-name array breaks
// the coroutine frame), so coroutines log through plain functions.
void warnUnreadableRow(const char *reason) {
    qCWarning(lcSql, "Skipping an unreadable shelf row: %s", reason);
}

}  // namespace

Task<QList<ModelBukuSql>> getBukuSQLite(SQLHelper &sql, QString idUser) {
    SQLParam param{SQLTable::buku, {}, QStringLiteral("id_user = ?"), {idUser}};
    const QList<QVariantMap> rows = co_await sql.read(std::move(param));
    QList<ModelBukuSql> books;
    for (const QVariantMap &row : rows) {
        // A damaged row is left out of the shelf rather than hiding every other book.
        try {
            books.append(ModelBukuSql::fromJson(row));
        } catch (const std::invalid_argument &e) {
            // The skipped row stays in the table; only this list leaves it out.
            warnUnreadableRow(e.what());
        }
    }
    co_return books;
}

Task<std::optional<ModelBukuSql>> getOneBukuSQLite(SQLHelper &sql, QString idBuku, QString idUser) {
    SQLParam param{
        SQLTable::buku, {}, QStringLiteral("id_buku = ? and id_user = ?"), {idBuku, idUser}};
    const QList<QVariantMap> rows = co_await sql.read(std::move(param));
    // Only the first matching row is used; unlike the shelf list, a row that fromJson cannot read
    // throws std::invalid_argument to the caller.
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return ModelBukuSql::fromJson(rows.first());
}

Task<qint64> insertBukuSQLite(SQLHelper &sql, ModelBukuSql buku) {
    SQLParam param{SQLTable::buku, buku.toJson(), {}, {}};
    // Yields sqlite3_last_insert_rowid, the new row's id; nothing here prevents a second row for
    // the same book and member, which insertBukuOnceSQLite checks for.
    co_return co_await sql.insert(std::move(param));
}

Task<bool> insertBukuOnceSQLite(SQLHelper &sql, ModelBukuSql buku) {
    const QString idBuku = buku.idBuku;
    const QString idUser = buku.idUser;
    SQLParam param{SQLTable::buku,
                   buku.toJson(),
                   QStringLiteral("id_buku = ? and id_user = ?"),
                   {idBuku, idUser}};
    // insertUnlessExists yields the number of rows changed, 0 when a row with this book and member
    // is already there, so the result is true only for a fresh insert.
    co_return co_await sql.insertUnlessExists(std::move(param)) > 0;
}

Task<int> updateBukuSQLite(SQLHelper &sql, QString idBuku, QString idUser,
                           QList<QPair<QString, QVariant>> values) {
    SQLParam param{
        SQLTable::buku, values, QStringLiteral("id_buku = ? and id_user = ?"), {idBuku, idUser}};
    // values names only the columns to change, e.g. {{"last_page_seen", 12}}; yields the number of
    // rows changed, 0 when the book is not on the member's shelf.
    co_return co_await sql.update(std::move(param));
}

Task<int> deleteBukuSQLite(SQLHelper &sql, QString idBuku, QString idUser) {
    SQLParam param{
        SQLTable::buku, {}, QStringLiteral("id_buku = ? and id_user = ?"), {idBuku, idUser}};
    co_return co_await sql.remove(std::move(param));
}

Task<QList<ModelStaredPagesSql>> getStaredPagesSQLite(SQLHelper &sql, QString idBuku,
                                                      QString idUser) {
    SQLParam param{SQLTable::bukuHalamanBintang,
                   {},
                   QStringLiteral("id_buku = ? and id_user = ?"),
                   {idBuku, idUser}};
    const QList<QVariantMap> rows = co_await sql.read(std::move(param));
    QList<ModelStaredPagesSql> pages;
    for (const QVariantMap &row : rows)
        pages.append(ModelStaredPagesSql::fromJson(row));
    co_return pages;
}

Task<qint64> insertStaredPageSQLite(SQLHelper &sql, QString idBuku, QString idUser, int halaman) {
    SQLParam param{SQLTable::bukuHalamanBintang,
                   {{QStringLiteral("id_buku"), idBuku},
                    {QStringLiteral("id_user"), idUser},
                    {QStringLiteral("halaman"), halaman}},
                   {},
                   {}};
    // The schema sets no unique key on the page, so marking a page twice stores two rows; the id
    // is left for SQLite to assign.
    co_return co_await sql.insert(std::move(param));
}

Task<int> deleteStaredPageSQLite(SQLHelper &sql, QString idBuku, QString idUser, int halaman) {
    SQLParam param{SQLTable::bukuHalamanBintang,
                   {},
                   QStringLiteral("id_buku = ? and id_user = ? and halaman = ?"),
                   {idBuku, idUser, halaman}};
    // Removes every row for that page, duplicates included, and yields how many.
    co_return co_await sql.remove(std::move(param));
}

}  // namespace halora
