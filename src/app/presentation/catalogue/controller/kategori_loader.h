#pragma once

#include <QList>
#include "core/task.h"

#include "api/records/shared_records.h"

namespace halora {

class APIClient;
class Messages;

// The campus's catalogue sections that are not deleted, in the service's order. A failure is
// told as the catalogue screens tell it ("Terjadi kesalahan koneksi", or the service's message
// titled "Error " and the status) and gives an empty list.
Task<QList<KatalogBukuPerpustakaan>> loadKampusKategori(APIClient &client, QString library,
                                                        Messages &messages);

}  // namespace halora
