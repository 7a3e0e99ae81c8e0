#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

#include "api/records/feature_records.h"

namespace halora {

// The rental schemes of a book as the options sheet lists them: roles "skemaId", "judul" ("Sewa "
// and the scheme's name) and "subjudul" (its price in tokens).
class SkemaSewaModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { SkemaIdRole = Qt::UserRole + 1, JudulRole, SubjudulRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_schemes.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSchemes(QList<SkemaSewa> schemes);

signals:
    void countChanged();

private:
    QList<SkemaSewa> m_schemes;
};

}  // namespace halora
