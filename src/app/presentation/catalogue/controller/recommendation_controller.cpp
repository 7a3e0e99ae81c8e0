#include "presentation/catalogue/controller/recommendation_controller.h"

#include <QJsonObject>
#include <QPointer>

#include "core/guarded_task.h"
#include "core/messages.h"

namespace halora {

RecommendationController::RecommendationController(APIClient &client, Session &session,
                                                   Messages &messages, const QVariantList &entries,
                                                   QObject *parent)
    : CatalogueListController(client, session, messages, parent) {
    for (const QVariant &entry : entries)
        if (entry.canConvert<QVariantMap>())
            m_base.append(readRecord<BukuPerpustakaan>(QJsonObject::fromVariantMap(entry.toMap()),
                                                       variant::bukuPerpustakaanListItem()));
}

void RecommendationController::onInit() {
    guarded(this, start(),
            [this](const QString &message) { m_messages.showSnackbarGagal(message); });
}

Task<void> RecommendationController::start() {
    QPointer<RecommendationController> self(this);
    const std::optional<QString> library = co_await activeLibrary();
    if (!self)
        co_return;
    // Opened without the home's list (a link, a restart on this screen): the first page comes
    // from the service instead of an empty screen that fills from page 2 as it scrolls.
    if (m_base.isEmpty()) {
        reload();
        co_return;
    }
    results()->startWith(m_base, library, firstPageQuery());
}

void RecommendationController::sort() {
    results()->sortByPrice(!m_ascending);
    m_ascending = !m_ascending;
}

endpoints::Query RecommendationController::firstPageQuery() const {
    endpoints::Query keys{{QStringLiteral("isPin"), QStringLiteral("true")}};
    if (!query().trimmed().isEmpty())
        keys.append({QStringLiteral("buku[judul][lke]"), query()});
    return keys;
}

}  // namespace halora
