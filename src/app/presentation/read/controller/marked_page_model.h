/*
 * Lists a book's marked page numbers as a flat QML model with a single role. The controller
 * replaces the list whole and reads it back through pages and contains to decide whether the
 * current page is marked.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>

#include "presentation/shared/row_list_model.h"

namespace halora {

// The pages the member marked in a book, as stored: role "halaman".
class MarkedPageModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { HalamanRole = Qt::UserRole + 1 };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_pages.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{HalamanRole, "halaman"}}; }

    // The whole list is swapped through the base model's replaceRows, never edited row by row.
    void setPages(QList<int> pages) { replaceRows(m_pages, std::move(pages)); }
    const QList<int> &pages() const { return m_pages; }
    bool contains(int page) const { return m_pages.contains(page); }

private:
    QList<int> m_pages;
};

}  // namespace halora
