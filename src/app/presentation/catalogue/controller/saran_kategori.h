#pragma once

#include <QList>
#include <QString>

#include "api/records/shared_records.h"

namespace halora {

// The campus categories a search text points to, in the catalogue's order and at most `batas`:
// those whose name has, for every word typed, a word that begins with it. Case and accents do
// not matter, so "sos bud" offers "Sosial dan Budaya".
QList<KatalogBukuPerpustakaan> saranKategori(const QList<KatalogBukuPerpustakaan> &semua,
                                             const QString &query, int batas);

}  // namespace halora
