#pragma once

#include <QtQml/qqmlregistration.h>
#include "core/task.h"

#include "api/records/shared_records.h"
#include "core/controller.h"
#include "core/load_state.h"
#include "presentation/auth/controller/campus_model.h"

namespace halora {

class APIClient;
class Router;

// The public campus list, filtered as the user types; choosing a campus hands its code back.
class AuthCariKodeController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Loading the list, or why it could not be loaded.
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    // The campuses matching the query.
    Q_PROPERTY(halora::CampusModel *hasil READ hasilModel CONSTANT)
public:
    AuthCariKodeController(APIClient &client, Router &router, QObject *parent = nullptr);

    void onInit() override;

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    LoadState *state() { return &m_state; }
    const QList<Perpustakaan> &hasil() const { return m_hasil.campuses(); }
    CampusModel *hasilModel() { return &m_hasil; }

    Q_INVOKABLE void reload();
    Task<void> muat();
    // Closes the list with the code of the campus at `index` of `hasil`.
    Q_INVOKABLE void pilih(int index);

signals:
    void queryChanged();
    void changed();

private:
    APIClient &m_client;
    Router &m_router;
    QString m_query;
    LoadState m_state;
    QList<Perpustakaan> m_campuses;
    CampusModel m_hasil;
};

}  // namespace halora
