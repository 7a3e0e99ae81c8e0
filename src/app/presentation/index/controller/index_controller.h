#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include "core/task.h"

#include "api/api_response.h"
#include "api/records/shared_records.h"
#include "core/controller.h"
#include "presentation/shared/book_card_model.h"

namespace halora {

class APIClient;
class Library;
class Messages;
class Session;

// The home screen's controller: the banners, the shelves of the home tab, the promotions and
// the campus categories, for the campus of the member's session. The recently read shelf shows
// how far each book has been read on this device, and is asked for again as reading moves on.
class IndexController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(QStringList bannerIds READ bannerIds NOTIFY bannersChanged)
    // The shelves and the promotions, each not loaded until its answer arrives.
    Q_PROPERTY(halora::BookCardModel *baruDibaca READ baruDibaca CONSTANT)
    Q_PROPERTY(halora::BookCardModel *sepuluhTeratas READ sepuluhTeratas CONSTANT)
    Q_PROPERTY(halora::BookCardModel *rekomendasi READ rekomendasi CONSTANT)
    Q_PROPERTY(halora::BookCardModel *terbaru READ terbaru CONSTANT)
    Q_PROPERTY(halora::BookCardModel *populerMingguIni READ populerMingguIni CONSTANT)
    Q_PROPERTY(halora::BookCardModel *promo READ promo CONSTANT)
    Q_PROPERTY(bool promoLoading READ promoLoading NOTIFY promoChanged)
    Q_PROPERTY(int nextPromoPage READ nextPromoPage NOTIFY promoChanged)
public:
    IndexController(APIClient &client, Session &session, Library &library, Messages &messages,
                    QObject *parent = nullptr);

    void onInit() override;
    // Pull to refresh: the session's campus and profile too.
    Q_INVOKABLE void reload() { start(true); }
    Task<void> loadAll(bool refreshSession = false);
    // The banners and the promotions alone, for the highlight screen.
    Task<void> loadHighlight();
    Q_INVOKABLE void reloadHighlight();
    // False while the session has no campus yet (the home is still on its way).
    Q_PROPERTY(bool campusLoaded READ campusLoaded NOTIFY campusLoadedChanged)
    bool campusLoaded() const;
    // The next promotion page; the highlight list runs it whenever its end is reached.
    Q_INVOKABLE void loadMorePromo();
    Task<void> loadNextPromotions();

    QStringList bannerIds() const { return m_bannerIds; }
    BookCardModel *baruDibaca() { return &m_baruDibaca; }
    BookCardModel *sepuluhTeratas() { return &m_sepuluhTeratas; }
    BookCardModel *rekomendasi() { return &m_rekomendasi; }
    BookCardModel *terbaru() { return &m_terbaru; }
    BookCardModel *populerMingguIni() { return &m_populerMingguIni; }
    BookCardModel *promo() { return &m_promo; }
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
    void promoChanged();
    void campusLoadedChanged();
    void kategoriChanged();

private:
    void start(bool refreshSession);
    // The recently read books again, once the home has shown them a first time.
    void reloadRecent();
    void showProgress();
    Task<void> loadBanners(int generation);
    void reportFailure(const std::optional<APIError> &error, std::optional<int> status,
                       const QString &missingMessage = QString());
    // One banner for a whole load, however many of its parts fail.
    void reportOnce(const QString &message);
    // Runs one part of the load; a part that fails leaves what its shelf showed, or an empty
    // shelf where nothing was shown yet, never a shelf loading for ever.
    void startPart(Task<void> part, BookCardModel *shelf);
    // A shelf that has not been filled yet shows itself empty.
    static void settleEmpty(BookCardModel &shelf);
    Task<void> loadRecommendations(QString library);
    Task<void> loadShelf(QString library, int which);
    Task<void> loadPromotions(QString library);
    Task<void> loadCategories(QString library);

    APIClient &m_client;
    Session &m_session;
    Library &m_library;
    Messages &m_messages;
    QStringList m_bannerIds;
    BookCardModel m_baruDibaca;
    BookCardModel m_sepuluhTeratas;
    BookCardModel m_rekomendasi;
    BookCardModel m_terbaru;
    BookCardModel m_populerMingguIni;
    BookCardModel m_promo;
    std::optional<QList<KatalogBukuPerpustakaan>> m_kategori;
    int m_nextPromoPage = 2;
    bool m_promoLoading = false;
    // Each load has its number; answers of an earlier load are dropped.
    int m_generation = 0;
    // The load whose failure banner is already shown.
    int m_reportedGeneration = -1;
};

}  // namespace halora
