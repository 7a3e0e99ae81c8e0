/*
 * Serves each campus row to views by building the campus view map for that row and returning the
 * entry that matches the asked role. roleNames gives the roles the same names as the map's keys.
 */
#include "presentation/auth/controller/campus_model.h"

#include "presentation/auth/controller/perguruan_tinggi.h"

namespace halora {

QVariant CampusModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    // The whole map is built on every call, even when only one role is asked for.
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

}  // namespace halora
