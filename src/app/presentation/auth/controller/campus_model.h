#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

#include "api/records/shared_records.h"

namespace halora {

// Campuses as the campus list shows them: roles "nama", "namaTampilan", "kode" and "logo" (the
// public URL of its logo, or empty).
class CampusModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { NamaRole = Qt::UserRole + 1, NamaTampilanRole, KodeRole, LogoRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_campuses.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setCampuses(QList<Perpustakaan> campuses);
    const QList<Perpustakaan> &campuses() const { return m_campuses; }

signals:
    void countChanged();

private:
    QList<Perpustakaan> m_campuses;
};

}  // namespace halora
