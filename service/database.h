#pragma once

#include <sqlite3.h>

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace service {

using json = nlohmann::json;

// The service's state in one SQLite file. Every statement binds its values; one connection
// shared by the server's threads behind a mutex (the load here is a single client).
class Database {
public:
    explicit Database(const std::string &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Rows as JSON objects keyed by column name (integers, reals, text, null).
    std::vector<json> rows(const std::string &sql, const std::vector<json> &params = {});
    std::optional<json> row(const std::string &sql, const std::vector<json> &params = {});
    // Runs one statement; returns the number of changed rows.
    int exec(const std::string &sql, const std::vector<json> &params = {});
    // Runs a script of statements without parameters.
    void script(const std::string &sql);

    // Holds the lock across several statements that must not interleave with other requests.
    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(m_mutex); }
    // Runs `work` in one transaction under the lock: all of its statements are kept, or, when it
    // throws, none of them (and the error goes on).
    void transaction(const std::function<void()> &work);

private:
    sqlite3_stmt *prepare(const std::string &sql, const std::vector<json> &params);
    sqlite3 *m_db = nullptr;
    std::recursive_mutex m_mutex;
};

}  // namespace service
