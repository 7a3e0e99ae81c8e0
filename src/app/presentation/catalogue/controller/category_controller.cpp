#include "presentation/catalogue/controller/category_controller.h"

#include <QJsonObject>

namespace halora {

CategoryController::CategoryController(APIClient &client, Session &session, Messages &messages,
                                       const QVariantMap &kategori, QObject *parent)
    : CatalogueListController(client, session, messages, parent)
    , m_filter(client)
    , m_kategori(readRecord<KatalogBukuPerpustakaan>(QJsonObject::fromVariantMap(kategori))) {}

QString CategoryController::nama() const {
    return m_kategori.nama().isEmpty() ? QStringLiteral("-") : m_kategori.nama();
}

endpoints::Query CategoryController::firstPageQuery() const {
    endpoints::Query keys{{QStringLiteral("katalogBukuPerpustakaanId"), m_kategori.id()}};
    keys.append(m_filter.toQuery());
    if (const QString q = query().trimmed(); !q.isEmpty())
        keys.append({QStringLiteral("q"), q});
    return keys;
}

}  // namespace halora
