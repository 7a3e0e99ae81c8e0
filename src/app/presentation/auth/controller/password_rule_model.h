#pragma once

#include <QtQml/qqmlregistration.h>

#include "presentation/shared/row_list_model.h"

namespace halora {

// Every rule of a new password as a checklist under the field: roles "teks" (the rule) and
// "terpenuhi" (whether the typed password keeps it). All rules show from the start, so the
// member sees what is asked before typing rather than one complaint at a time.
class PasswordRuleModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
    // Every rule is kept.
    Q_PROPERTY(bool semuaTerpenuhi READ semuaTerpenuhi NOTIFY checkedChanged)
public:
    enum Role { TeksRole = Qt::UserRole + 1, TerpenuhiRole };

    explicit PasswordRuleModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Ticks the rules `password` keeps.
    void check(const QString &password);
    bool semuaTerpenuhi() const;

signals:
    void checkedChanged();

private:
    QList<bool> m_met;
};

}  // namespace halora
