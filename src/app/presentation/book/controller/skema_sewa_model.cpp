#include "presentation/book/controller/skema_sewa_model.h"

namespace halora {

QVariant SkemaSewaModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    const SkemaSewa &scheme = m_schemes.at(index.row());
    switch (role) {
        case SkemaIdRole:
            return scheme.id();
        case JudulRole:
            return QStringLiteral("Sewa ") + scheme.nama();
        case SubjudulRole:
            return QStringLiteral("(%1 Token)").arg(scheme.hargaToken());
        default:
            return {};
    }
}

QHash<int, QByteArray> SkemaSewaModel::roleNames() const {
    return {{SkemaIdRole, "skemaId"}, {JudulRole, "judul"}, {SubjudulRole, "subjudul"}};
}

}  // namespace halora
