#pragma once

#include <QtQml/qqmlregistration.h>
#include "core/task.h"

#include "api/records/feature_records.h"
#include "core/controller.h"
#include "core/load_state.h"
#include "presentation/shared/row_list_model.h"

namespace halora {

class APIClient;
class Messages;

// One question of the help screen, as plain text.
struct Pertanyaan {
    QString pertanyaan;
    QString jawaban;
    bool operator==(const Pertanyaan &) const = default;
};

// The shown questions: roles "pertanyaan" and "jawaban".
class PertanyaanModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { PertanyaanRole = Qt::UserRole + 1, JawabanRole };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<Pertanyaan> rows) { replaceRows(m_rows, std::move(rows)); }

private:
    QList<Pertanyaan> m_rows;
};

// "/faq": the help contacts and the service's frequently asked questions, searched on the
// device, one expanded at a time.
class FAQController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::PertanyaanModel *shown READ shown CONSTANT)
    // Loading the questions, or why they could not be loaded.
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    // The row of the expanded question among the shown ones, -1 for none.
    Q_PROPERTY(int expanded READ expanded NOTIFY changed)
public:
    FAQController(APIClient &client, Messages &messages, QObject *parent = nullptr);

    void onInit() override;
    Q_INVOKABLE void reload();
    Q_INVOKABLE void search(const QString &text);
    // Expands the question at `row`, or collapses it when it is the expanded one.
    Q_INVOKABLE void setCurrentFAQ(int row);
    // Open a chat with support; a device that cannot open it says so.
    Q_INVOKABLE void reportProblem();
    Q_INVOKABLE void tanyaKoleksi();

    PertanyaanModel *shown() { return &m_shown; }
    LoadState *state() { return &m_state; }
    int expanded() const { return m_expanded; }

    // A service text as the screen shows it: markup removed, entities decoded, "-" when empty.
    static QString plainText(const QString &text);

signals:
    void changed();

private:
    Task<void> load();
    void refresh();
    void openChat(const QString &link);

    APIClient &m_client;
    Messages &m_messages;
    QList<Pertanyaan> m_all;
    PertanyaanModel m_shown;
    QString m_search;
    LoadState m_state;
    int m_expanded = -1;
};

}  // namespace halora
