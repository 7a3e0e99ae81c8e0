#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QList>

#include "presentation/shared/reading_progress.h"
#include "presentation/shared/row_list_model.h"
#include "presentation/shared/sisa_waktu.h"

namespace halora {

// One book the member holds, as its row on the my-books tab shows it.
struct LoanRow {
    QString bukuId;  // what the reader opens; empty opens nothing
    QString judul;
    QString penulis;
    QString sampul;  // the cover's asset id
    QString lokal;   // the cover kept on the device (file URL), or empty
    QString jenis;   // "Pinjam", "Sewa" or empty
    QDateTime ends;  // the end of the loan or rental; invalid when unknown
    sisa_waktu::Keterangan sisa;
    ReadingProgress progress;

    bool operator==(const LoanRow &) const = default;
};

// The member's books for QML, the one ending first on top: roles "bukuId", "judul", "penulis",
// "sampul", "lokal", "jenis", "sisaWaktu", "hampirBerakhir", "berakhir", "halaman" and
// "kemajuan". Books without a known end follow, and ended ones come last.
class LoanModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role {
        BukuIdRole = Qt::UserRole + 1,
        JudulRole,
        PenulisRole,
        SampulRole,
        LokalRole,
        JenisRole,
        SisaWaktuRole,
        HampirBerakhirRole,
        BerakhirRole,
        HalamanRole,
        KemajuanRole
    };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces the rows, ordered by the time they have left.
    void setRows(QList<LoanRow> rows);
    const QList<LoanRow> &rows() const { return m_rows; }

    static void sortByTimeLeft(QList<LoanRow> &rows);

private:
    QList<LoanRow> m_rows;
};

}  // namespace halora
