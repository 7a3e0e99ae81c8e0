/*
 * Lists the campus's pinned books with the base list's paging; the first-page query adds a title
 * filter when a query is typed.
 */
#include "presentation/catalogue/controller/recommendation_controller.h"

namespace halora {

RecommendationController::RecommendationController(APIClient &client, Session &session,
                                                   Messages &messages, QObject *parent)
    : CatalogueListController(client, session, messages, parent) {}

void RecommendationController::onInit() {
    reload();
}

// The argument alternates false, true, false… as m_ascending starts true and flips on each call.
void RecommendationController::sort() {
    results()->sortByPrice(!m_ascending);
    m_ascending = !m_ascending;
}

endpoints::Query RecommendationController::firstPageQuery() const {
    endpoints::Query keys{{QStringLiteral("isPin"), QStringLiteral("true")}};
    // The query is sent as typed; only the emptiness test trims it.
    if (!query().trimmed().isEmpty())
        keys.append({QStringLiteral("buku[judul][lke]"), query()});
    return keys;
}

}  // namespace halora
