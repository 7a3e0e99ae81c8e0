/*
 * Serves each rental scheme's values to the options sheet by role, and re-signals only the
 * "kurang" role when the balance changes.
 */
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
            // For example, a hargaToken of 5 gives "(5 Token)".
            return QStringLiteral("(%1 Token)").arg(scheme.hargaToken());
        case KurangRole:
            return !affordable(scheme);
        default:
            return {};
    }
}

QHash<int, QByteArray> SkemaSewaModel::roleNames() const {
    return {{SkemaIdRole, "skemaId"},
            {JudulRole, "judul"},
            {SubjudulRole, "subjudul"},
            {KurangRole, "kurang"}};
}

void SkemaSewaModel::setBalance(std::optional<qint64> balance) {
    // An unchanged balance emits nothing, and an empty list has no range to signal.
    if (m_balance == balance)
        return;
    m_balance = balance;
    // Only KurangRole is named, since the balance changes no other role.
    if (!m_schemes.isEmpty())
        emit dataChanged(index(0), index(int(m_schemes.size()) - 1), {KurangRole});
}

}  // namespace halora
