#pragma once

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QThreadPool>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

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

    // Opens the database (once), creating the schema when the file is new.
    QCoro::Task<void> db();
    QCoro::Task<QList<QVariantMap>> read(SQLParam param);
    QCoro::Task<qint64> insert(SQLParam param);
    QCoro::Task<int> update(SQLParam param);
    QCoro::Task<int> remove(SQLParam param);

    // The statements that create the schema, "buku" first.
    static QStringList createTableStatements();

private:
    template <class T>
    QCoro::Task<T> onWorker(std::function<T(sqlite3 *)> work);
    void openOnWorker();

    DirectoryFunction m_directory;
    QThreadPool m_worker;
    sqlite3 *m_connection = nullptr;
};

}  // namespace halora
