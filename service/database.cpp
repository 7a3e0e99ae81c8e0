/*
 * Wraps one SQLite connection for the service. prepare compiles a statement and binds JSON values
 * to its placeholders; rows and exec each prepare, step and finalize under the recursive mutex,
 * and both read the error text before finalizing so they can throw it afterwards. row builds on
 * rows, and transaction brackets caller work with BEGIN and COMMIT. The mutex is recursive, so a
 * thread that holds lock() or runs inside transaction can still call rows, exec and script.
 * Failures surface as std::runtime_error carrying SQLite's message.
 */
#include "database.h"

#include <optional>
#include <stdexcept>

namespace service {

Database::Database(const std::string &path) {
    // sqlite3_open hands back a handle even when it fails, which is what lets sqlite3_errmsg
    // report the reason here.
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path + ": " + sqlite3_errmsg(m_db));
    // foreign_keys and busy_timeout hold only for this connection, so they are set on every open;
    // the busy wait lets a locked file be retried for up to 5 seconds before a statement fails.
    script("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA busy_timeout=5000;");
}

Database::~Database() {
    sqlite3_close(m_db);
}

// JSON parameter i binds to placeholder i + 1, because SQLite counts from 1. Booleans become 0 or
// 1, integers 64-bit integers, other numbers doubles, and strings are copied (SQLITE_TRANSIENT)
// because the JSON values may go away before the step. Arrays and objects are bound as their JSON
// text, so ["a"] binds the text ["a"].
sqlite3_stmt *Database::prepare(const std::string &sql, const std::vector<json> &params) {
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQL: ") + sqlite3_errmsg(m_db) + " in " + sql);
    for (size_t i = 0; i < params.size(); ++i) {
        const json &value = params[i];
        const int at = int(i) + 1;
        if (value.is_null())
            sqlite3_bind_null(statement, at);
        else if (value.is_boolean())
            sqlite3_bind_int(statement, at, value.get<bool>() ? 1 : 0);
        else if (value.is_number_integer())
            sqlite3_bind_int64(statement, at, value.get<int64_t>());
        else if (value.is_number())
            sqlite3_bind_double(statement, at, value.get<double>());
        else if (value.is_string())
            sqlite3_bind_text(statement, at, value.get_ref<const std::string &>().c_str(), -1,
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_text(statement, at, value.dump().c_str(), -1, SQLITE_TRANSIENT);
    }
    return statement;
}

// Each result row becomes an object keyed by column name, so two columns with the same name leave
// only the later one. Blob columns fall into the default case and come back as null.
std::vector<json> Database::rows(const std::string &sql, const std::vector<json> &params) {
    std::lock_guard guard(m_mutex);
    sqlite3_stmt *statement = prepare(sql, params);
    std::vector<json> result;
    int status;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        json row = json::object();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const char *name = sqlite3_column_name(statement, column);
            switch (sqlite3_column_type(statement, column)) {
                case SQLITE_INTEGER:
                    row[name] = sqlite3_column_int64(statement, column);
                    break;
                case SQLITE_FLOAT:
                    row[name] = sqlite3_column_double(statement, column);
                    break;
                case SQLITE_TEXT:
                    row[name] = std::string(
                        reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
                    break;
                default:
                    row[name] = nullptr;
            }
        }
        result.push_back(std::move(row));
    }
    // The message is taken before finalize, so the text that is thrown belongs to the step that
    // failed.
    const std::string error = status == SQLITE_DONE ? "" : sqlite3_errmsg(m_db);
    sqlite3_finalize(statement);
    if (!error.empty())
        throw std::runtime_error("SQL: " + error);
    return result;
}

// Runs the whole query and keeps only the first row; any later rows are read and then dropped.
std::optional<json> Database::row(const std::string &sql, const std::vector<json> &params) {
    std::vector<json> found = rows(sql, params);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

// Steps once only, so a SELECT passed here reads at most one row, and a string holding several
// statements runs only the first. The count comes from sqlite3_changes while the lock is still
// held, so it reflects this statement.
int Database::exec(const std::string &sql, const std::vector<json> &params) {
    std::lock_guard guard(m_mutex);
    sqlite3_stmt *statement = prepare(sql, params);
    const int status = sqlite3_step(statement);
    const std::string error =
        status == SQLITE_DONE || status == SQLITE_ROW ? "" : sqlite3_errmsg(m_db);
    sqlite3_finalize(statement);
    if (!error.empty())
        throw std::runtime_error("SQL: " + error);
    return sqlite3_changes(m_db);
}

// sqlite3_exec runs every statement in the text in turn; SQLite allocates the error string, which
// is freed before the exception is thrown.
void Database::script(const std::string &sql) {
    std::lock_guard guard(m_mutex);
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("SQL: " + message);
    }
}

// The lock is taken before BEGIN and held until COMMIT, so no other thread's statement can land
// inside this transaction. The rollback goes through sqlite3_exec and not script, so a failed
// rollback cannot replace the original exception, which is rethrown.
void Database::transaction(const std::function<void()> &work) {
    std::lock_guard guard(m_mutex);
    script("BEGIN");
    try {
        work();
        script("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace service
