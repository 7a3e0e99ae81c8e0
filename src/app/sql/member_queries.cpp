/*
 * Clears or counts a member's local rows across the four tables through SQLHelper.
 */
#include "sql/member_queries.h"

#include "sql/sql_constants.h"
#include "sql/sql_helper.h"

namespace halora {

// The dependent tables go first and the shelf last; only the shelf's removed count is returned,
// and the counts of the other tables are discarded.
Task<int> deleteMemberSQLite(SQLHelper &sql, QString idUser) {
    SQLParam pages{SQLTable::bukuHalamanBintang, {}, QStringLiteral("id_user = ?"), {idUser}};
    co_await sql.remove(std::move(pages));
    SQLParam seals{SQLTable::masaBacaSegel, {}, QStringLiteral("id_user = ?"), {idUser}};
    co_await sql.remove(std::move(seals));
    SQLParam seen{SQLTable::layananTerlihat, {}, QStringLiteral("id_user = ?"), {idUser}};
    co_await sql.remove(std::move(seen));
    SQLParam shelf{SQLTable::buku, {}, QStringLiteral("id_user = ?"), {idUser}};
    co_return co_await sql.remove(std::move(shelf));
}

Task<int> countBukuHoldersSQLite(SQLHelper &sql, QString idBuku) {
    SQLParam param{SQLTable::buku, {}, QStringLiteral("id_buku = ?"), {idBuku}};
    const QList<QVariantMap> rows = co_await sql.read(std::move(param));
    // Counts the matching rows of all members by reading every row, not with COUNT.
    co_return int(rows.size());
}

}  // namespace halora
