#include "presentation/shared/fact_model.h"

namespace halora {

QVariant FactModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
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

void FactModel::setFacts(QList<Fact> facts) {
    if (facts == m_facts)
        return;
    const bool countChanges = facts.size() != m_facts.size();
    beginResetModel();
    m_facts = std::move(facts);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

}  // namespace halora
