#include "presentation/index/controller/index_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "session/session.h"

namespace halora {

namespace {

enum Shelf { BaruDibaca, SepuluhTeratas, PopulerMingguIni, Terbaru };

}  // namespace

IndexController::IndexController(APIClient &client, Session &session, Messages &messages,
                                 QObject *parent)
    : Controller(parent), m_client(client), m_session(session), m_messages(messages) {
    connect(&m_session, &Session::campusChanged, this, &IndexController::campusLoadedChanged);
    connect(&m_session, &Session::loadingChanged, this, &IndexController::campusLoadedChanged);
}

void IndexController::onInit() {
    start(false);
}

bool IndexController::campusLoaded() const {
    return m_session.campusLoaded();
}

void IndexController::reloadHighlight() {
    guarded(this, loadHighlight(),
            [this](const QString &message) { m_messages.showSnackbarGagal(message); });
}

void IndexController::start(bool refreshSession) {
    guarded(this, muat(refreshSession),
            [this](const QString &message) { m_messages.showSnackbarGagal(message); });
}

QList<BukuPerpustakaan> IndexController::visibleOnly(const QList<BukuPerpustakaan> &entries) {
    QList<BukuPerpustakaan> visible;
    for (const BukuPerpustakaan &entry : entries)
        if (entry.flag(QStringLiteral("isVisible")).value_or(false))
            visible.append(entry);
    return visible;
}

QStringList IndexController::mergeBanners(QStringList ids, const QList<Banner> &campusBanners) {
    for (const Banner &banner : campusBanners)
        if (!ids.contains(banner.id()))
            ids.append(banner.id());
    return ids;
}

void IndexController::reportFailure(const std::optional<APIError> &error, std::optional<int> status,
                                    const QString &missingMessage) {
    if (error && error->isConnectionError()) {
        m_messages.showSnackbarGagal(QStringLiteral("Terjadi kesalahan koneksi"));
        return;
    }
    const QString message = error ? error->message() : QString();
    m_messages.showSnackbarGagal(
        message.isEmpty() && !missingMessage.isEmpty() ? missingMessage : message,
        QStringLiteral("Error %1").arg(status.value_or(0)));
}

QCoro::Task<void> IndexController::muat(bool refreshSession) {
    QPointer<IndexController> self(this);
    const int generation = ++m_generation;
    endpoints::catatKunjungan(m_client);
    m_bannerIds.clear();
    for (BookCardModel *shelf : {&m_baruDibaca, &m_sepuluhTeratas, &m_rekomendasi, &m_terbaru,
                                 &m_populerMingguIni, &m_promo})
        shelf->clear();
    m_kategori.reset();
    m_nextPromoPage = 2;
    m_promoLoading = false;
    emit bannersChanged();
    emit promoChanged();
    emit kategoriChanged();

    // The member's campus comes from the session; a pull to refresh asks for it again.
    if (refreshSession)
        co_await m_session.reload();
    else
        co_await m_session.ready();
    if (!self || generation != m_generation)
        co_return;
    const QString library = m_session.storedLibraryId();

    co_await muatBanner(generation);
    if (!self || generation != m_generation)
        co_return;

    // The rest arrives in any order; each answer fills only its own part.
    muatRekomendasi(library);
    muatPromo(library);
    muatKategori(library);
    muatDaftar(library, BaruDibaca);
    muatDaftar(library, SepuluhTeratas);
    muatDaftar(library, PopulerMingguIni);
    muatDaftar(library, Terbaru);
}

QCoro::Task<void> IndexController::muatBanner(int generation) {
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
    }
    if (m_session.campus())
        ids = mergeBanners(ids, m_session.campus()->banner());
    m_bannerIds = ids;
    emit bannersChanged();
}

QCoro::Task<void> IndexController::loadHighlight() {
    QPointer<IndexController> self(this);
    const int generation = ++m_generation;
    m_promo.clear();
    m_nextPromoPage = 2;
    m_promoLoading = false;
    emit promoChanged();
    co_await m_session.ready();
    if (!self || generation != m_generation)
        co_return;
    co_await muatBanner(generation);
    if (!self || generation != m_generation)
        co_return;
    co_await muatPromo(m_session.storedLibraryId());
}

QCoro::Task<void> IndexController::muatRekomendasi(QString library) {
    QPointer<IndexController> self(this);
    const int generation = m_generation;
    const endpoints::Query pinned{{QStringLiteral("isPin"), QStringLiteral("true")}};
    const APIResponse<ModelAllBukuPerpustakaan> response =
        co_await endpoints::getAllBukuPerpustakaan(m_client, library, pinned);
    if (!self || generation != m_generation)
        co_return;
    if (response.data) {
        m_rekomendasi.setEntries(visibleOnly(response.data->payload()));
    } else {
        m_rekomendasi.setEntries({});
        reportFailure(response.error, response.statusCode);
    }
}

QCoro::Task<void> IndexController::muatDaftar(QString library, int which) {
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
    // These shelves fail quietly: an empty shelf says enough.
    if (!self || generation != m_generation || !response.data)
        co_return;
    const QList<BukuPerpustakaan> entries = response.data->listData();
    BookCardModel *shelf = which == BaruDibaca         ? &m_baruDibaca
                           : which == SepuluhTeratas   ? &m_sepuluhTeratas
                           : which == PopulerMingguIni ? &m_populerMingguIni
                                                       : &m_terbaru;
    shelf->setEntries(entries);
}

}  // namespace halora

namespace halora {

QCoro::Task<void> IndexController::muatPromo(QString library) {
    QPointer<IndexController> self(this);
    const int generation = m_generation;
    const endpoints::Query onPromo{{QStringLiteral("buku[promo][noteql]"), QStringLiteral("null")}};
    const APIResponse<ModelAllBukuPerpustakaan> response =
        co_await endpoints::getAllBukuPerpustakaan(m_client, library, onPromo);
    if (!self || generation != m_generation)
        co_return;
    if (!response.data) {
        reportFailure(response.error, response.statusCode);
        co_return;
    }
    m_promo.setEntries(visibleOnly(response.data->payload()));
}

QCoro::Task<void> IndexController::muatPromoBerikutnya() {
    if (m_promoLoading)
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
    m_promoLoading = false;
    if (response.data && !response.data->payload().isEmpty()) {
        if (m_promo.loaded())
            m_promo.appendEntries(visibleOnly(response.data->payload()));
        ++m_nextPromoPage;
    }
    emit promoChanged();
}

QCoro::Task<void> IndexController::muatKategori(QString library) {
    QPointer<IndexController> self(this);
    const int generation = m_generation;
    const APIResponse<KatalogPerpusAll> response =
        co_await endpoints::getAllKatalogPerpus(m_client, library);
    if (!self || generation != m_generation)
        co_return;
    if (!response.data) {
        reportFailure(response.error, response.statusCode);
        co_return;
    }
    QList<KatalogBukuPerpustakaan> kept;
    for (const KatalogBukuPerpustakaan &kategori : response.data->listKatalogBukuPerpustakaan())
        if (!kategori.has(QStringLiteral("deletedAt")) ||
            kategori.value(QStringLiteral("deletedAt")).isNull())
            kept.append(kategori);
    m_kategori = kept;
    emit kategoriChanged();
}

}  // namespace halora
