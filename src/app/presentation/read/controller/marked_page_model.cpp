/*
 * Returns a row's marked page for the halaman role, and an empty value otherwise.
 */
#include "presentation/read/controller/marked_page_model.h"

namespace halora {

QVariant MarkedPageModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    return role == HalamanRole ? QVariant(m_pages.at(index.row())) : QVariant();
}

}  // namespace halora
