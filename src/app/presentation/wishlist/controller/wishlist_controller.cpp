/*
 * Shows the Library's wishlist as book cards, filtered by a debounced title search and optionally
 * sorted by title. refresh rebuilds m_shown from the library's list on each trigger: the search
 * timer, the library's wishlistChanged, onInit and a failed load. It then applies the last chosen
 * order, rebuilds the cards and updates the LoadState. sort reorders only what is shown and flips
 * the direction for its next call.
 */
#include "presentation/wishlist/controller/wishlist_controller.h"

#include <QJsonObject>
#include <algorithm>

#include "core/guarded_task.h"
#include "session/library.h"

namespace halora {

namespace {

// Empty when the entry has no library book, or that book has no buku. Such a title matches no
// non-empty search and sorts before other titles from A to Z.
QString titleOf(const Wishlist &entry) {
    const std::optional<BukuPerpustakaan> book = entry.bukuPerpustakaan();
    const std::optional<Buku> buku = book ? book->buku() : std::nullopt;
    return buku ? buku->judul() : QString();
}

}  // namespace

WishlistController::WishlistController(Library &library, QObject *parent)
    : Controller(parent), m_library(library) {
    m_searchDebounce.setSingleShot(true);
    // Each keystroke restarts the single-shot timer, so refresh runs 250 ms after the last key.
    m_searchDebounce.setInterval(250);
    connect(&m_searchDebounce, &QTimer::timeout, this, &WishlistController::refresh);
    // A change made anywhere (a button on another screen, a reload) shows at once; the search
    // field keeps its text, so the new list is filtered by it.
    connect(&m_library, &Library::wishlistChanged, this, &WishlistController::refresh);
}

void WishlistController::onInit() {
    // Shows what the library already holds, then asks for a fresh list.
    refresh();
    reload();
}

void WishlistController::reload() {
    // Only a failed state goes back to loading, so reloading a list that is shown does not hide
    // it.
    if (m_state.failed())
        m_state.start();
    // On failure, refresh reads the library's error into the state.
    guarded(this, m_library.loadWishlist(), [this](const QString &) { refresh(); });
}

bool WishlistController::loaded() const {
    return m_library.wishlistLoaded();
}

bool WishlistController::empty() const {
    return m_library.wishlist().isEmpty();
}

void WishlistController::showCards() {
    // Before the first load ends there are no cards.
    if (!m_library.wishlistLoaded()) {
        m_cards.clear();
        return;
    }
    QList<BukuPerpustakaan> books;
    for (const Wishlist &entry : m_shown)
        if (const std::optional<BukuPerpustakaan> book = entry.bukuPerpustakaan())
            books.append(*book);
    m_cards.setEntries(books);
}

void WishlistController::search(const QString &text) {
    m_searchText = text;
    m_searchDebounce.start();
}

void WishlistController::refresh() {
    m_shown = m_searchText.isEmpty() ? m_library.wishlist()
                                     : filterByTitle(m_library.wishlist(), m_searchText);
    if (m_sorted)
        sortByTitle(m_shown, !m_sortDescending);
    showCards();
    // A failure matters while there is nothing to show; a list already shown stays.
    const QString error = m_library.wishlistError();
    // With no error and no finished load, the state stays as it was.
    if (!error.isEmpty() && m_library.wishlist().isEmpty())
        m_state.fail(error);
    else if (m_library.wishlistLoaded())
        m_state.finish();
    emit changed();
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

void WishlistController::sortByTitle(List &entries, bool descending) {
    // A stable sort keeps the library's order among equal titles.
    std::stable_sort(entries.begin(), entries.end(),
                     [descending](const Wishlist &a, const Wishlist &b) {
                         // Case-sensitive compare: "Zebra" comes before "apel".
                         const int order = titleOf(a).compare(titleOf(b), Qt::CaseSensitive);
                         return descending ? order > 0 : order < 0;
                     });
}

void WishlistController::sort() {
    // m_sortDescending holds the direction of the next sort. Starting from false, the first call
    // sorts A to Z and sets it to true, and refresh then uses !true to keep A to Z.
    sortByTitle(m_shown, m_sortDescending);
    m_sorted = true;
    m_sortDescending = !m_sortDescending;
    showCards();
    emit changed();
}

}  // namespace halora
