#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

namespace halora {

// One line of a "label: value" block (a book's details, the member's academic data).
struct Fact {
    QString label;
    QString value;
    bool operator==(const Fact &) const = default;
};

// A "label: value" block for QML: roles "label" and "value".
class FactModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { LabelRole = Qt::UserRole + 1, ValueRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_facts.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Keeps the rows when nothing changed, so a view does not rebuild its delegates.
    void setFacts(QList<Fact> facts);
    const QList<Fact> &facts() const { return m_facts; }

signals:
    void countChanged();

private:
    QList<Fact> m_facts;
};

}  // namespace halora
