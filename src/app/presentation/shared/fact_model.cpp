/*
 * Serves label and value pairs to QML through two roles, replacing them as a whole. An equal list
 * leaves views untouched because Fact compares by value, and invalid indexes or unknown roles
 * yield an empty QVariant.
 */
#include "presentation/shared/fact_model.h"

namespace halora {

QVariant FactModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    const Fact &fact = m_facts.at(index.row());
    switch (role) {
        case LabelRole:
            return fact.label;
        case ValueRole:
            return fact.value;
        default:
            return {};
    }
}

QHash<int, QByteArray> FactModel::roleNames() const {
    return {{LabelRole, "label"}, {ValueRole, "value"}};
}

}  // namespace halora
