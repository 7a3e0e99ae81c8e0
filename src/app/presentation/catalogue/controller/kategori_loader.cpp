/*
 * Fetches the campus's catalogue sections and keeps those whose "deletedAt" is null or absent. A
 * reply without data reports the failure through `messages` and returns an empty list.
 */
#include "presentation/catalogue/controller/kategori_loader.h"

#include "api/api_client.h"
#include "api/endpoints.h"
#include "api/service_failure.h"
#include "core/messages.h"

namespace halora {

Task<QList<KatalogBukuPerpustakaan>> loadKampusKategori(APIClient &client, QString library,
                                                        Messages &messages) {
    const APIResponse<KatalogPerpusAll> reply =
        co_await orFailure(endpoints::getAllKatalogPerpus(client, library));
    QList<KatalogBukuPerpustakaan> kept;
    if (!reply.data) {
        showServiceFailure(messages, reply);
        co_return kept;
    }
    // A section whose "deletedAt" holds any other value, including false or 0, is dropped.
    for (const KatalogBukuPerpustakaan &kategori : reply.data->listKatalogBukuPerpustakaan())
        if (const QJsonValue deleted = kategori.value(QStringLiteral("deletedAt"));
            deleted.isNull() || deleted.isUndefined())
            kept.append(kategori);
    co_return kept;
}

}  // namespace halora
