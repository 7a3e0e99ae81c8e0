#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace halora {

// The versions of the local database's schema, kept in PRAGMA user_version, and the steps from
// each version to the next.
class SchemaMigrations {
public:
    struct Step {
        int version;  // the version the step leads to
        QStringList statements;
    };

    static const QList<Step> &steps();
    static int latestVersion();
    // The statements of version 1: the two tables, "buku" first.
    static QStringList createTableStatements();

    // Checks the open database and brings it to the latest version, one step after the other,
    // in one transaction. Throws DamagedDatabase when the file cannot be ours (corrupt, not a
    // database, unknown tables, newer version) and SqliteError on any other failure, with the
    // file left as it was. Returns the version the file had, 0 for a new one.
    static int upgrade(sqlite3 *db);

private:
    // The columns of each table at `version`, in order.
    static QList<QPair<QString, QStringList>> tableColumns(int version);
    static void checkIntegrity(sqlite3 *db);
    static int storedVersion(sqlite3 *db);
    static bool hasOwnTable(sqlite3 *db);
    static void checkColumns(sqlite3 *db, int version);
};

}  // namespace halora
