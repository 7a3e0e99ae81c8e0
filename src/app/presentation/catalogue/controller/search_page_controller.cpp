/*
 * Drives the search tab from the base list controller's query. A query change refreshes whether
 * results show and which categories are suggested; a filter change refreshes whether results show;
 * a campus change reloads the categories. The categories loaded for the campus feed three models:
 * the full list, the member's favourites picked from it, and the suggestions, so each load
 * recomputes the other two. The recent-searches model is loaded once at init and fed by
 * ingatPencarian and cariLagi.
 */
#include "presentation/catalogue/controller/search_page_controller.h"

#include <QPointer>

#include "api/api_client.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "presentation/catalogue/controller/kategori_loader.h"
#include "presentation/catalogue/controller/saran_kategori.h"
#include "session/session.h"

namespace halora {

SearchPageController::SearchPageController(APIClient &client, Session &session, Messages &messages,
                                           SharedPreferencesManager &preferences, QObject *parent)
    : CatalogueListController(client, session, messages, parent)
    , m_filter(client)
    , m_riwayat(preferences, session) {
    connect(this, &CatalogueListController::queryChanged, this,
            &SearchPageController::tampilkanHasilChanged);
    connect(this, &CatalogueListController::queryChanged, this,
            &SearchPageController::showSaranKategori);
    connect(&m_filter, &KatalogFilter::changed, this, &SearchPageController::tampilkanHasilChanged);
    connect(&m_session, &Session::profileChanged, this, &SearchPageController::showMinat);
    // Another campus has other categories.
    connect(&m_session, &Session::campusChanged, this, &SearchPageController::reloadKategori);
}

void SearchPageController::onInit() {
    search(QString());
    reloadKategori();
    // Without its list the tab still searches; the member only misses the shortcuts.
    guarded(this, m_riwayat.load(), [](const QString &) {});
}

bool SearchPageController::tampilkanHasil() const {
    // Results show for a non-blank query, any filter, or any order other than by title; otherwise
    // the explore view shows.
    return !query().trimmed().isEmpty() || m_filter.adaFilter() ||
           m_filter.urut() != KatalogFilter::urutJudul;
}

endpoints::Query SearchPageController::firstPageQuery() const {
    endpoints::Query keys = m_filter.toQuery();
    // The trimmed query goes under "q" after the filter's keys, and only when it is not blank.
    if (const QString q = query().trimmed(); !q.isEmpty())
        keys.append({QStringLiteral("q"), q});
    return keys;
}

void SearchPageController::reloadKategori() {
    // A failed load empties the categories and the favourites, so the explore view can offer its
    // retry.
    guarded(this, loadKategori(), [this](const QString &message) {
        m_kategori.setKategori(QList<KatalogBukuPerpustakaan>());
        showMinat();
        m_messages.showSnackbarGagal(message);
    });
}

Task<void> SearchPageController::loadKategori() {
    QPointer<SearchPageController> self(this);
    const std::optional<QString> library = co_await activeLibrary();
    if (!self)
        co_return;
    QList<KatalogBukuPerpustakaan> kept;
    // Without an active library the lists become empty rather than keeping another campus's
    // categories.
    if (library) {
        kept = co_await loadKampusKategori(m_client, *library, m_messages);
        if (!self)
            co_return;
    }
    m_kategori.setKategori(kept);
    showMinat();
    showSaranKategori();
}

void SearchPageController::showSaranKategori() {
    m_saranKategori.setKategori(
        halora::saranKategori(m_kategori.kategori(), query(), batasSaranKategori));
}

void SearchPageController::ingatPencarian() {
    guarded(this, m_riwayat.add(query()),
            [this](const QString &message) { m_messages.showSnackbarGagal(message); });
}

void SearchPageController::cariLagi(int row) {
    if (row < 0 || row >= m_riwayat.kata().size())
        return;
    // The row's text is read before add moves it to the top; ingatPencarian then adds whatever
    // query() holds.
    search(m_riwayat.kata().at(row));
    ingatPencarian();
}

void SearchPageController::hapusRiwayat(int row) {
    guarded(this, m_riwayat.remove(row),
            [this](const QString &message) { m_messages.showSnackbarGagal(message); });
}

void SearchPageController::showMinat() {
    QList<KatalogBukuPerpustakaan> chosen;
    const std::optional<AuthProfile> &profile = m_session.profile();
    // No profile or no favourites gives none. The ids keep the profile's order, and an id not
    // among this campus's categories is skipped.
    const QStringList ids =
        profile ? profile->kategoriMinat().value_or(QStringList()) : QStringList();
    for (const QString &id : ids)
        for (const KatalogBukuPerpustakaan &kategori : m_kategori.kategori())
            if (kategori.id() == id) {
                chosen.append(kategori);
                break;
            }
    m_minat.setKategori(chosen);
}

}  // namespace halora
