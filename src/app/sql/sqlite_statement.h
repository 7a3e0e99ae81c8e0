#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "sql/sqlite_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace halora {

// One prepared statement on a connection, finalised when it goes out of scope. Every failure
// throws SqliteError.
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    void bind(int index, const QVariant &value);
    void bindAll(const QVariantList &values, int first = 1);
    // True while a row is ready; false when the statement is done.
    bool step();
    // The current row by column name: integers as qint64, reals as double, NULL as an invalid
    // QVariant, anything else as text.
    QVariantMap row() const;
    QVariant column(int index) const;

    // Runs a statement that returns no rows the caller needs.
    static void execute(sqlite3 *db, const QString &sql);

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

SqliteError sqliteError(sqlite3 *db, const QString &what, int code);

}  // namespace halora
