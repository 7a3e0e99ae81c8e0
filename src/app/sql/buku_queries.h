#pragma once

#include <QList>
#include <QString>
#include <optional>
#include "core/task.h"

#include "sql/model_buku_sql.h"

namespace halora {

class SQLHelper;

// Every statement the application runs on the local database. Each takes the helper, so tests
// can use a database of their own; the application passes SQLHelper::instance().
Task<QList<ModelBukuSql>> getBukuSQLite(SQLHelper &sql, QString idUser);
Task<std::optional<ModelBukuSql>> getOneBukuSQLite(SQLHelper &sql, QString idBuku, QString idUser);
Task<qint64> insertBukuSQLite(SQLHelper &sql, ModelBukuSql buku);
// Adds the member's row for the book unless one is there already; true when it was added.
Task<bool> insertBukuOnceSQLite(SQLHelper &sql, ModelBukuSql buku);
Task<int> updateBukuSQLite(SQLHelper &sql, QString idBuku, QString idUser,
                           QList<QPair<QString, QVariant>> values);
Task<int> deleteBukuSQLite(SQLHelper &sql, QString idBuku, QString idUser);
Task<QList<ModelStaredPagesSql>> getStaredPagesSQLite(SQLHelper &sql, QString idBuku,
                                                      QString idUser);
Task<qint64> insertStaredPageSQLite(SQLHelper &sql, QString idBuku, QString idUser, int halaman);
Task<int> deleteStaredPageSQLite(SQLHelper &sql, QString idBuku, QString idUser, int halaman);

}  // namespace halora
