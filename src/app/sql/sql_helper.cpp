#include "sql/sql_helper.h"

#include <sqlite3.h>

#include <QCoroFuture>
#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtConcurrent>
#include <stdexcept>

#include "sql/sql_constants.h"

Q_LOGGING_CATEGORY(lcSql, "halora.sql", QtWarningMsg)

// GCC 12 may destroy a temporary of a co_await expression twice, so the work handed to the
// worker is held in a named variable before it is awaited.

namespace halora {

namespace {

std::runtime_error sqlError(sqlite3 *db, const QString &what) {
    return std::runtime_error(
        (what + QStringLiteral(": ") + QString::fromUtf8(db ? sqlite3_errmsg(db) : "no database"))
            .toStdString());
}

// Table and column names come from our own code, never from outside; check them anyway, since
// they cannot be bound as parameters.
QString identifier(const QString &name) {
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument("not a plain SQL identifier: " + name.toStdString());
    return QLatin1Char('"') + name + QLatin1Char('"');
}

class Statement {
public:
    Statement(sqlite3 *db, const QString &sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_statement, nullptr) !=
            SQLITE_OK)
            throw sqlError(db, QStringLiteral("cannot prepare \"%1\"").arg(sql));
    }
    ~Statement() { sqlite3_finalize(m_statement); }

    void bind(int index, const QVariant &value) {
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
                rc = sqlite3_bind_int64(m_statement, index, value.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(m_statement, index, value.toDouble());
                break;
            default:
                if (value.isNull()) {
                    rc = sqlite3_bind_null(m_statement, index);
                } else {
                    const QByteArray text = value.toString().toUtf8();
                    rc = sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()),
                                           SQLITE_TRANSIENT);
                }
        }
        if (rc != SQLITE_OK)
            throw sqlError(m_db, QStringLiteral("cannot bind a value"));
    }

    void bindAll(const QVariantList &values, int first = 1) {
        for (int i = 0; i < values.size(); ++i)
            bind(first + i, values[i]);
    }

    bool step() {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw sqlError(m_db, QStringLiteral("statement failed"));
    }

    QVariantMap row() const {
        QVariantMap map;
        for (int column = 0; column < sqlite3_column_count(m_statement); ++column) {
            const QString name = QString::fromUtf8(sqlite3_column_name(m_statement, column));
            switch (sqlite3_column_type(m_statement, column)) {
                case SQLITE_INTEGER:
                    map.insert(name, qint64(sqlite3_column_int64(m_statement, column)));
                    break;
                case SQLITE_FLOAT:
                    map.insert(name, sqlite3_column_double(m_statement, column));
                    break;
                case SQLITE_NULL:
                    map.insert(name, QVariant());
                    break;
                default:
                    map.insert(name, QString::fromUtf8(reinterpret_cast<const char *>(
                                         sqlite3_column_text(m_statement, column))));
            }
        }
        return map;
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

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

QStringList SQLHelper::createTableStatements() {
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

template <class T>
QCoro::Task<T> SQLHelper::onWorker(std::function<T(sqlite3 *)> work) {
    // A QFuture only carries QException failures, so the worker hands its failure back as a
    // value and it is rethrown here unchanged.
    using Outcome = std::pair<std::optional<T>, std::exception_ptr>;
    QFuture<Outcome> running = QtConcurrent::run(&m_worker, [this, work]() -> Outcome {
        try {
            openOnWorker();
            return {work(m_connection), nullptr};
        } catch (...) {
            return {std::nullopt, std::current_exception()};
        }
    });
    Outcome outcome = co_await running;
    if (outcome.second)
        std::rethrow_exception(outcome.second);
    co_return std::move(*outcome.first);
}

void SQLHelper::openOnWorker() {
    if (m_connection)
        return;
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
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const auto error = sqlError(db, QStringLiteral("cannot open %1").arg(path));
        sqlite3_close(db);
        qCWarning(lcSql, "Error opening database: %s", error.what());
        throw error;
    }
    try {
        Statement version(db, QStringLiteral("PRAGMA user_version"));
        const int current = version.step() ? version.row().first().toInt() : 0;
        if (current == 0) {
            qCDebug(lcSql, "Creating database tables...");
            Statement begin(db, QStringLiteral("BEGIN"));
            begin.step();
            for (const QString &sql : createTableStatements()) {
                Statement create(db, sql);
                create.step();
            }
            Statement setVersion(
                db, QStringLiteral("PRAGMA user_version = %1").arg(SQLConstants::schemaVersion));
            setVersion.step();
            Statement commit(db, QStringLiteral("COMMIT"));
            commit.step();
            qCDebug(lcSql, "Database tables created successfully");
        }
    } catch (const std::exception &e) {
        qCWarning(lcSql, "Error opening database: %s", e.what());
        sqlite3_close(db);
        throw;
    }
    m_connection = db;
    qCDebug(lcSql, "Database opened successfully at: %s", qPrintable(path));
}

QCoro::Task<void> SQLHelper::db() {
    std::function<bool(sqlite3 *)> nothing = [](sqlite3 *) { return true; };
    co_await onWorker<bool>(std::move(nothing));
}

QCoro::Task<QList<QVariantMap>> SQLHelper::read(SQLParam param) {
    const QString sql =
        QStringLiteral("SELECT * FROM %1").arg(identifier(param.table)) +
        (param.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + param.where);
    std::function<QList<QVariantMap>(sqlite3 *)> work = [sql, param](sqlite3 *db) {
        Statement statement(db, sql);
        statement.bindAll(param.whereArgs);
        QList<QVariantMap> rows;
        while (statement.step())
            rows.append(statement.row());
        return rows;
    };
    co_return co_await onWorker(std::move(work));
}

QCoro::Task<qint64> SQLHelper::insert(SQLParam param) {
    QStringList columns;
    QStringList placeholders;
    QVariantList values;
    for (const auto &[column, value] : param.values) {
        columns.append(identifier(column));
        placeholders.append(QStringLiteral("?"));
        values.append(value);
    }
    const QString sql = QStringLiteral("INSERT OR ABORT INTO %1 (%2) VALUES (%3)")
                            .arg(identifier(param.table), columns.join(QStringLiteral(", ")),
                                 placeholders.join(QStringLiteral(", ")));
    std::function<qint64(sqlite3 *)> work = [sql, values](sqlite3 *db) {
        Statement statement(db, sql);
        statement.bindAll(values);
        statement.step();
        return qint64(sqlite3_last_insert_rowid(db));
    };
    co_return co_await onWorker(std::move(work));
}

QCoro::Task<int> SQLHelper::update(SQLParam param) {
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
        Statement statement(db, sql);
        statement.bindAll(values);
        statement.step();
        return sqlite3_changes(db);
    };
    co_return co_await onWorker(std::move(work));
}

QCoro::Task<int> SQLHelper::remove(SQLParam param) {
    const QString sql =
        QStringLiteral("DELETE FROM %1").arg(identifier(param.table)) +
        (param.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + param.where);
    std::function<int(sqlite3 *)> work = [sql, param](sqlite3 *db) {
        Statement statement(db, sql);
        statement.bindAll(param.whereArgs);
        statement.step();
        return sqlite3_changes(db);
    };
    co_return co_await onWorker(std::move(work));
}

}  // namespace halora
