/*
 * Serves the statistics chart's bars and the ring's categories to QML as list models whose rows
 * are read through the role names declared here. fromDays builds the bars from the service's days,
 * and the controller then hands them to the model.
 */
#include "presentation/statistik/controller/statistik_models.h"

namespace halora {

QVariant DurasiModel::data(const QModelIndex &index, int role) const {
    // An index that isRow rejects yields an empty value.
    if (!isRow(index))
        return {};
    const DurasiBatang &bar = m_bars.at(index.row());
    switch (role) {
        case LabelRole:
            return bar.label;
        case MenitRole:
            return bar.menit;
        case PeakRole:
            return bar.peak;
        case TeksRole:
            return bar.teks;
        default:
            return {};
    }
}

QHash<int, QByteArray> DurasiModel::roleNames() const {
    // QML delegates bind to these names, so each name must stay paired with its role number.
    return {{LabelRole, "label"}, {MenitRole, "menit"}, {PeakRole, "peak"}, {TeksRole, "teks"}};
}

QList<DurasiBatang> DurasiModel::fromDays(const QList<DurasiHarian> &days) {
    QList<DurasiBatang> bars;
    double largest = 0;
    for (const DurasiHarian &day : days)
        largest = std::max(largest, double(day.totalDurasi()) / 60);
    bool peakTaken = false;
    for (const DurasiHarian &day : days) {
        const double menit = double(day.totalDurasi()) / 60;
        const QString tanggal = day.tanggal();
        // Only the first day equal to the largest is marked; when every day is zero, the first day
        // becomes the peak.
        const bool peak = !peakTaken && menit == largest;
        peakTaken = peakTaken || peak;
        // The label is the text after the last hyphen of the date, so a date ending in "-07" is
        // labelled "07".
        bars.append(
            {tanggal.section(QLatin1Char('-'), -1), menit, peak, formatDurasi(day.totalDurasi())});
    }
    return bars;
}

QVariant KategoriStatModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    const KategoriPotongan &row = m_rows.at(index.row());
    switch (role) {
        case NamaRole:
            return row.nama;
        case JumlahRole:
            return row.jumlah;
        case WarnaRole:
            return row.warna;
        default:
            return {};
    }
}

QHash<int, QByteArray> KategoriStatModel::roleNames() const {
    return {{NamaRole, "nama"}, {JumlahRole, "jumlah"}, {WarnaRole, "warna"}};
}

}  // namespace halora
