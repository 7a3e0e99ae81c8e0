/*
 * Keeps one catalogue list that grows page by page. restart or startWith begins a list and bumps
 * m_generation; every request remembers the generation it started under and drops its answer once
 * a newer one exists. The first page of restart runs under a CancelToken held in m_firstPage, and
 * while that is set canFetchMore refuses, so no later page overtakes it. fetchMore then runs
 * loadPage for m_nextPage, one at a time through m_loadingMore, and setPaging publishes the
 * loading, failed and ended flags together.
 */
#include "presentation/catalogue/controller/paged_book_model.h"

#include "api/api_client.h"
#include "core/guarded_task.h"

namespace halora {

PagedBookModel::PagedBookModel(APIClient &client, QObject *parent)
    : BookCardModel(parent), m_client(client) {}

// Keeps the entries whose isVisible flag is true, in their order; an entry without the flag counts
// as hidden.
QList<BukuPerpustakaan> PagedBookModel::visibleOnly(const QList<BukuPerpustakaan> &entries) {
    QList<BukuPerpustakaan> visible;
    for (const BukuPerpustakaan &entry : entries)
        if (entry.flag(QStringLiteral("isVisible")).value_or(false))
            visible.append(entry);
    return visible;
}

void PagedBookModel::dropFirstPage() {
    if (!m_firstPage)
        return;
    // Once cancelled, restart's await sees the token as cancelled and drops its reply. The token
    // is parented to the model, so deleteLater frees it.
    m_firstPage->cancel();
    m_firstPage->deleteLater();
    m_firstPage = nullptr;
}

// One signal covers all three flags, and none is sent when nothing changes.
void PagedBookModel::setPaging(bool loadingMore, bool moreFailed, bool ended) {
    if (loadingMore == m_loadingMore && moreFailed == m_moreFailed && ended == m_ended)
        return;
    m_loadingMore = loadingMore;
    m_moreFailed = moreFailed;
    m_ended = ended;
    emit pagingChanged();
}

Task<std::optional<PagedBookModel::Reply>> PagedBookModel::restart(std::optional<QString> library,
                                                                   endpoints::Query query,
                                                                   bool keepShown) {
    QPointer<PagedBookModel> self(this);
    // Whatever was in flight belongs to the old list: its pages are dropped when they arrive.
    const int generation = ++m_generation;
    dropFirstPage();
    // The list on screen, kept for a new query whose first page fails.
    const std::optional<QString> shownLibrary = m_library;
    const endpoints::Query shownQuery = m_query;
    const int shownNextPage = m_nextPage;
    const bool shownEnded = m_ended;
    m_library = library;
    m_query = query;
    // Page 1 is the request below, which carries no page key; fetchMore continues from 2.
    m_nextPage = 2;
    m_failure.clear();
    setPaging(false, false, false);
    if (!keepShown)
        clear();
    // No library gives an empty, ended list, so canFetchMore stays false and no request is made.
    if (!library) {
        setEntries(QList<BukuPerpustakaan>());
        setPaging(false, false, true);
        co_return std::nullopt;
    }
    auto *cancel = new CancelToken;
    cancel->setParent(this);
    // While m_firstPage is set, canFetchMore is false, so no later page is asked for before the
    // first arrives.
    m_firstPage = cancel;
    const QPointer<CancelToken> guard(cancel);
    Reply reply =
        co_await orFailure(endpoints::getAllBukuPerpustakaan(m_client, *library, query, cancel));
    // The reply is dropped when the model is gone, a newer restart or startWith ran, or
    // dropFirstPage cancelled this token; in those cases m_firstPage no longer belongs to this
    // call.
    if (!self || generation != m_generation || !guard || guard->isCancelled())
        co_return std::nullopt;
    m_firstPage = nullptr;
    cancel->deleteLater();
    if (reply.data) {
        const QList<BukuPerpustakaan> page = reply.data->payload();
        setEntries(visibleOnly(page));
        // The list ends only when the service's page is empty. A page whose entries are all hidden
        // shows no rows but stays open for page 2.
        setPaging(false, false, page.isEmpty());
    } else if (!loaded()) {
        m_failure = reply.error && reply.error->isConnectionError()
                        ? QStringLiteral("Terjadi kesalahan koneksi")
                        : QStringLiteral("Daftar buku tidak dapat dimuat");
        emit pagingChanged();
    } else {
        // The rows shown are still the old query's: so are the pages that follow them.
        m_library = shownLibrary;
        m_query = shownQuery;
        m_nextPage = shownNextPage;
        setPaging(false, false, shownEnded);
    }
    co_return reply;
}

void PagedBookModel::startWith(const QList<BukuPerpustakaan> &entries,
                               std::optional<QString> library, endpoints::Query query) {
    ++m_generation;
    dropFirstPage();
    m_library = library;
    m_query = query;
    m_nextPage = 2;
    m_failure.clear();
    setEntries(visibleOnly(entries));
    setPaging(false, false, !library);
}

bool PagedBookModel::canFetchMore(const QModelIndex &parent) const {
    return !parent.isValid() && loaded() && m_library && !m_ended && !m_loadingMore &&
           !m_moreFailed && m_firstPage.isNull();
}

void PagedBookModel::fetchMore(const QModelIndex &parent) {
    if (!canFetchMore(parent))
        return;
    // loadingMore is set before the request, so a second fetchMore is refused while this one runs.
    setPaging(true, false, false);
    // A thrown failure leaves the page number as it was and marks moreFailed, so retry asks for
    // the same page.
    guarded(this, loadPage(m_generation, m_nextPage),
            [this](const QString &) { setPaging(false, true, false); });
}

void PagedBookModel::retry() {
    if (!m_moreFailed)
        return;
    // moreFailed must be cleared first, because canFetchMore refuses while it is set.
    setPaging(false, false, false);
    fetchMore();
}

Task<void> PagedBookModel::loadPage(int generation, int page) {
    QPointer<PagedBookModel> self(this);
    // This is a copy of the query with the page key added, e.g. page=3 after two pages. m_library
    // is set whenever canFetchMore let this run.
    endpoints::Query query = m_query;
    query.append({QStringLiteral("page"), QString::number(page)});
    const Reply reply =
        co_await orFailure(endpoints::getAllBukuPerpustakaan(m_client, *m_library, query));
    // A new search in the meantime started the list over: this page is not part of it.
    if (!self || generation != m_generation)
        co_return;
    if (!reply.data) {
        setPaging(false, true, false);
        co_return;
    }
    const QList<BukuPerpustakaan> entries = reply.data->payload();
    // An empty page ends the list. m_nextPage grows only on a page with entries, so pages 2, 3, 4
    // are asked for in turn and a failed one is asked for again.
    if (entries.isEmpty()) {
        setPaging(false, false, true);
        co_return;
    }
    appendEntries(visibleOnly(entries));
    ++m_nextPage;
    setPaging(false, false, false);
}

}  // namespace halora
