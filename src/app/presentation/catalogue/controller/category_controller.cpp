/*
 * Builds the category screen's first-page keys. The category id always comes first, then the
 * filter's keys, then the trimmed search text under "q".
 */
#include "presentation/catalogue/controller/category_controller.h"

namespace halora {

CategoryController::CategoryController(APIClient &client, Session &session, Messages &messages,
                                       QString kategoriId, QString nama, QObject *parent)
    : CatalogueListController(client, session, messages, parent)
    , m_filter(client)
    , m_kategoriId(std::move(kategoriId))
    , m_nama(std::move(nama)) {}

QString CategoryController::nama() const {
    // An empty title shows as "-".
    return m_nama.isEmpty() ? QStringLiteral("-") : m_nama;
}

endpoints::Query CategoryController::firstPageQuery() const {
    endpoints::Query keys{{QStringLiteral("katalogBukuPerpustakaanId"), m_kategoriId}};
    keys.append(m_filter.toQuery());
    // Unlike the books list, this search text is sent trimmed, and text of spaces only adds no
    // key.
    if (const QString q = query().trimmed(); !q.isEmpty())
        keys.append({QStringLiteral("q"), q});
    return keys;
}

}  // namespace halora
