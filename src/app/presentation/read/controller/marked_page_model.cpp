#include "presentation/read/controller/marked_page_model.h"

namespace halora {

QVariant MarkedPageModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return role == HalamanRole ? QVariant(m_pages.at(index.row())) : QVariant();
}

void MarkedPageModel::setPages(QList<int> pages) {
    if (pages == m_pages)
        return;
    const bool countChanges = pages.size() != m_pages.size();
    beginResetModel();
    m_pages = std::move(pages);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

}  // namespace halora
