#pragma once

#include <QtQml/qqmlregistration.h>
#include <QTimer>
#include "core/task.h"

#include "api/endpoints.h"
#include "core/controller.h"
#include "presentation/catalogue/controller/paged_book_model.h"

namespace halora {

class APIClient;
class Messages;
class Session;

// What every catalogue list screen shares: a search text searched as the member types (only the
// text present 250 ms after the last keystroke is asked), the paged result list, and the newest
// search always winning over a reply still on its way.
class CatalogueListController : public Controller {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(halora::PagedBookModel *results READ results CONSTANT)
public:
    CatalogueListController(APIClient &client, Session &session, Messages &messages,
                            QObject *parent = nullptr);

    QString query() const { return m_query; }
    PagedBookModel *results() { return &m_results; }

    // A new first page for `text` after the pause `debounceMs` gives (at once when it is 0).
    Q_INVOKABLE void search(const QString &text);
    // The first page again with the current text, at once ("Coba Lagi").
    Q_INVOKABLE void reload();
    // Pull to refresh: the screen as it opened.
    Q_INVOKABLE virtual void refresh() { reload(); }

signals:
    void queryChanged();

protected:
    // The keys of this list's first page, "page" aside.
    virtual endpoints::Query firstPageQuery() const = 0;
    // How long to wait after `text` was typed before asking.
    virtual int debounceMs(const QString &text) const;
    // The previous rows stay on screen until the new ones arrive.
    virtual bool keepsRowsWhileSearching() const { return false; }
    // A first page that failed; silent unless the screen says otherwise.
    virtual void firstPageFailed(const PagedBookModel::Reply &) {}
    // The active campus once the session is known; none when it could not be known.
    Task<std::optional<QString>> activeLibrary();
    // Reports a failed reply as the screens of the catalogue do.
    void reportFailure(const PagedBookModel::Reply &reply);

    APIClient &m_client;
    Session &m_session;
    Messages &m_messages;

private:
    Task<void> loadFirstPage();

    PagedBookModel m_results;
    QTimer m_debounce;
    QString m_query;
};

}  // namespace halora
