#pragma once

#include <QtQml/qqmlregistration.h>

#include "presentation/catalogue/controller/catalogue_list_controller.h"
#include "presentation/catalogue/controller/katalog_filter.h"
#include "presentation/catalogue/controller/kategori_model.h"

namespace halora {

// The "Cari" tab: the campus categories to explore until the member types a query or sets a
// filter, then the paged results of the query and the filter.
class SearchPageController : public halora::CatalogueListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::KatalogFilter *filter READ filter CONSTANT)
    Q_PROPERTY(halora::KategoriModel *kategori READ kategori CONSTANT)
    // The member's favourite categories, in the profile's order.
    Q_PROPERTY(halora::KategoriModel *minat READ minat CONSTANT)
    Q_PROPERTY(bool tampilkanHasil READ tampilkanHasil NOTIFY tampilkanHasilChanged)
public:
    SearchPageController(APIClient &client, Session &session, Messages &messages,
                         QObject *parent = nullptr);

    void onInit() override;

    KatalogFilter *filter() { return &m_filter; }
    KategoriModel *kategori() { return &m_kategori; }
    KategoriModel *minat() { return &m_minat; }
    bool tampilkanHasil() const;

    // The filter bar's apply action: the stored query again with the filter as it is now.
    Q_INVOKABLE void terapkanFilter() { search(query()); }
    // The campus categories again (the explore view's retry).
    Q_INVOKABLE void reloadKategori();

signals:
    void tampilkanHasilChanged();

protected:
    endpoints::Query firstPageQuery() const override;
    bool keepsRowsWhileSearching() const override { return true; }

private:
    Task<void> loadKategori();
    void showMinat();

    KatalogFilter m_filter;
    KategoriModel m_kategori;
    KategoriModel m_minat;
};

}  // namespace halora
