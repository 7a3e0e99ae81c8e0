#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>

#include "presentation/shared/row_list_model.h"

#include "api/records/feature_records.h"

namespace halora {

// The rental schemes of a book as the options sheet lists them: roles "skemaId", "judul" ("Sewa "
// and the scheme's name) and "subjudul" (its price in tokens).
class SkemaSewaModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { SkemaIdRole = Qt::UserRole + 1, JudulRole, SubjudulRole };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_schemes.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSchemes(QList<SkemaSewa> schemes) { replaceRows(m_schemes, std::move(schemes)); }

private:
    QList<SkemaSewa> m_schemes;
};

}  // namespace halora
