/*
 * Shows the shared password rules as a checklist, keeping one cached met flag per rule. check runs
 * every rule against the typed password and sends dataChanged only for rows whose flag flipped. If
 * any row changed, checkedChanged fires once, which refreshes semuaTerpenuhi.
 */
#include "presentation/auth/controller/password_rule_model.h"

#include "presentation/auth/controller/register_rules.h"

namespace halora {

PasswordRuleModel::PasswordRuleModel(QObject *parent)
    : RowListModel(parent), m_met(aturanPassword().size(), false) {}

int PasswordRuleModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_met.size());
}

QVariant PasswordRuleModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    switch (role) {
        case TeksRole:
            return aturanPassword().at(index.row()).teks;
        case TerpenuhiRole:
            return m_met.at(index.row());
        default:
            return {};
    }
}

QHash<int, QByteArray> PasswordRuleModel::roleNames() const {
    return {{TeksRole, "teks"}, {TerpenuhiRole, "terpenuhi"}};
}

void PasswordRuleModel::check(const QString &password) {
    bool changed = false;
    for (qsizetype row = 0; row < m_met.size(); ++row) {
        const bool met = aturanPassword().at(row).terpenuhi(password);
        if (m_met.at(row) == met)
            continue;
        m_met[row] = met;
        changed = true;
        emit dataChanged(index(int(row)), index(int(row)), {TerpenuhiRole});
    }
    if (changed)
        emit checkedChanged();
}

bool PasswordRuleModel::semuaTerpenuhi() const {
    return !m_met.contains(false);
}

}  // namespace halora
