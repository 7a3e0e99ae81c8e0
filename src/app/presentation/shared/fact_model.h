#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>

#include "presentation/shared/row_list_model.h"

namespace halora {

// One line of a "label: value" block (a book's details, the member's academic data).
struct Fact {
    QString label;
    QString value;
    bool operator==(const Fact &) const = default;
};

// A "label: value" block for QML: roles "label" and "value".
class FactModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { LabelRole = Qt::UserRole + 1, ValueRole };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_facts.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setFacts(QList<Fact> facts) { replaceRows(m_facts, std::move(facts)); }
    const QList<Fact> &facts() const { return m_facts; }

private:
    QList<Fact> m_facts;
};

}  // namespace halora
