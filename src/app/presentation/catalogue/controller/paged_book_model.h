#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <optional>
#include "core/task.h"

#include "api/api_response.h"
#include "api/endpoints.h"
#include "presentation/shared/book_card_model.h"

namespace halora {

class APIClient;
class CancelToken;

// A catalogue list read page by page from the campus's entries. The first page is asked by the
// screen (a new search); the view asks for the next ones through `fetchMore` when it reaches the
// end. One request per page, never the same page twice; an empty page ends the list; a failed
// page keeps what was loaded and waits for `retry`. Only visible entries, in the service's order.
class PagedBookModel : public halora::BookCardModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY pagingChanged)
    Q_PROPERTY(bool moreFailed READ moreFailed NOTIFY pagingChanged)
    Q_PROPERTY(bool ended READ ended NOTIFY pagingChanged)
    // Why the first page could not be shown while nothing is: the screen offers to try again
    // instead of placeholders that never fill. Empty otherwise.
    Q_PROPERTY(QString failure READ failure NOTIFY pagingChanged)
public:
    using Reply = APIResponse<ModelAllBukuPerpustakaan>;

    explicit PagedBookModel(APIClient &client, QObject *parent = nullptr);

    // Starts the list over with the first page of `query` in `library` (none: an empty list
    // without a request). A first page still in flight is cancelled and its reply dropped; with
    // `keepShown` the rows stay until the new page arrives, else the list is "not loaded" again.
    // A failed first page leaves the list as it was. The reply is returned for the screen's
    // message; nothing when there was no request or a newer start replaced this one.
    Task<std::optional<Reply>> restart(std::optional<QString> library, endpoints::Query query,
                                       bool keepShown);
    // A list the screen already has (page 1), continued from page 2 with `query`.
    void startWith(const QList<BukuPerpustakaan> &entries, std::optional<QString> library,
                   endpoints::Query query);

    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;
    Q_INVOKABLE void loadMore() { fetchMore(); }
    // Asks the page that failed again.
    Q_INVOKABLE void retry();

    bool loadingMore() const { return m_loadingMore; }
    bool moreFailed() const { return m_moreFailed; }
    bool ended() const { return m_ended; }
    int nextPage() const { return m_nextPage; }
    QString failure() const { return m_failure; }

    static QList<BukuPerpustakaan> visibleOnly(const QList<BukuPerpustakaan> &entries);

signals:
    void pagingChanged();

private:
    Task<void> loadPage(int generation, int page);
    void setPaging(bool loadingMore, bool moreFailed, bool ended);
    // Cancels the first page in flight, if any; its reply is dropped when it arrives.
    void dropFirstPage();

    APIClient &m_client;
    std::optional<QString> m_library;
    endpoints::Query m_query;
    QPointer<CancelToken> m_firstPage;
    int m_generation = 0;
    int m_nextPage = 2;
    bool m_loadingMore = false;
    bool m_moreFailed = false;
    bool m_ended = false;
    QString m_failure;
};

}  // namespace halora
