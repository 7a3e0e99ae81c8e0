#pragma once

#include <QList>
#include <QVariantMap>

#include "api/records/shared_records.h"

namespace halora {

// The name a campus is listed under: its university name, else its library name, else "-".
QString namaPerguruanTinggi(const Perpustakaan &campus);
// The campuses whose display name, name or code contains the trimmed, lower-cased query.
QList<Perpustakaan> saringPerguruanTinggi(const QList<Perpustakaan> &campuses,
                                          const QString &query);
// What a campus row or the login screen shows of a campus.
QVariantMap campusView(const Perpustakaan &campus);

}  // namespace halora
