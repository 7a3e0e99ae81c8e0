#pragma once

#include <QDateTime>
#include <QString>

// How long a stored book may still be read, judged by the end of its loan or rental as last
// synchronised with the service.
namespace halora::masa_baca {

// The period has ended. A row without a valid end never ends.
bool berakhir(const QDateTime &expired, const QDateTime &now);

// "Dapat dibaca hingga 24 Des" or "Masa baca berakhir 24 Des" (with the year when it is not
// this year's); empty without a valid end.
QString keterangan(const QDateTime &expired, const QDateTime &now);

// The time left when the period ends later today, as "5j 30m"; empty otherwise.
QString sisaHariIni(const QDateTime &expired, const QDateTime &now);

}  // namespace halora::masa_baca
