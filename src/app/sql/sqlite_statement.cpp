/*
 * Wraps the SQLite C API for callers that work in Qt types. A SqliteStatement prepares one
 * statement, binds QVariant arguments by 1-based position, steps through rows, converts each
 * column back to a QVariant, and finalises the statement when it is destroyed. Any result other
 * than the expected ones becomes a SqliteError that carries the connection's message and the raw
 * code.
 */
#include "sql/sqlite_statement.h"

#include <sqlite3.h>

namespace halora {

// A null connection has no error message to ask for, so the text says so instead of calling
// sqlite3_errmsg.
SqliteError sqliteError(sqlite3 *db, const QString &what, int code) {
    return SqliteError(
        (what + QStringLiteral(": ") + QString::fromUtf8(db ? sqlite3_errmsg(db) : "no database"))
            .toStdString(),
        code);
}

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql) : m_db(db) {
    // Length -1 makes SQLite read up to the terminating NUL of the temporary UTF-8 copy, which
    // lives until the call returns. On failure SQLite leaves m_statement null, and the throw skips
    // the destructor, so nothing is left to finalise.
    const int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_statement, nullptr);
    if (rc != SQLITE_OK)
        throw sqliteError(db, QStringLiteral("cannot prepare \"%1\"").arg(sql), rc);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bind(int index, const QVariant &value) {
    int rc = SQLITE_OK;
    switch (value.metaType().id()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(m_statement, index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // Booleans and every integer width are bound as 64-bit integers, so true is stored as
            // 1.
            rc = sqlite3_bind_int64(m_statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_statement, index, value.toDouble());
            break;
        default:
            // A null value of any other type binds NULL rather than an empty string.
            if (value.isNull()) {
                rc = sqlite3_bind_null(m_statement, index);
            } else {
                const QByteArray text = value.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because `text` is destroyed at the
                // end of this block.
                rc = sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()),
                                       SQLITE_TRANSIENT);
            }
    }
    if (rc != SQLITE_OK)
        throw sqliteError(m_db, QStringLiteral("cannot bind a value"), rc);
}

void SqliteStatement::bindAll(const QVariantList &values, int first) {
    for (int i = 0; i < values.size(); ++i)
        bind(first + i, values[i]);
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw sqliteError(m_db, QStringLiteral("statement failed"), rc);
}

QVariant SqliteStatement::column(int index) const {
    // TEXT and BLOB columns both fall to the default branch and come back as UTF-8 text.
    switch (sqlite3_column_type(m_statement, index)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(m_statement, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, index);
        case SQLITE_NULL:
            return QVariant();
        default:
            return QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(m_statement, index)));
    }
}

QVariantMap SqliteStatement::row() const {
    QVariantMap map;
    for (int index = 0; index < sqlite3_column_count(m_statement); ++index)
        map.insert(QString::fromUtf8(sqlite3_column_name(m_statement, index)), column(index));
    return map;
}

void SqliteStatement::execute(sqlite3 *db, const QString &sql) {
    // Rows are read and discarded. The statement is finalised on leaving, also when a step throws.
    SqliteStatement statement(db, sql);
    while (statement.step()) {
    }
}

}  // namespace halora
