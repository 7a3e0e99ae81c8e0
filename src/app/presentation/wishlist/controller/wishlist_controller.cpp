#include "presentation/wishlist/controller/wishlist_controller.h"

#include <QCoroTimer>
#include <QJsonObject>
#include <algorithm>

#include "api/api_client.h"
#include "api/endpoints.h"
#include "core/service_registry.h"
#include "presentation/index/controller/index_controller.h"
#include "presentation/shared/book_card_data.h"

namespace halora {

namespace {

QString holdingId(const Wishlist &entry) {
    const std::optional<BukuPerpustakaan> book = entry.bukuPerpustakaan();
    return book ? book->id() : QString();
}

QString titleOf(const Wishlist &entry) {
    const std::optional<BukuPerpustakaan> book = entry.bukuPerpustakaan();
    const std::optional<Buku> buku = book ? book->buku() : std::nullopt;
    return buku ? buku->judul() : QString();
}

bool visible(const Wishlist &entry) {
    const std::optional<BukuPerpustakaan> book = entry.bukuPerpustakaan();
    return book && book->flag(QStringLiteral("isVisible")).value_or(false);
}

// A fresh handle for a request, cancelling the one it replaces.
CancelToken *replace(QPointer<CancelToken> &slot, QObject *owner) {
    if (slot) {
        slot->cancel();
        slot->deleteLater();
    }
    slot = new CancelToken;
    slot->setParent(owner);
    return slot;
}

}  // namespace

WishlistController::WishlistController(APIClient &client, ServiceRegistry &registry,
                                       QObject *parent)
    : Controller(parent), m_client(client), m_registry(registry) {
    m_searchDebounce.setSingleShot(true);
    m_searchDebounce.setInterval(250);
    connect(&m_searchDebounce, &QTimer::timeout, this, &WishlistController::search);
}

QVariant WishlistController::shown() const {
    if (!m_shown)
        return {};
    QVariantList cards;
    for (const Wishlist &entry : *m_shown)
        if (const std::optional<BukuPerpustakaan> book = entry.bukuPerpustakaan())
            cards.append(bookCardData(*book));
    return cards;
}

void WishlistController::notify() {
    ++m_revision;
    emit changed();
}

QCoro::Task<void> WishlistController::muat() {
    QPointer<WishlistController> self(this);
    notify();
    // The search field keeps its text across a reload, so the reloaded list is filtered by it.
    m_searchDebounce.stop();
    // A newer reload deletes this token: it is only read through the guard.
    const QPointer<CancelToken> cancel = replace(m_listRequest, this);

    // Right after sign-in the campus may still be on its way; give it a moment.
    for (int waited = 0; waited < 100; ++waited) {
        auto *home = m_registry.existing<IndexController>();
        if (!home || home->campusLoaded())
            break;
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
        if (!self || !cancel || cancel->isCancelled())
            co_return;
    }
    auto *home = m_registry.existing<IndexController>();
    const std::optional<QString> library = home ? home->idPerpustakaanAktif() : std::nullopt;
    if (!library) {
        m_full = std::make_shared<List>();
        m_shown = m_full;
        notify();
        co_return;
    }
    const APIResponse<WishlistAll> reply =
        co_await endpoints::getAllWishlist(m_client, library, cancel.data());
    if (!self || !cancel || cancel->isCancelled())
        co_return;
    if (reply.data) {
        auto kept = std::make_shared<List>();
        for (const Wishlist &entry : reply.data->listWishlist())
            if (visible(entry))
                kept->append(entry);
        m_full = kept;
        // Without a search the shown list is the full list itself, as before.
        m_shown = m_searchText.isEmpty()
                      ? kept
                      : std::make_shared<List>(filterByTitle(*kept, m_searchText));
    }
    notify();
}

void WishlistController::onSearch(const QString &text) {
    m_searchText = text;
    m_searchDebounce.start();
}

WishlistController::List WishlistController::filterByTitle(const List &entries,
                                                           const QString &text) {
    List found;
    const QString needle = text.toLower();
    for (const Wishlist &entry : entries)
        if (titleOf(entry).toLower().contains(needle))
            found.append(entry);
    return found;
}

void WishlistController::search() {
    if (!m_full)
        return;
    m_shown = std::make_shared<List>(m_searchText.isEmpty() ? *m_full
                                                            : filterByTitle(*m_full, m_searchText));
    notify();
}

void WishlistController::sortByTitle(List &entries, bool descending) {
    std::stable_sort(entries.begin(), entries.end(),
                     [descending](const Wishlist &a, const Wishlist &b) {
                         const int order = titleOf(a).compare(titleOf(b), Qt::CaseSensitive);
                         return descending ? order > 0 : order < 0;
                     });
}

void WishlistController::sort() {
    if (!m_shown)
        return;
    sortByTitle(*m_shown, m_sortDescending);
    m_sortDescending = !m_sortDescending;
    notify();
}

bool WishlistController::isWished(const QString &bukuPerpustakaanId) const {
    if (!m_full || bukuPerpustakaanId.isEmpty())
        return false;
    return std::any_of(m_full->cbegin(), m_full->cend(), [&](const Wishlist &entry) {
        return holdingId(entry) == bukuPerpustakaanId;
    });
}

void WishlistController::hitWishlistEndPoint(const QVariantMap &bukuPerpustakaan) {
    const QJsonObject book = QJsonObject::fromVariantMap(bukuPerpustakaan);
    const QString id = book.value(QStringLiteral("id")).toString();
    if (id.isEmpty())
        return;
    const bool hapus = isWished(id);
    if (!m_shown)
        m_shown = std::make_shared<List>();
    if (hapus) {
        m_shown->removeIf([&id](const Wishlist &entry) { return holdingId(entry) == id; });
    } else {
        m_shown->append(
            readRecord<Wishlist>(QJsonObject{{QStringLiteral("bukuPerpustakaan"), book}}));
    }
    if (!m_full)
        m_full = m_shown;
    notify();
    kirim(id, hapus);
}

QCoro::Task<void> WishlistController::kirim(QString id, bool hapus) {
    QPointer<WishlistController> self(this);
    CancelToken *cancel = replace(hapus ? m_removeRequests[id] : m_addRequests[id], this);
    // What the service answers is not examined: the reload brings its state either way.
    if (hapus)
        co_await endpoints::deleteOneWishlist(m_client, id, cancel);
    else
        co_await endpoints::createOneWishlist(m_client, id, cancel);
    if (!self || cancel->isCancelled())
        co_return;
    muat();
}

}  // namespace halora
