#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "api/records/feature_records.h"

namespace halora {

// The duration axis of the reading-time chart, in minutes.
struct SkalaDurasi {
    // The top of the axis for a largest day of `maksimum` minutes: 30, 60, 90 or 180, beyond
    // that whole blocks of 180.
    static double batasAtas(double maksimum);
    // An axis value: "20m" below an hour, else hours ("1j", "1,5j").
    static QString label(double menit);
};

// A reading time: "1j 2m", "2m" or "45d".
QString formatDurasi(qint64 detik);

// One category of the ring, with its colour.
struct KategoriPotongan {
    QString nama;
    qint64 jumlah = 0;
    QColor warna;
    bool operator==(const KategoriPotongan &) const = default;
};

// The categories as the ring shows them: up to eight unchanged, a longer list as its first seven
// and "Lainnya" with the sum of the rest (in grey).
QList<KategoriPotongan> potonganKategori(const QList<KategoriStat> &daftar);

}  // namespace halora
