#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>

#include "presentation/shared/row_list_model.h"

#include "api/records/shared_records.h"

namespace halora {

// Campuses as the campus list shows them: roles "nama", "namaTampilan", "kode" and "logo" (the
// public URL of its logo, or empty).
class CampusModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { NamaRole = Qt::UserRole + 1, NamaTampilanRole, KodeRole, LogoRole };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_campuses.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setCampuses(QList<Perpustakaan> campuses) { replaceRows(m_campuses, std::move(campuses)); }
    const QList<Perpustakaan> &campuses() const { return m_campuses; }

private:
    QList<Perpustakaan> m_campuses;
};

}  // namespace halora
