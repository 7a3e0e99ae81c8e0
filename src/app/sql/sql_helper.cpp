#include "sql/sql_helper.h"

#include <sqlite3.h>

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtConcurrent>
#include <stdexcept>
#include <utility>

#include "core/log_categories.h"
#include "sql/database_quarantine.h"
#include "sql/schema_migrations.h"
#include "sql/sql_constants.h"
#include "sql/sqlite_statement.h"

// GCC 12 may destroy a temporary of a co_await expression twice, so the work handed to the
// worker is held in a named variable before it is awaited.

namespace halora {

namespace {

// Table and column names come from our own code, never from outside; check them anyway, since
// they cannot be bound as parameters.
QString identifier(const QString &name) {
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument("not a plain SQL identifier: " + name.toStdString());
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The column list, its placeholders and the values of an insert.
struct InsertColumns {
    QString columns;
    QString placeholders;
    QVariantList values;
};

InsertColumns insertColumns(const SQLParam &param) {
    QStringList columns;
    QStringList placeholders;
    InsertColumns insert;
    for (const auto &[column, value] : param.values) {
        columns.append(identifier(column));
        placeholders.append(QStringLiteral("?"));
        insert.values.append(value);
    }
    insert.columns = columns.join(QStringLiteral(", "));
    insert.placeholders = placeholders.join(QStringLiteral(", "));
    return insert;
}

// A file that does not start like an SQLite database is refused before SQLite opens it: SQLite
// would delete a -wal file lying beside it, and that file belongs with the damaged one.
void checkFileHeader(const QString &path) {
    static const QByteArray magic("SQLite format 3", 16);
    QFile file(path);
    if (!file.exists() || file.size() == 0)
        return;
    if (file.open(QIODevice::ReadOnly) && file.read(magic.size()) != magic)
        throw DamagedDatabase("the file is not an SQLite database");
}

// Opens `path` and brings its schema to the latest version; the connection is closed again on
// any failure.
sqlite3 *openAndUpgrade(const QString &path) {
    checkFileHeader(path);
    sqlite3 *db = nullptr;
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const SqliteError error = sqliteError(db, QStringLiteral("cannot open %1").arg(path), rc);
        sqlite3_close(db);
        throw error;
    }
    try {
        const int previous = SchemaMigrations::upgrade(db);
        if (previous == 0)
            qCDebug(lcSql, "Database tables created successfully");
        else if (previous != SchemaMigrations::latestVersion())
            qCDebug(lcSql, "Database upgraded from version %d to %d", previous,
                    SchemaMigrations::latestVersion());
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

}  // namespace

SQLHelper::SQLHelper(DirectoryFunction directory) : m_directory(std::move(directory)) {
    // One thread, kept for the whole life of the helper: it owns the connection.
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(-1);
}

SQLHelper::~SQLHelper() {
    m_worker.waitForDone();
    if (m_connection)
        sqlite3_close(m_connection);
}

SQLHelper &SQLHelper::instance() {
    static SQLHelper helper(&SQLHelper::applicationSupportDirectory);
    return helper;
}

QString SQLHelper::applicationSupportDirectory() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(path);
    return path;
}

template <class T>
Task<T> SQLHelper::onWorker(std::function<T(sqlite3 *)> work) {
    // A QFuture only carries QException failures, so the worker hands its failure back as a
    // value and it is rethrown here unchanged. The path of a damaged file moved aside while
    // opening comes back the same way, so the listener runs on the caller's thread.
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr failure;
        QString movedAside;
    };
    QFuture<Outcome> running = QtConcurrent::run(&m_worker, [this, work]() -> Outcome {
        Outcome outcome;
        try {
            outcome.movedAside = openOnWorker();
            outcome.value = work(m_connection);
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    });
    Outcome outcome = co_await running;
    if (!outcome.movedAside.isEmpty() && m_damagedFileListener)
        m_damagedFileListener(outcome.movedAside);
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return std::move(*outcome.value);
}

QString SQLHelper::openOnWorker() {
    if (m_connection)
        return {};
    QString directory;
    try {
        directory = m_directory();
        if (directory.isEmpty() || !QDir().mkpath(directory))
            throw std::runtime_error("the application-support folder is not available");
    } catch (const std::exception &e) {
        qCWarning(lcSql, "Error getting database path: %s", e.what());
        throw;
    }
    const QString path = QDir(directory).filePath(SQLConstants::databaseName);
    qCDebug(lcSql, "Database path: %s", qPrintable(path));
    qCDebug(lcSql, "Opening database with factory: sqlite3 %s", sqlite3_libversion());
    try {
        try {
            m_connection = openAndUpgrade(path);
        } catch (const DamagedDatabase &e) {
            // The file is kept for inspection and a fresh one takes its place; the books' own
            // files are elsewhere and stay, and the next synchronisation refills the shelf.
            m_movedAside = DatabaseQuarantine::moveAside(path, QDateTime::currentDateTime());
            qCWarning(lcSql, "Database damaged (%s), moved aside to %s", e.what(),
                      qPrintable(m_movedAside));
            m_connection = openAndUpgrade(path);
        }
    } catch (const std::exception &e) {
        qCWarning(lcSql, "Error opening database: %s", e.what());
        throw;
    }
    qCDebug(lcSql, "Database opened successfully at: %s", qPrintable(path));
    return std::exchange(m_movedAside, QString());
}

Task<void> SQLHelper::db() {
    std::function<bool(sqlite3 *)> nothing = [](sqlite3 *) { return true; };
    co_await onWorker<bool>(std::move(nothing));
}

Task<QList<QVariantMap>> SQLHelper::read(SQLParam param) {
    const QString sql =
        QStringLiteral("SELECT * FROM %1").arg(identifier(param.table)) +
        (param.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + param.where);
    std::function<QList<QVariantMap>(sqlite3 *)> work = [sql, param](sqlite3 *db) {
        SqliteStatement statement(db, sql);
        statement.bindAll(param.whereArgs);
        QList<QVariantMap> rows;
        while (statement.step())
            rows.append(statement.row());
        return rows;
    };
    co_return co_await onWorker(std::move(work));
}

Task<qint64> SQLHelper::insert(SQLParam param) {
    const InsertColumns insert = insertColumns(param);
    const QVariantList values = insert.values;
    const QString sql = QStringLiteral("INSERT OR ABORT INTO %1 (%2) VALUES (%3)")
                            .arg(identifier(param.table), insert.columns, insert.placeholders);
    std::function<qint64(sqlite3 *)> work = [sql, values](sqlite3 *db) {
        SqliteStatement statement(db, sql);
        statement.bindAll(values);
        statement.step();
        return qint64(sqlite3_last_insert_rowid(db));
    };
    co_return co_await onWorker(std::move(work));
}

Task<int> SQLHelper::insertUnlessExists(SQLParam param) {
    const InsertColumns insert = insertColumns(param);
    QVariantList values = insert.values;
    values.append(param.whereArgs);
    const QString sql =
        QStringLiteral(
            "INSERT OR ABORT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS "
            "(SELECT 1 FROM %1 WHERE %4)")
            .arg(identifier(param.table), insert.columns, insert.placeholders, param.where);
    std::function<int(sqlite3 *)> work = [sql, values](sqlite3 *db) {
        SqliteStatement statement(db, sql);
        statement.bindAll(values);
        statement.step();
        return sqlite3_changes(db);
    };
    co_return co_await onWorker(std::move(work));
}

Task<int> SQLHelper::update(SQLParam param) {
    QStringList assignments;
    QVariantList values;
    for (const auto &[column, value] : param.values) {
        assignments.append(identifier(column) + QStringLiteral(" = ?"));
        values.append(value);
    }
    values.append(param.whereArgs);
    const QString sql =
        QStringLiteral("UPDATE OR ABORT %1 SET %2")
            .arg(identifier(param.table), assignments.join(QStringLiteral(", "))) +
        (param.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + param.where);
    std::function<int(sqlite3 *)> work = [sql, values](sqlite3 *db) {
        SqliteStatement statement(db, sql);
        statement.bindAll(values);
        statement.step();
        return sqlite3_changes(db);
    };
    co_return co_await onWorker(std::move(work));
}

Task<int> SQLHelper::remove(SQLParam param) {
    const QString sql =
        QStringLiteral("DELETE FROM %1").arg(identifier(param.table)) +
        (param.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + param.where);
    std::function<int(sqlite3 *)> work = [sql, param](sqlite3 *db) {
        SqliteStatement statement(db, sql);
        statement.bindAll(param.whereArgs);
        statement.step();
        return sqlite3_changes(db);
    };
    co_return co_await onWorker(std::move(work));
}

}  // namespace halora
