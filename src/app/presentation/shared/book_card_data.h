#pragma once

#include <QVariantMap>

#include "api/records/shared_records.h"

namespace halora {

// What a book card shows for a holding: "id", "judul", "penulis", "sampul", "harga" (the rent
// price in tokens), "siap" (ready copies), "promo" and "entry" (the holding's JSON form, which
// "/book" takes as its argument).
QVariantMap bookCardData(const BukuPerpustakaan &entry);

}  // namespace halora
