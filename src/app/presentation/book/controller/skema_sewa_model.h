#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>

#include "presentation/shared/row_list_model.h"

#include "api/records/feature_records.h"

namespace halora {

// The rental schemes of a book as the options sheet lists them: roles "skemaId", "judul" ("Sewa "
// and the scheme's name), "subjudul" (its price in tokens) and "kurang" (the member's balance
// does not cover it).
class SkemaSewaModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { SkemaIdRole = Qt::UserRole + 1, JudulRole, SubjudulRole, KurangRole };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_schemes.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSchemes(QList<SkemaSewa> schemes) { replaceRows(m_schemes, std::move(schemes)); }
    // The member's balance in whole tokens; none while it is not known, when every scheme counts
    // as affordable and the service decides.
    void setBalance(std::optional<qint64> balance);
    const QList<SkemaSewa> &schemes() const { return m_schemes; }
    bool affordable(const SkemaSewa &scheme) const {
        return !m_balance || scheme.hargaToken() <= *m_balance;
    }

private:
    QList<SkemaSewa> m_schemes;
    std::optional<qint64> m_balance;
};

}  // namespace halora
