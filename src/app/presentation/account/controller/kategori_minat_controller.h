#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include "core/task.h"

#include "core/controller.h"
#include "core/load_state.h"
#include "presentation/shared/row_list_model.h"
#include "shared/ui_states.h"

namespace halora {

class APIClient;
class Messages;
class Router;
class Session;

struct MinatRow {
    QString id;
    QString nama;
    bool operator==(const MinatRow &) const = default;
};

// The campus categories a member may mark as interests: roles "kategoriId", "nama" and
// "selected".
class MinatModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { IdRole = Qt::UserRole + 1, NamaRole, SelectedRole };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<MinatRow> rows) { replaceRows(m_rows, std::move(rows)); }
    void setSelection(const QStringList &selection);

private:
    QList<MinatRow> m_rows;
    QStringList m_selection;
};

// "/kategori-minat": the interest categories, chosen and saved to the profile.
class KategoriMinatController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::MinatModel *kategori READ kategori CONSTANT)
    // Loading the campus's categories, or why they could not be loaded.
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    Q_PROPERTY(halora::ButtonState::Value saveState READ saveState NOTIFY changed)
public:
    KategoriMinatController(APIClient &client, Messages &messages, Router &router, Session &session,
                            QObject *parent = nullptr);

    void onInit() override;
    Q_INVOKABLE void reload();

    MinatModel *kategori() { return &m_model; }
    LoadState *state() { return &m_state; }
    ButtonState::Value saveState() const { return m_saveState; }
    QStringList selection() const { return m_selection; }

    Q_INVOKABLE void toggle(const QString &id);
    // Whether the selection differs from what the profile holds.
    bool adaPerubahan() const;
    Q_INVOKABLE void simpan();
    Task<void> save();

signals:
    void changed();

private:
    Task<void> load();

    APIClient &m_client;
    Messages &m_messages;
    Router &m_router;
    Session &m_session;
    MinatModel m_model;
    QStringList m_saved;
    // In the order the ids were chosen.
    QStringList m_selection;
    LoadState m_state;
    ButtonState::Value m_saveState = ButtonState::Disable;
};

}  // namespace halora
