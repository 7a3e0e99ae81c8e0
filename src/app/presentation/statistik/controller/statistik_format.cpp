/*
 * Formats the statistics page's figures: it chooses the top of the reading-time axis and its
 * labels, writes a count of seconds as hours, minutes or seconds, and folds a long category list
 * into the ring's slices, each with a fixed colour.
 */
#include "presentation/statistik/controller/statistik_format.h"

#include <cmath>

namespace halora {

namespace {

// Axis tops are tried in this order before whole blocks of 180 minutes are used.
constexpr double langkah[] = {30, 60, 90, 180};
constexpr double blok = 180;
constexpr int kategoriTetap = 7;
constexpr int batasLipat = 8;
const QRgb palet[] = {0xFF1F7A63, 0xFFE0247B, 0xFF7E57C2, 0xFFE53935,
                      0xFFFB8C00, 0xFF3DA3DC, 0xFF26A69A, 0xFFFDD835};
constexpr QRgb warnaLainnya = 0xFF9E9E9E;

}  // namespace

double SkalaDurasi::batasAtas(double maksimum) {
    if (maksimum <= 0)
        return langkah[0];
    for (const double top : langkah)
        if (top >= maksimum)
            return top;
    // Beyond the largest step the top rounds up to a multiple of 180; 200 minutes gives 360.
    return std::ceil(maksimum / blok) * blok;
}

QString SkalaDurasi::label(double menit) {
    if (menit < 60)
        return QString::number(std::round(menit), 'f', 0) + QStringLiteral("m");
    const double jam = menit / 60;
    const double bulat = std::round(jam);
    // Hours within 0.05 of a whole number print without a decimal; 90 minutes is 1.5 hours and
    // prints "1,5j" with a comma as the decimal mark.
    if (std::abs(jam - bulat) < 0.05)
        return QString::number(bulat, 'f', 0) + QStringLiteral("j");
    return QString::number(jam, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral("j");
}

// Written out in Indonesian units: a bare "d" after seconds reads as days ("hari").
QString formatDurasi(qint64 detik) {
    const qint64 jam = detik / 3600;
    // These are the minutes left over after whole hours; 3720 seconds gives "1 j 2 mnt", 120 gives
    // "2 mnt" and 45 gives "45 dtk".
    const qint64 menit = ((detik % 3600) + 3600) % 3600 / 60;
    if (jam >= 1)
        return menit > 0 ? QStringLiteral("%1 j %2 mnt").arg(jam).arg(menit)
                         : QStringLiteral("%1 j").arg(jam);
    if (menit >= 1)
        return QStringLiteral("%1 mnt").arg(menit);
    return QStringLiteral("%1 dtk").arg(detik);
}

QList<KategoriPotongan> potonganKategori(const QList<KategoriStat> &daftar) {
    QList<KategoriPotongan> hasil;
    // Nine or more categories are folded; with nine, the first seven keep their colours and
    // "Lainnya" sums the eighth and ninth.
    const bool lipat = daftar.size() > batasLipat;
    const qsizetype tampil = lipat ? kategoriTetap : daftar.size();
    for (qsizetype i = 0; i < tampil; ++i)
        hasil.append({daftar.at(i).kategori(), daftar.at(i).jumlah(), QColor::fromRgba(palet[i])});
    if (lipat) {
        qint64 sisa = 0;
        for (qsizetype i = kategoriTetap; i < daftar.size(); ++i)
            sisa += daftar.at(i).jumlah();
        hasil.append({QStringLiteral("Lainnya"), sisa, QColor::fromRgba(warnaLainnya)});
    }
    return hasil;
}

}  // namespace halora
