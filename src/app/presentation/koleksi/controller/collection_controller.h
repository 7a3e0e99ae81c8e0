#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "api/records/feature_records.h"
#include "core/controller.h"
#include "sql/model_buku_sql.h"

namespace halora {

class APIClient;
class Messages;
class SQLHelper;
class ServiceRegistry;

// Mirrors the member's collection of the active library into the local table, so the books can
// be listed and read offline; new books get their cover saved in the cache folder.
class CollectionController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the registry")
public:
    using DirectoryFunction = std::function<QString()>;

    CollectionController(APIClient &client, Messages &messages, ServiceRegistry &registry,
                         SQLHelper &sql, DirectoryFunction cacheDirectory,
                         QObject *parent = nullptr);

    void onInit() override;
    QCoro::Task<void> loadCollections();
    // One synchronisation at a time: a later one waits for the running one, so two never both
    // find a book missing and insert it twice.
    QCoro::Task<void> synchronizeData(QList<Payload> entries);

    const std::optional<QList<Payload>> &collection() const { return m_collection; }
    const QList<ModelBukuSql> &localRows() const { return m_localRows; }

signals:
    void synchronized();

private:
    QString memberId() const;

    APIClient &m_client;
    Messages &m_messages;
    ServiceRegistry &m_registry;
    SQLHelper &m_sql;
    DirectoryFunction m_cacheDirectory;
    std::optional<QList<Payload>> m_collection;
    QList<ModelBukuSql> m_localRows;
    bool m_syncing = false;
};

}  // namespace halora
