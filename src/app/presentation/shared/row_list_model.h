#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>
#include <concepts>

namespace halora {

// The common part of the screens' list models: a count QML binds to, and the list replaced as a
// whole. Each model keeps its rows in a QList and names its roles.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }

signals:
    void countChanged();

protected:
    // Replaces `rows` with `fresh` in one reset. Rows that can be compared and did not change
    // leave the model alone, so a view keeps its delegates (and their focus).
    template <class Row>
    void replaceRows(QList<Row> &rows, QList<Row> fresh) {
        if constexpr (std::equality_comparable<Row>)
            if (rows == fresh)
                return;
        const bool countChanges = fresh.size() != rows.size();
        beginResetModel();
        rows = std::move(fresh);
        endResetModel();
        if (countChanges)
            emit countChanged();
    }

    bool isRow(const QModelIndex &index) const {
        return checkIndex(index,
                          CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid);
    }
};

}  // namespace halora
