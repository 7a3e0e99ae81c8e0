#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "api/api_response.h"
#include "api/records/shared_records.h"
#include "core/controller.h"

namespace halora {

class APIClient;
class Messages;
class Session;

// The home screen's controller: the banners, the shelves of the home tab, the promotions and
// the campus categories, for the campus of the member's session.
class IndexController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(QStringList bannerIds READ bannerIds NOTIFY bannersChanged)
    // Shelf entries: maps with "id", "judul", "penulis", "sampul" and "entry" (the holding).
    Q_PROPERTY(QVariantList baruDibaca READ baruDibaca NOTIFY shelvesChanged)
    Q_PROPERTY(QVariantList sepuluhTeratas READ sepuluhTeratas NOTIFY shelvesChanged)
    Q_PROPERTY(QVariantList rekomendasi READ rekomendasi NOTIFY shelvesChanged)
    Q_PROPERTY(QVariantList terbaru READ terbaru NOTIFY shelvesChanged)
    Q_PROPERTY(QVariantList populerMingguIni READ populerMingguIni NOTIFY shelvesChanged)
    // Book cards of the promotions (see bookCardData); null until the first page arrives.
    Q_PROPERTY(QVariant promo READ promo NOTIFY promoChanged)
    Q_PROPERTY(bool promoLoading READ promoLoading NOTIFY promoChanged)
    Q_PROPERTY(int nextPromoPage READ nextPromoPage NOTIFY promoChanged)
public:
    IndexController(APIClient &client, Session &session, Messages &messages,
                    QObject *parent = nullptr);

    void onInit() override;
    // Pull to refresh: the session's campus and profile too.
    Q_INVOKABLE void reload() { start(true); }
    QCoro::Task<void> muat(bool refreshSession = false);
    // The banners and the promotions alone, for the highlight screen.
    QCoro::Task<void> loadHighlight();
    Q_INVOKABLE void reloadHighlight();
    // False while the session has no campus yet (the home is still on its way).
    Q_PROPERTY(bool campusLoaded READ campusLoaded NOTIFY campusLoadedChanged)
    bool campusLoaded() const;
    // The next promotion page; the highlight list runs it whenever its end is reached.
    Q_INVOKABLE void loadMorePromo() { muatPromoBerikutnya(); }
    QCoro::Task<void> muatPromoBerikutnya();

    QStringList bannerIds() const { return m_bannerIds; }
    QVariantList baruDibaca() const { return view(m_baruDibaca); }
    QVariantList sepuluhTeratas() const { return view(m_sepuluhTeratas); }
    QVariantList rekomendasi() const { return view(m_rekomendasi); }
    QVariantList terbaru() const { return view(m_terbaru); }
    QVariantList populerMingguIni() const { return view(m_populerMingguIni); }
    QVariant promo() const;
    bool promoLoading() const { return m_promoLoading; }
    int nextPromoPage() const { return m_nextPromoPage; }
    // The campus's catalogue sections that are not deleted, in the service's order.
    const std::optional<QList<KatalogBukuPerpustakaan>> &kategori() const { return m_kategori; }

    // The entries whose holding is visible, in the service's order.
    static QList<BukuPerpustakaan> visibleOnly(const QList<BukuPerpustakaan> &entries);
    // Default banners first, then the campus's banners not already present.
    static QStringList mergeBanners(QStringList ids, const QList<Banner> &campusBanners);

signals:
    void bannersChanged();
    void shelvesChanged();
    void promoChanged();
    void campusLoadedChanged();
    void kategoriChanged();

private:
    void start(bool refreshSession);
    QCoro::Task<void> muatBanner(int generation);
    static QVariantList view(const std::optional<QList<BukuPerpustakaan>> &shelf);
    void reportFailure(const std::optional<APIError> &error, std::optional<int> status,
                       const QString &missingMessage = QString());
    QCoro::Task<void> muatRekomendasi(QString library);
    QCoro::Task<void> muatDaftar(QString library, int which);
    QCoro::Task<void> muatPromo(QString library);
    QCoro::Task<void> muatKategori(QString library);

    APIClient &m_client;
    Session &m_session;
    Messages &m_messages;
    QStringList m_bannerIds;
    std::optional<QList<BukuPerpustakaan>> m_baruDibaca;
    std::optional<QList<BukuPerpustakaan>> m_sepuluhTeratas;
    std::optional<QList<BukuPerpustakaan>> m_rekomendasi;
    std::optional<QList<BukuPerpustakaan>> m_terbaru;
    std::optional<QList<BukuPerpustakaan>> m_populerMingguIni;
    std::optional<QList<BukuPerpustakaan>> m_promo;
    std::optional<QList<KatalogBukuPerpustakaan>> m_kategori;
    int m_nextPromoPage = 2;
    bool m_promoLoading = false;
    // Each load has its number; answers of an earlier load are dropped.
    int m_generation = 0;
};

}  // namespace halora
