#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <QHash>
#include <QVariantList>

#include "core/controller.h"

namespace halora {

class APIClient;
class SQLHelper;
class ServiceRegistry;

// The my-books tab: the member's header and four shelves — recently read, continue reading
// (from the local table), the bookshelf (the collection) and the wishlist.
class BukuSayaController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the registry")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString nama READ nama NOTIFY changed)
    Q_PROPERTY(QString fotoUrl READ fotoUrl NOTIFY changed)
    // Tiles: maps with "sampul" (asset id), "lokal" (file URL or empty), "route" and "arguments".
    Q_PROPERTY(QVariantList baruDibaca READ baruDibaca NOTIFY changed)
    Q_PROPERTY(QVariantList lanjutkanBaca READ lanjutkanBaca NOTIFY changed)
    Q_PROPERTY(QVariantList lemariBuku READ lemariBuku NOTIFY changed)
    Q_PROPERTY(QVariantList wishlist READ wishlist NOTIFY changed)
public:
    BukuSayaController(APIClient &client, ServiceRegistry &registry, SQLHelper &sql,
                       QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;
    Q_INVOKABLE void muatUlang() { start(false); }
    QCoro::Task<void> load(bool diam = false);

    bool loading() const { return m_loading; }
    QString nama() const { return m_nama; }
    QString fotoUrl() const { return m_fotoUrl; }
    QVariantList baruDibaca() const { return m_baruDibaca; }
    QVariantList lanjutkanBaca() const { return m_lanjutkanBaca; }
    QVariantList lemariBuku() const { return m_lemariBuku; }
    QVariantList wishlist() const { return m_wishlist; }

signals:
    void changed();

private:
    // Runs a load whose failure, whatever it is, ends the loading with a message.
    void start(bool diam);

    APIClient &m_client;
    ServiceRegistry &m_registry;
    SQLHelper &m_sql;
    QMetaObject::Connection m_tabListener;
    bool m_loading = true;
    bool m_running = false;
    QString m_nama;
    QString m_fotoUrl;
    QVariantList m_baruDibaca;
    QVariantList m_lanjutkanBaca;
    QVariantList m_lemariBuku;
    QVariantList m_wishlist;
};

}  // namespace halora
