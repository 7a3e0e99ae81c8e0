#pragma once

#include <QtQml/qqmlregistration.h>

#include "presentation/catalogue/controller/catalogue_list_controller.h"
#include "presentation/catalogue/controller/katalog_filter.h"
#include "presentation/catalogue/controller/kategori_model.h"
#include "presentation/catalogue/controller/riwayat_pencarian_model.h"

namespace halora {

class SharedPreferencesManager;

// The "Cari" tab: the campus categories to explore until the member types a query or sets a
// filter, then the paged results of the query and the filter. While a query is typed the
// categories it names are offered; while the field is empty, the member's last searches.
class SearchPageController : public halora::CatalogueListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::KatalogFilter *filter READ filter CONSTANT)
    Q_PROPERTY(halora::KategoriModel *kategori READ kategori CONSTANT)
    // The member's favourite categories, in the profile's order.
    Q_PROPERTY(halora::KategoriModel *minat READ minat CONSTANT)
    Q_PROPERTY(bool tampilkanHasil READ tampilkanHasil NOTIFY tampilkanHasilChanged)
    // The categories whose names the query names, a few at most.
    Q_PROPERTY(halora::KategoriModel *saranKategori READ saranKategori CONSTANT)
    Q_PROPERTY(halora::RiwayatPencarianModel *riwayat READ riwayat CONSTANT)
public:
    static constexpr int batasSaranKategori = 4;

    SearchPageController(APIClient &client, Session &session, Messages &messages,
                         SharedPreferencesManager &preferences, QObject *parent = nullptr);

    void onInit() override;

    KatalogFilter *filter() { return &m_filter; }
    KategoriModel *kategori() { return &m_kategori; }
    KategoriModel *minat() { return &m_minat; }
    KategoriModel *saranKategori() { return &m_saranKategori; }
    RiwayatPencarianModel *riwayat() { return &m_riwayat; }
    bool tampilkanHasil() const;

    // The filter bar's apply action: the stored query again with the filter as it is now.
    Q_INVOKABLE void terapkanFilter() { search(query()); }
    // The campus categories again (the explore view's retry).
    Q_INVOKABLE void reloadKategori();
    // The query was meant (Enter, or a book opened from its results): it joins the last searches.
    Q_INVOKABLE void ingatPencarian();
    // One of the last searches, run again; it moves to the top.
    Q_INVOKABLE void cariLagi(int row);
    Q_INVOKABLE void hapusRiwayat(int row);

signals:
    void tampilkanHasilChanged();

protected:
    endpoints::Query firstPageQuery() const override;
    bool keepsRowsWhileSearching() const override { return true; }

private:
    Task<void> loadKategori();
    void showMinat();
    void showSaranKategori();

    KatalogFilter m_filter;
    KategoriModel m_kategori;
    KategoriModel m_minat;
    KategoriModel m_saranKategori;
    RiwayatPencarianModel m_riwayat;
};

}  // namespace halora
