#pragma once

#include <stdexcept>
#include <string>

namespace halora {

// A failed SQLite call, with its result code, so the opening can tell a damaged file
// (SQLITE_CORRUPT, SQLITE_NOTADB) from a full disk or a locked file.
class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string &what, int code) : std::runtime_error(what), m_code(code) {}
    // The primary result code (the low byte of an extended one).
    int code() const { return m_code & 0xff; }

private:
    int m_code;
};

// The database file cannot be used as ours: it is not SQLite, is corrupt, carries a schema we
// do not know or was written by a newer version of the app.
class DamagedDatabase : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace halora
