#include "presentation/catalogue/controller/kategori_loader.h"

#include "api/api_client.h"
#include "api/endpoints.h"
#include "core/messages.h"

namespace halora {

namespace {

void reportFailure(const APIResponse<KatalogPerpusAll> &reply, Messages &messages) {
    if (!reply.error || reply.error->isConnectionError()) {
        messages.showSnackbarGagal(QStringLiteral("Terjadi kesalahan koneksi"));
        return;
    }
    messages.showSnackbarGagal(reply.error->message(),
                               reply.statusCode
                                   ? QStringLiteral("Error ") + QString::number(*reply.statusCode)
                                   : QString());
}

}  // namespace

Task<QList<KatalogBukuPerpustakaan>> loadKampusKategori(APIClient &client, QString library,
                                                        Messages &messages) {
    const APIResponse<KatalogPerpusAll> reply =
        co_await orFailure(endpoints::getAllKatalogPerpus(client, library));
    QList<KatalogBukuPerpustakaan> kept;
    if (!reply.data) {
        reportFailure(reply, messages);
        co_return kept;
    }
    for (const KatalogBukuPerpustakaan &kategori : reply.data->listKatalogBukuPerpustakaan())
        if (const QJsonValue deleted = kategori.value(QStringLiteral("deletedAt"));
            deleted.isNull() || deleted.isUndefined())
            kept.append(kategori);
    co_return kept;
}

}  // namespace halora
