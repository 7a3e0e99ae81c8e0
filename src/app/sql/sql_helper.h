#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QThreadPool>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include "core/task.h"

struct sqlite3;

namespace halora {

// One statement's table, column values and where clause ("?" placeholders).
struct SQLParam {
    QString table;
    QList<QPair<QString, QVariant>> values;
    QString where;
    QVariantList whereArgs;
};

// Owns the local database. Every statement runs on one worker thread that owns the connection;
// callers await the results on the UI thread.
class SQLHelper {
public:
    using DirectoryFunction = std::function<QString()>;

    explicit SQLHelper(DirectoryFunction directory);
    ~SQLHelper();
    SQLHelper(const SQLHelper &) = delete;
    SQLHelper &operator=(const SQLHelper &) = delete;

    // The process-wide instance, on the application-support folder.
    static SQLHelper &instance();
    // The application-support folder, created when missing.
    static QString applicationSupportDirectory();

    // Opens the database (once), creating the schema when the file is new and upgrading it when
    // it is older; a damaged file is moved aside and replaced by a fresh one.
    Task<void> db();
    Task<QList<QVariantMap>> read(SQLParam param);
    Task<qint64> insert(SQLParam param);
    // Inserts the values unless a row matches `where`, in one statement: two callers racing to
    // add the same row add it once. Returns the number of rows added (0 or 1).
    Task<int> insertUnlessExists(SQLParam param);
    Task<int> update(SQLParam param);
    Task<int> remove(SQLParam param);

    // Called on the caller's thread, once, after a damaged database file was moved aside and a
    // fresh one created in its place; gets the path the damaged file was moved to.
    using DamagedFileListener = std::function<void(const QString &movedTo)>;
    void setDamagedFileListener(DamagedFileListener listener) {
        m_damagedFileListener = std::move(listener);
    }

private:
    template <class T>
    Task<T> onWorker(std::function<T(sqlite3 *)> work);
    // Returns the path a damaged file was moved to, once; empty otherwise.
    QString openOnWorker();

    DirectoryFunction m_directory;
    DamagedFileListener m_damagedFileListener;
    QThreadPool m_worker;
    // Worker thread only.
    sqlite3 *m_connection = nullptr;
    QString m_movedAside;
};

}  // namespace halora
