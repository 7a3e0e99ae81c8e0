/*
 * Drives the "/books" screen on top of the shared catalogue list. Opening clears the search and
 * the chosen category, then loads the campus categories. Each category change searches again with
 * the current text. The choice is kept by value and matched to the model's rows by id, so a
 * reloaded category list keeps the choice or drops it on its own.
 */
#include "presentation/catalogue/controller/books_controller.h"

#include <QPointer>

#include "api/api_client.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "presentation/catalogue/controller/kategori_loader.h"

namespace halora {

BooksController::BooksController(APIClient &client, Session &session, Messages &messages,
                                 QObject *parent)
    : CatalogueListController(client, session, messages, parent) {}

void BooksController::onInit() {
    // `debounceMs` gives 0 for empty text, so this asks for the first page at once.
    search(QString());
    m_chosen.reset();
    emit chosenChanged();
    // A failed category load empties the sheet, which still marks it loaded, and shows the message
    // as a snackbar.
    guarded(this, loadKategori(), [this](const QString &message) {
        m_kategori.setKategori(QList<KatalogBukuPerpustakaan>());
        m_messages.showSnackbarGagal(message);
    });
}

int BooksController::chosen() const {
    if (!m_chosen)
        return -1;
    const QList<KatalogBukuPerpustakaan> &all = m_kategori.kategori();
    // The choice is matched by id, not kept as a row, because the category list can be replaced
    // after the choice is made.
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all.at(i).id() == m_chosen->id())
            return int(i);
    return -1;
}

QString BooksController::chosenNama() const {
    return m_chosen ? m_chosen->nama() : QString();
}

void BooksController::changeCategory(int row) {
    const std::optional<KatalogBukuPerpustakaan> next = m_kategori.at(row);
    const QString before = m_chosen ? m_chosen->id() : QString();
    const QString after = next ? next->id() : QString();
    // If both are absent, or both are present with the same id, nothing changed, and no new search
    // starts.
    if (m_chosen.has_value() == next.has_value() && before == after)
        return;
    m_chosen = next;
    emit chosenChanged();
    search(query());
}

void BooksController::sortBooks() {
    // The flag flips after each press, so successive presses alternate the price order.
    results()->sortByPrice(!m_ascending);
    m_ascending = !m_ascending;
}

endpoints::Query BooksController::firstPageQuery() const {
    endpoints::Query keys;
    // The title key carries the text as typed, untrimmed. Text made only of spaces sends no key.
    if (!query().trimmed().isEmpty())
        keys.append({QStringLiteral("buku[judul][lke]"), query()});
    if (m_chosen)
        keys.append({QStringLiteral("katalogBukuPerpustakaanId"), m_chosen->id()});
    return keys;
}

Task<void> BooksController::loadKategori() {
    QPointer<BooksController> self(this);
    const std::optional<QString> library = co_await activeLibrary();
    // The screen may be gone once the session answers, and nothing after the await may touch it
    // then.
    if (!self)
        co_return;
    QList<KatalogBukuPerpustakaan> kept;
    if (library) {
        kept = co_await loadKampusKategori(m_client, *library, m_messages);
        if (!self)
            co_return;
    }
    // With no known campus the sheet becomes an empty but loaded list. `chosenChanged` makes the
    // view look up the kept choice's row in the new list again.
    m_kategori.setKategori(kept);
    emit chosenChanged();
}

}  // namespace halora
