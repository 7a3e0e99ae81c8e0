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
public:
    RecommendationController(APIClient &client, Session &session, Messages &messages,
                             QObject *parent = nullptr);

    void onInit() override;
    void refresh() override { onInit(); }

    // Orders the shown books by price: cheapest first on the first press, then the other way.
    Q_INVOKABLE void sort();

protected:
    endpoints::Query firstPageQuery() const override;

private:
    bool m_ascending = true;
};

}  // namespace halora
