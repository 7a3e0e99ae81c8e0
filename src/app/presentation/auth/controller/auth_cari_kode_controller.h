#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <QVariantList>

#include "api/records/shared_records.h"
#include "core/controller.h"

namespace halora {

class APIClient;
class Router;

// The public campus list, filtered as the user types; choosing a campus hands its code back.
class AuthCariKodeController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    // The matching campuses: maps with "nama", "namaTampilan", "kode" and "logo".
    Q_PROPERTY(QVariantList hasil READ hasilView NOTIFY changed)
public:
    AuthCariKodeController(APIClient &client, Router &router, QObject *parent = nullptr);

    void onInit() override;

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool loading() const { return m_loading; }
    QString loadError() const { return m_loadError; }
    QList<Perpustakaan> hasil() const;
    QVariantList hasilView() const;

    Q_INVOKABLE void reload();
    QCoro::Task<void> muat();
    // Closes the list with the code of the campus at `index` of `hasil`.
    Q_INVOKABLE void pilih(int index);

signals:
    void queryChanged();
    void changed();

private:
    APIClient &m_client;
    Router &m_router;
    QString m_query;
    bool m_loading = true;
    QString m_loadError;
    QList<Perpustakaan> m_campuses;
};

}  // namespace halora
