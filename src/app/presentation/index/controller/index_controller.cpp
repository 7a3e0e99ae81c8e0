/*
 * Fills the home screen: banners, categories, a promotion list paged on demand, and several book
 * shelves. loadAll bumps m_generation, waits for the session, loads the banners, then starts each
 * remaining part through startPart; every part remembers the generation it started under and drops
 * its answer once a newer load exists. Failures of any part settle shelves that never loaded as
 * empty and go through reportOnce, which shows one snackbar per generation however many parts
 * fail. Reading progress comes from the local library rows and is laid over the recent shelf.
 */
#include "presentation/index/controller/index_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "session/library.h"
#include "session/session.h"

namespace halora {

namespace {

// These values are passed to loadShelf as int; any other value falls to the Terbaru request.
enum Shelf { BaruDibaca, SepuluhTeratas, PopulerMingguIni, Terbaru };

}  // namespace

IndexController::IndexController(APIClient &client, Session &session, Library &library,
                                 Messages &messages, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_session(session)
    , m_library(library)
    , m_messages(messages) {
    // campusLoaded reads the session, so both of these signals re-notify the property.
    connect(&m_session, &Session::campusChanged, this, &IndexController::campusLoadedChanged);
    connect(&m_session, &Session::loadingChanged, this, &IndexController::campusLoadedChanged);
    connect(&m_library, &Library::localRowsChanged, this, &IndexController::showProgress);
    // Reading reports reach the service as the member reads: the shelf is asked for again when
    // the reader has saved how far the member got.
    connect(&m_library, &Library::readingProgressChanged, this, &IndexController::reloadRecent);
    // Run once here so the recent shelf has progress before the library first reports a change.
    showProgress();
}

void IndexController::showProgress() {
    QHash<QString, ReadingProgress> progress;
    // Keyed by book id; a second row with the same id replaces the first.
    for (const ModelBukuSql &row : m_library.localRows())
        progress.insert(row.idBuku,
                        ReadingProgress::of(row.lastPageSeen, row.totalPages, row.status));
    m_baruDibaca.setProgress(progress);
}

void IndexController::reloadRecent() {
    const QString library = m_session.storedLibraryId();
    // The highlight screen never shows the shelf, and a home still on its first load fills it.
    if (!m_baruDibaca.loaded() || library.isEmpty())
        return;
    // Uses the current generation without bumping it, so a full reload started meanwhile drops
    // this answer, and a failure shares that load's single snackbar.
    startPart(loadShelf(library, BaruDibaca), &m_baruDibaca);
}

void IndexController::onInit() {
    start(false);
}

bool IndexController::campusLoaded() const {
    return m_session.campusLoaded();
}

void IndexController::reloadHighlight() {
    // Failures reaching here come from loadHighlight itself, including its awaited promotions, so
    // the promo list is settled here rather than through startPart.
    guarded(this, loadHighlight(), [this](const QString &message) {
        settleEmpty(m_promo);
        reportOnce(message);
    });
}

void IndexController::start(bool refreshSession) {
    guarded(this, loadAll(refreshSession), [this](const QString &message) {
        // The load broke off before its parts started: no shelf is left waiting.
        for (BookCardModel *shelf : {&m_baruDibaca, &m_sepuluhTeratas, &m_rekomendasi, &m_terbaru,
                                     &m_populerMingguIni, &m_promo})
            settleEmpty(*shelf);
        // An absent category list becomes an empty one so it stops counting as not yet loaded; an
        // existing list stays.
        if (!m_kategori) {
            m_kategori = QList<KatalogBukuPerpustakaan>();
            emit kategoriChanged();
        }
        reportOnce(message);
    });
}

QList<BukuPerpustakaan> IndexController::visibleOnly(const QList<BukuPerpustakaan> &entries) {
    QList<BukuPerpustakaan> visible;
    for (const BukuPerpustakaan &entry : entries)
        if (entry.flag(QStringLiteral("isVisible")).value_or(false))
            visible.append(entry);
    return visible;
}

// Example: ids [a, b] and campus banners b, c give [a, b, c]. Default ids come first, campus ones
// after, and none appears twice.
QStringList IndexController::mergeBanners(QStringList ids, const QList<Banner> &campusBanners) {
    for (const Banner &banner : campusBanners)
        if (!ids.contains(banner.id()))
            ids.append(banner.id());
    return ids;
}

void IndexController::reportFailure(const std::optional<APIError> &error, std::optional<int> status,
                                    const QString &missingMessage) {
    // The message is chosen in this order: a connection error, the error's own message,
    // missingMessage, the status (no error and status 404 give "Error 404"), then a generic text.
    if (error && error->isConnectionError()) {
        reportOnce(QStringLiteral("Terjadi kesalahan koneksi"));
        return;
    }
    const QString message = error ? error->message() : QString();
    if (!message.isEmpty()) {
        reportOnce(message);
        return;
    }
    reportOnce(!missingMessage.isEmpty() ? missingMessage
               : status                  ? QStringLiteral("Error %1").arg(*status)
                                         : QStringLiteral("Terjadi Kesalahan"));
}

void IndexController::reportOnce(const QString &message) {
    // Every load bumps m_generation, so the first failure of a load reports and the rest of that
    // load's failures stay silent.
    if (m_reportedGeneration == m_generation)
        return;
    m_reportedGeneration = m_generation;
    m_messages.showSnackbarGagal(message);
}

void IndexController::settleEmpty(BookCardModel &shelf) {
    // A shelf already showing books keeps them; only one that never loaded gets an empty list.
    if (!shelf.loaded())
        shelf.setEntries({});
}

// `shelf` is null for the categories' part.
void IndexController::startPart(Task<void> part, BookCardModel *shelf) {
    const int generation = m_generation;
    guarded(this, std::move(part), [this, shelf, generation](const QString &message) {
        // A failure from a superseded load neither touches the newer shelves nor uses up the newer
        // load's snackbar.
        if (generation != m_generation)
            return;
        if (shelf) {
            settleEmpty(*shelf);
        } else if (!m_kategori) {
            // The categories' part: no list yet is an empty one.
            m_kategori = QList<KatalogBukuPerpustakaan>();
            emit kategoriChanged();
        }
        reportOnce(message);
    });
}

Task<void> IndexController::loadAll(bool refreshSession) {
    QPointer<IndexController> self(this);
    const int generation = ++m_generation;
    // The visit record runs on its own with no failure handler, and the load does not wait for it.
    guarded(this, endpoints::catatKunjungan(m_client), {});
    // A reload keeps what the shelves show until their new answers arrive: a failed one leaves
    // the member with the books they had, under one banner.
    m_nextPromoPage = 2;
    // Promo paging restarts at 2 because the first promo page comes from loadPromotions below.
    m_promoLoading = false;
    emit promoChanged();

    // The member's campus comes from the session; a pull to refresh asks for it again.
    if (refreshSession)
        co_await m_session.reload();
    else
        co_await m_session.ready();
    // A newer load started during the session wait owns the screen now.
    if (!self || generation != m_generation)
        co_return;
    // Read after the session wait, so it is the campus that wait settled on.
    const QString library = m_session.storedLibraryId();

    // The banners are awaited before the other parts start. A banner failure reports for this
    // generation, so any later part's failure stays silent.
    co_await loadBanners(generation);
    if (!self || generation != m_generation)
        co_return;

    // The rest arrives in any order; each answer fills only its own part.
    startPart(loadRecommendations(library), &m_rekomendasi);
    startPart(loadPromotions(library), &m_promo);
    startPart(loadCategories(library), nullptr);
    startPart(loadShelf(library, BaruDibaca), &m_baruDibaca);
    startPart(loadShelf(library, SepuluhTeratas), &m_sepuluhTeratas);
    startPart(loadShelf(library, PopulerMingguIni), &m_populerMingguIni);
    startPart(loadShelf(library, Terbaru), &m_terbaru);
}

Task<void> IndexController::loadBanners(int generation) {
    QPointer<IndexController> self(this);
    const APIResponse<BannerDefault> banners = co_await endpoints::getBannerDefault(m_client);
    if (!self || generation != m_generation)
        co_return;
    QStringList ids;
    if (banners.data) {
        for (const Banner &banner : banners.data->listBanner())
            ids.append(banner.id());
    } else {
        reportFailure(banners.error, banners.statusCode, QStringLiteral("Terjadi Kesalahan"));
        // The banners shown stay.
        if (!m_bannerIds.isEmpty())
            co_return;
    }
    // Campus banners are merged even when the default request failed and none were shown yet.
    if (m_session.campus())
        ids = mergeBanners(ids, m_session.campus()->banner());
    m_bannerIds = ids;
    emit bannersChanged();
}

Task<void> IndexController::loadHighlight() {
    QPointer<IndexController> self(this);
    // Bumps the generation like a full load, so shelves still loading for the old one drop their
    // answers.
    const int generation = ++m_generation;
    // Unlike loadAll, this clears the promo list first.
    m_promo.clear();
    m_nextPromoPage = 2;
    m_promoLoading = false;
    emit promoChanged();
    co_await m_session.ready();
    if (!self || generation != m_generation)
        co_return;
    co_await loadBanners(generation);
    if (!self || generation != m_generation)
        co_return;
    // Awaited directly rather than through startPart, so what it throws reaches reloadHighlight's
    // handler.
    co_await loadPromotions(m_session.storedLibraryId());
}

Task<void> IndexController::loadRecommendations(QString library) {
    QPointer<IndexController> self(this);
    const int generation = m_generation;
    // Uses the same pinned key as the recommendation page, without a title filter or page key.
    const endpoints::Query pinned{{QStringLiteral("isPin"), QStringLiteral("true")}};
    const APIResponse<ModelAllBukuPerpustakaan> response =
        co_await endpoints::getAllBukuPerpustakaan(m_client, library, pinned);
    if (!self || generation != m_generation)
        co_return;
    if (response.data) {
        m_rekomendasi.setEntries(visibleOnly(response.data->payload()));
    } else {
        settleEmpty(m_rekomendasi);
        reportFailure(response.error, response.statusCode);
    }
}

Task<void> IndexController::loadShelf(QString library, int which) {
    QPointer<IndexController> self(this);
    const int generation = m_generation;
    APIResponse<ListBukuPerpustakaan> response;
    switch (which) {
        case BaruDibaca:
            response = co_await endpoints::getBaruDibaca(m_client, library);
            break;
        case SepuluhTeratas:
            response = co_await endpoints::getTerpopuler(m_client, library);
            break;
        case PopulerMingguIni:
            response = co_await endpoints::getTerpopuler(m_client, library, 7);
            break;
        default:
            response = co_await endpoints::getTerbaru(m_client, library);
            break;
    }
    if (!self || generation != m_generation)
        co_return;
    BookCardModel *shelf = which == BaruDibaca         ? &m_baruDibaca
                           : which == SepuluhTeratas   ? &m_sepuluhTeratas
                           : which == PopulerMingguIni ? &m_populerMingguIni
                                                       : &m_terbaru;
    // These shelves fail quietly: the books they showed stay, an unfilled one shows empty.
    if (!response.data) {
        settleEmpty(*shelf);
        co_return;
    }
    // These shelves take the list as the service sends it, without the visibility filter the other
    // lists use.
    shelf->setEntries(response.data->listData());
}

}  // namespace halora

namespace halora {

Task<void> IndexController::loadPromotions(QString library) {
    QPointer<IndexController> self(this);
    const int generation = m_generation;
    // Asks only for the first promo page; loadNextPromotions adds the page key for the rest.
    const endpoints::Query onPromo{{QStringLiteral("buku[promo][noteql]"), QStringLiteral("null")}};
    const APIResponse<ModelAllBukuPerpustakaan> response =
        co_await endpoints::getAllBukuPerpustakaan(m_client, library, onPromo);
    if (!self || generation != m_generation)
        co_return;
    if (!response.data) {
        settleEmpty(m_promo);
        reportFailure(response.error, response.statusCode);
        co_return;
    }
    m_promo.setEntries(visibleOnly(response.data->payload()));
}

void IndexController::loadMorePromo() {
    const int generation = m_generation;
    guarded(this, loadNextPromotions(), [this, generation](const QString &message) {
        // A failure after a reload leaves the newer load's paging flag alone.
        if (generation != m_generation)
            return;
        m_promoLoading = false;
        emit promoChanged();
        reportOnce(message);
    });
}

Task<void> IndexController::loadNextPromotions() {
    // Pages follow the first one: until it is on screen a later page has nowhere to go, and
    // only one page is on its way at a time, so they arrive in order.
    if (m_promoLoading || !m_promo.loaded())
        co_return;
    QPointer<IndexController> self(this);
    const int generation = m_generation;
    const QString library = m_session.storedLibraryId();
    const endpoints::Query page{{QStringLiteral("buku[promo][noteql]"), QStringLiteral("null")},
                                {QStringLiteral("page"), QString::number(m_nextPromoPage)}};
    m_promoLoading = true;
    emit promoChanged();
    const APIResponse<ModelAllBukuPerpustakaan> response =
        co_await endpoints::getAllBukuPerpustakaan(m_client, library, page);
    if (!self)
        co_return;
    // A reload in the meantime started the paging over; this page belongs to the old list.
    if (generation != m_generation)
        co_return;
    // The flag is cleared only for this generation; a newer load already reset it when it bumped
    // the generation.
    m_promoLoading = false;
    // An empty page adds nothing and keeps m_nextPromoPage, so the next call asks for the same
    // page again; only a missing answer reports.
    if (response.data && !response.data->payload().isEmpty()) {
        m_promo.appendEntries(visibleOnly(response.data->payload()));
        ++m_nextPromoPage;
    } else if (!response.data) {
        reportFailure(response.error, response.statusCode);
    }
    emit promoChanged();
}

Task<void> IndexController::loadCategories(QString library) {
    QPointer<IndexController> self(this);
    const int generation = m_generation;
    const APIResponse<KatalogPerpusAll> response =
        co_await endpoints::getAllKatalogPerpus(m_client, library);
    if (!self || generation != m_generation)
        co_return;
    if (!response.data) {
        // A failure keeps a list already shown; with none yet, an empty one ends the wait.
        if (!m_kategori) {
            m_kategori = QList<KatalogBukuPerpustakaan>();
            emit kategoriChanged();
        }
        reportFailure(response.error, response.statusCode);
        co_return;
    }
    QList<KatalogBukuPerpustakaan> kept;
    // Categories whose deletedAt is absent or null are kept; any other value drops them.
    for (const KatalogBukuPerpustakaan &kategori : response.data->listKatalogBukuPerpustakaan())
        if (!kategori.has(QStringLiteral("deletedAt")) ||
            kategori.value(QStringLiteral("deletedAt")).isNull())
            kept.append(kategori);
    m_kategori = kept;
    emit kategoriChanged();
}

}  // namespace halora
