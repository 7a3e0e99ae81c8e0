/*
 * Offers the stored-book rows to QML through named roles. The period texts and the ended flag are
 * worked out on each data() call from the saved m_now and are never stored in the rows, so handing
 * over the same rows with a new time only needs a redraw. Empty titles and authors show as "-". A
 * cover URL is given only while its file is still on disk.
 */
#include "presentation/offline/controller/offline_book_model.h"

#include <QFile>
#include <QUrl>

#include "presentation/offline/controller/masa_baca.h"

namespace halora {

// When only the time changed, the rows are kept and a dataChanged over every row recomputes the
// period roles. In any other case, including an unchanged time with changed rows, the new time is
// saved before replaceRows runs.
void OfflineBookModel::setRows(QList<ModelBukuSql> rows, const QDateTime &now) {
    // The period texts follow the clock: a new time alone redraws the rows.
    if (now != m_now && rows == m_rows) {
        m_now = now;
        // This is skipped on an empty list, where index(-1) would not be a valid end of the range.
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1));
        return;
    }
    m_now = now;
    replaceRows(m_rows, std::move(rows));
}

int OfflineBookModel::rowCount(const QModelIndex &parent) const {
    // The list is flat, so a valid parent has no child rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OfflineBookModel::data(const QModelIndex &index, int role) const {
    // An index that isRow rejects, or a role not listed below, yields an empty QVariant.
    if (!isRow(index))
        return {};
    const ModelBukuSql &row = m_rows.at(index.row());
    switch (role) {
        case IdBukuRole:
            return row.idBuku;
        case JudulRole:
            return row.judul.isEmpty() ? QStringLiteral("-") : row.judul;
        case PenulisRole:
            return row.penulis.isEmpty() ? QStringLiteral("-") : row.penulis;
        case StatusRole:
            return row.status;
        case HalamanRole:
            // For example, lastPageSeen 12 and totalPages 200 give "Hal - 12 / 200".
            return QStringLiteral("Hal - %1 / %2").arg(row.lastPageSeen).arg(row.totalPages);
        case TipeRole:
            return row.tipe;
        case MasaBacaRole:
            // The three period roles all use the m_now given with the rows, never the current
            // clock.
            return masa_baca::keterangan(row.expired, m_now);
        case BerakhirRole:
            return masa_baca::berakhir(row.expired, m_now);
        case SisaHariIniRole:
            return masa_baca::sisaHariIni(row.expired, m_now);
        case SampulRole:
            // The cover kept beside the book when it was stored; none until it has arrived.
            if (row.assetSampulPath && QFile::exists(*row.assetSampulPath))
                return QUrl::fromLocalFile(*row.assetSampulPath);
            // An empty QUrl stands for "no cover", both when no path was recorded and when the
            // file at it is gone.
            return QUrl();
        default:
            return {};
    }
}

QHash<int, QByteArray> OfflineBookModel::roleNames() const {
    // These strings are the property names that QML delegates read for each role.
    return {{IdBukuRole, "idBuku"},           {JudulRole, "judul"},
            {PenulisRole, "penulis"},         {StatusRole, "status"},
            {HalamanRole, "halaman"},         {TipeRole, "tipe"},
            {MasaBacaRole, "masaBaca"},       {BerakhirRole, "berakhir"},
            {SisaHariIniRole, "sisaHariIni"}, {SampulRole, "sampul"}};
}

}  // namespace halora
