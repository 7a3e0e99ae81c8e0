/*
 * Declares the screen for one campus category. It fixes the category id and title at construction,
 * and owns a KatalogFilter whose keys join each first page. Failed first pages go through the
 * catalogue's shared failure report. Filter edits do not search on their own; `terapkanFilter`
 * applies them.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "presentation/catalogue/controller/catalogue_list_controller.h"
#include "presentation/catalogue/controller/katalog_filter.h"

namespace halora {

// "/category": the books of one campus category, searched and filtered.
class CategoryController : public halora::CatalogueListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::KatalogFilter *filter READ filter CONSTANT)
    Q_PROPERTY(QString nama READ nama CONSTANT)
public:
    // The campus category `kategoriId`, titled `nama`.
    CategoryController(APIClient &client, Session &session, Messages &messages, QString kategoriId,
                       QString nama, QObject *parent = nullptr);

    // Opening asks for the first page at once, with no debounce.
    void onInit() override { reload(); }

    KatalogFilter *filter() { return &m_filter; }
    QString nama() const;
    // Searches again with the unchanged text, so the filter's current keys go into a new first
    // page, after the base class's 250 ms pause.
    Q_INVOKABLE void terapkanFilter() { search(query()); }

protected:
    endpoints::Query firstPageQuery() const override;
    // Unlike the base class, a failed first page is shown to the member.
    void firstPageFailed(const PagedBookModel::Reply &reply) override { reportFailure(reply); }

private:
    KatalogFilter m_filter;
    QString m_kategoriId;
    QString m_nama;
};

}  // namespace halora
