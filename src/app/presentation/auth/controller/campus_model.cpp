#include "presentation/auth/controller/campus_model.h"

#include "presentation/auth/controller/perguruan_tinggi.h"

namespace halora {

QVariant CampusModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariantMap view = campusView(m_campuses.at(index.row()));
    switch (role) {
        case NamaRole:
            return view.value(QStringLiteral("nama"));
        case NamaTampilanRole:
            return view.value(QStringLiteral("namaTampilan"));
        case KodeRole:
            return view.value(QStringLiteral("kode"));
        case LogoRole:
            return view.value(QStringLiteral("logo"));
        default:
            return {};
    }
}

QHash<int, QByteArray> CampusModel::roleNames() const {
    return {{NamaRole, "nama"},
            {NamaTampilanRole, "namaTampilan"},
            {KodeRole, "kode"},
            {LogoRole, "logo"}};
}

void CampusModel::setCampuses(QList<Perpustakaan> campuses) {
    const bool countChanges = campuses.size() != m_campuses.size();
    beginResetModel();
    m_campuses = std::move(campuses);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

}  // namespace halora
