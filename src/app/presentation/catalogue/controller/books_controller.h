#pragma once

#include <QtQml/qqmlregistration.h>

#include "presentation/catalogue/controller/catalogue_list_controller.h"
#include "presentation/catalogue/controller/kategori_model.h"

namespace halora {

// "/books": every book of the campus, searched by title, narrowed to one category from the
// category sheet, and ordered by price on request.
class BooksController : public halora::CatalogueListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::KategoriModel *kategori READ kategori CONSTANT)
    // The row of the chosen category in `kategori`, -1 for none.
    Q_PROPERTY(int chosen READ chosen NOTIFY chosenChanged)
    Q_PROPERTY(QString chosenNama READ chosenNama NOTIFY chosenChanged)
public:
    BooksController(APIClient &client, Session &session, Messages &messages,
                    QObject *parent = nullptr);

    void onInit() override;
    void refresh() override { onInit(); }

    KategoriModel *kategori() { return &m_kategori; }
    int chosen() const;
    QString chosenNama() const;

    // Chooses the category at `row` (-1: none) and searches again when it changed.
    Q_INVOKABLE void changeCategory(int row);
    // Orders the shown books by price: dearest first on the first press, then the other way.
    Q_INVOKABLE void sortBooks();

signals:
    void chosenChanged();

protected:
    endpoints::Query firstPageQuery() const override;
    int debounceMs(const QString &text) const override { return text.isEmpty() ? 0 : 250; }

private:
    Task<void> loadKategori();

    KategoriModel m_kategori;
    std::optional<KatalogBukuPerpustakaan> m_chosen;
    bool m_ascending = false;
};

}  // namespace halora
