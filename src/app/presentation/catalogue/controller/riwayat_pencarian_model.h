#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include "core/task.h"

#include "presentation/shared/row_list_model.h"

namespace halora {

class Session;
class SharedPreferencesManager;

// The member's last searches, newest first, offered by the search tab while its field is empty;
// role "kata". They are kept in the preferences with the id of the member they belong to, so a
// list left behind by someone else is never shown, and signing out removes them.
class RiwayatPencarianModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { KataRole = Qt::UserRole + 1 };
    static constexpr int batas = 5;
    // A longer text is no search worth offering again.
    static constexpr int panjangMaksimal = 100;

    RiwayatPencarianModel(SharedPreferencesManager &preferences, Session &session,
                          QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_kata.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QStringList &kata() const { return m_kata; }

    // The signed-in member's list as last stored.
    Task<void> load();
    // `kata` goes first; the same search typed otherwise (case, spaces) is not kept twice.
    Task<void> add(QString kata);
    Task<void> remove(int row);

private:
    Task<void> save();

    SharedPreferencesManager &m_preferences;
    Session &m_session;
    QString m_owner;
    QStringList m_kata;
};

}  // namespace halora
