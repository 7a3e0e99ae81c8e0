#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QTimer>
#include <functional>
#include "core/task.h"

#include "core/controller.h"
#include "core/load_state.h"
#include "presentation/offline/controller/offline_book_model.h"

namespace halora {

class APIClient;
class BookFileService;
class Router;
class SQLHelper;
class SharedPreferencesManager;

// "Koleksi Saya" without the service: the member's books whose encrypted copy is on the device,
// searchable by title, and the way back online once the service answers again.
class OfflinePageController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::OfflineBookModel *books READ books CONSTANT)
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    Q_PROPERTY(bool searchOpen READ searchOpen NOTIFY searchOpenChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    // Asking the service whether it answers again.
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    Q_PROPERTY(QString checkMessage READ checkMessage NOTIFY checkingChanged)
public:
    static constexpr int searchDelayMs = 250;

    struct Hooks {
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
        // The member's rows with the ends they may be trusted with (sealed, a clock not set
        // back); without the hook, as stored.
        std::function<Task<QList<ModelBukuSql>>(QString member)> rows;
    };

    OfflinePageController(APIClient &client, SQLHelper &sql, BookFileService &files,
                          SharedPreferencesManager &preferences, Router &router, Hooks hooks,
                          QObject *parent = nullptr);

    void onInit() override;
    // Reads the list again (coming back from the reader, which saves progress).
    Q_INVOKABLE void reload();
    // Narrows the list to titles containing `text` (as typed, capitals count), 250 ms after
    // the last change; the empty text shows every book at once.
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void onSearch();
    // Asks the service; when it answers, the start-up decision runs again and leads online.
    Q_INVOKABLE void cobaLagi();
    // Back to the start-up screen, which decides again.
    Q_INVOKABLE void kembali();
    Task<void> load();

    OfflineBookModel *books() { return &m_books; }
    LoadState *state() { return &m_state; }
    bool searchOpen() const { return m_searchOpen; }
    QString searchText() const { return m_searchText; }
    bool checking() const { return m_checking; }
    QString checkMessage() const { return m_checkMessage; }

signals:
    void searchOpenChanged();
    void searchTextChanged();
    void checkingChanged();
    // A load finished (tests wait for it).
    void loaded();

private:
    Task<void> check();
    void setLoading(bool loading);

    APIClient &m_client;
    SQLHelper &m_sql;
    BookFileService &m_files;
    SharedPreferencesManager &m_preferences;
    Router &m_router;
    Hooks m_hooks;
    OfflineBookModel m_books;
    QTimer m_searchTimer;
    LoadState m_state;
    bool m_searchOpen = false;
    QString m_searchText;
    bool m_checking = false;
    QString m_checkMessage;
    // Each load has its number; an older one finishing late is dropped.
    int m_generation = 0;
};

}  // namespace halora
