#pragma once

#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "presentation/catalogue/controller/catalogue_list_controller.h"

namespace halora {

// "/recommendation": the campus's pinned books, opened with the list the home already has, then
// paged on, searched by title and ordered by price on request.
class RecommendationController : public halora::CatalogueListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    // False while the list the screen opened with was empty or missing.
    Q_PROPERTY(bool adaRekomendasi READ adaRekomendasi NOTIFY adaRekomendasiChanged)
public:
    // `entries` are the pinned entries the home showed, or empty.
    RecommendationController(APIClient &client, Session &session, Messages &messages,
                             const QVariantList &entries, QObject *parent = nullptr);

    void onInit() override;
    void refresh() override { onInit(); }

    bool adaRekomendasi() const { return !m_base.isEmpty(); }
    // Orders the shown books by price: cheapest first on the first press, then the other way.
    Q_INVOKABLE void sort();

signals:
    void adaRekomendasiChanged();

protected:
    endpoints::Query firstPageQuery() const override;

private:
    Task<void> start();

    QList<BukuPerpustakaan> m_base;
    bool m_ascending = true;
};

}  // namespace halora
