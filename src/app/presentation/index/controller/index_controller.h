#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "api/api_response.h"
#include "api/records/shared_records.h"
#include "core/controller.h"
#include "core/tab_controller.h"

namespace halora {

class APIClient;
class Messages;
class SharedPreferencesManager;

// The home screen's controller, shared by the whole application: the member's campus (whose id
// is the active library of every catalogue request), the banners, the shelves of the home tab,
// the campus categories and the shell's tab controller.
class IndexController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the registry")
    Q_PROPERTY(halora::TabController *tabController READ tabController CONSTANT)
    Q_PROPERTY(bool campusLoaded READ campusLoaded NOTIFY campusChanged)
    Q_PROPERTY(QString campusName READ campusName NOTIFY campusChanged)
    Q_PROPERTY(QString campusLogoId READ campusLogoId NOTIFY campusChanged)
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
    IndexController(APIClient *client = nullptr, SharedPreferencesManager *preferences = nullptr,
                    Messages *messages = nullptr, QObject *parent = nullptr);

    void onInit() override;
    Q_INVOKABLE void muatUlang() { muat(); }
    QCoro::Task<void> muat();
    // The next promotion page; the highlight list runs it whenever its end is reached.
    Q_INVOKABLE void loadMorePromo() { muatPromoBerikutnya(); }
    QCoro::Task<void> muatPromoBerikutnya();

    TabController *tabController() { return &m_tabController; }
    const std::optional<Perpustakaan> &campus() const { return m_campus; }
    // The active library id, or nothing while the campus is not loaded.
    std::optional<QString> idPerpustakaanAktif() const;

    bool campusLoaded() const { return m_campus.has_value(); }
    QString campusName() const { return m_campus ? m_campus->nama() : QString(); }
    QString campusLogoId() const;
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
    void campusChanged();
    void bannersChanged();
    void shelvesChanged();
    void promoChanged();
    void kategoriChanged();

private:
    static QVariantList view(const std::optional<QList<BukuPerpustakaan>> &shelf);
    void reportFailure(const std::optional<APIError> &error, std::optional<int> status,
                       const QString &missingMessage = QString());
    QCoro::Task<void> muatKampus(QString kode);
    QCoro::Task<void> muatRekomendasi(QString library);
    QCoro::Task<void> muatDaftar(QString library, int which);
    QCoro::Task<void> muatPromo(QString library);
    QCoro::Task<void> muatKategori(QString library);

    APIClient *m_client;
    SharedPreferencesManager *m_preferences;
    Messages *m_messages;
    TabController m_tabController;
    std::optional<Perpustakaan> m_campus;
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
    QString m_storedLibrary;
    // Each load has its number; answers of an earlier load are dropped.
    int m_generation = 0;
};

}  // namespace halora
