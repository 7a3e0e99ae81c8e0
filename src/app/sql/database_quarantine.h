#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace halora {

// Keeps a damaged database file for later inspection instead of deleting it.
class DatabaseQuarantine {
public:
    // Renames `path` to "<path>.damaged-yyyyMMdd-HHmmss" (with "-2", "-3", ... when that is
    // taken), together with its -journal, -wal and -shm files. Returns the new path of the main
    // file. A companion file that cannot be moved is removed, so that SQLite never applies it to
    // the fresh file; throws std::runtime_error when that fails too, or when the main file cannot
    // be moved.
    static QString moveAside(const QString &path, const QDateTime &when);

    static const QStringList &companionSuffixes();
};

}  // namespace halora
