/*
 * Serves the member's held books to QML. `data` maps each role to one field of a LoanRow.
 * `setRows` sorts the incoming rows by time left before passing them to the row replacement shared
 * through RowListModel, so the view only ever sees sorted rows.
 */
#include "presentation/buku_saya/controller/loan_model.h"

#include <algorithm>

namespace halora {

QVariant LoanModel::data(const QModelIndex &index, int role) const {
    // An index outside the rows, or one from another model, reads as an empty value.
    if (!isRow(index))
        return {};
    const LoanRow &row = m_rows.at(index.row());
    switch (role) {
        case BukuIdRole:
            return row.bukuId;
        case JudulRole:
            return row.judul;
        case PenulisRole:
            return row.penulis;
        case SampulRole:
            return row.sampul;
        case LokalRole:
            return row.lokal;
        case JenisRole:
            return row.jenis;
        case SisaWaktuRole:
            // The view gets the prepared text from `sisa`, while the sort below uses the raw
            // `ends`.
            return row.sisa.teks;
        case HampirBerakhirRole:
            return row.sisa.hampirBerakhir;
        case BerakhirRole:
            return row.sisa.berakhir;
        case HalamanRole:
            return row.progress.halaman;
        case KemajuanRole:
            return row.progress.kemajuan;
        default:
            return {};
    }
}

QHash<int, QByteArray> LoanModel::roleNames() const {
    return {{BukuIdRole, "bukuId"},       {JudulRole, "judul"},
            {PenulisRole, "penulis"},     {SampulRole, "sampul"},
            {LokalRole, "lokal"},         {JenisRole, "jenis"},
            {SisaWaktuRole, "sisaWaktu"}, {HampirBerakhirRole, "hampirBerakhir"},
            {BerakhirRole, "berakhir"},   {HalamanRole, "halaman"},
            {KemajuanRole, "kemajuan"}};
}

void LoanModel::setRows(QList<LoanRow> rows) {
    sortByTimeLeft(rows);
    replaceRows(m_rows, std::move(rows));
}

void LoanModel::sortByTimeLeft(QList<LoanRow> &rows) {
    // Running first, then without an end, then ended (the latest to end first); ties by title.
    const auto group = [](const LoanRow &row) {
        // Group 0 is a row not marked ended that has a valid end. Group 1 has no known end. Group
        // 2 is any row marked ended, whatever its end. Among ended rows, one that ended on the 5th
        // sorts before one that ended on the 3rd.
        return row.sisa.berakhir ? 2 : row.ends.isValid() ? 0 : 1;
    };
    // The sort is stable, so rows with equal group, end and title keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(), [&group](const LoanRow &a, const LoanRow &b) {
        const int ga = group(a);
        const int gb = group(b);
        if (ga != gb)
            return ga < gb;
        if (ga == 0 && a.ends != b.ends)
            return a.ends < b.ends;
        if (ga == 2 && a.ends != b.ends)
            return a.ends > b.ends;
        // Titles in the locale's order decide within group 1, and for equal ends in the other
        // groups.
        return a.judul.localeAwareCompare(b.judul) < 0;
    });
}

}  // namespace halora
