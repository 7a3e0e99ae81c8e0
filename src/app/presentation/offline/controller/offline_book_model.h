#pragma once

#include <QDateTime>

#include "presentation/shared/row_list_model.h"
#include "sql/model_buku_sql.h"

namespace halora {

// The books stored on the device, as the offline list shows them. The reading period is judged
// against the time given with the rows, so that the list and the reader agree.
class OfflineBookModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by its controller")
public:
    enum Role {
        IdBukuRole = Qt::UserRole + 1,
        JudulRole,
        PenulisRole,
        StatusRole,
        HalamanRole,
        TipeRole,
        MasaBacaRole,
        BerakhirRole,
        SisaHariIniRole,
        SampulRole,
    };

    using RowListModel::RowListModel;

    void setRows(QList<ModelBukuSql> rows, const QDateTime &now);
    const QList<ModelBukuSql> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<ModelBukuSql> m_rows;
    QDateTime m_now;
};

}  // namespace halora
