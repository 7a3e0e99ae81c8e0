#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <memory>
#include <optional>

#include "api/records/feature_records.h"
#include "core/controller.h"

namespace halora {

class APIClient;
class CancelToken;
class ServiceRegistry;

// The member's wishlist for the active campus, shared by every wishlist button and the
// wishlist screen. Changes show at once and are then settled by a reload from the service.
class WishlistController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the registry")
    // False until the first successful load; buttons stay hidden until then.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // Book cards of the shown entries (see bookCardData); null while never loaded.
    Q_PROPERTY(QVariant shown READ shown NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool sortDescending READ sortDescending NOTIFY changed)
    // Bumped on every change, so that bindings asking isWished are re-evaluated.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    using List = QList<Wishlist>;

    WishlistController(APIClient &client, ServiceRegistry &registry, QObject *parent = nullptr);

    // The load starts from the event loop: a screen that looks the controller up while it
    // builds itself must not see the lists change under it.
    void onInit() override {
        QMetaObject::invokeMethod(
            this, [this] { muat(); }, Qt::QueuedConnection);
    }
    Q_INVOKABLE void muatUlang() { muat(); }
    QCoro::Task<void> muat();
    Q_INVOKABLE void onSearch(const QString &text);
    Q_INVOKABLE void sort();
    // Whether the full list holds an entry for the holding with this id.
    Q_INVOKABLE bool isWished(const QString &bukuPerpustakaanId) const;
    // Adds or removes the holding (its JSON form), whichever the full list calls for.
    Q_INVOKABLE void hitWishlistEndPoint(const QVariantMap &bukuPerpustakaan);

    bool loaded() const { return m_full != nullptr; }
    QVariant shown() const;
    bool empty() const { return !m_full || m_full->isEmpty(); }
    bool sortDescending() const { return m_sortDescending; }
    int revision() const { return m_revision; }
    // The shown entries, in their present order.
    List shownEntries() const { return m_shown ? *m_shown : List(); }
    List fullEntries() const { return m_full ? *m_full : List(); }

    // Orders by title in plain character order (capitals first), A to Z or Z to A.
    static void sortByTitle(List &entries, bool descending);
    // The entries whose title contains the text, ignoring case.
    static List filterByTitle(const List &entries, const QString &text);

signals:
    void changed();

private:
    void notify();
    void search();
    QCoro::Task<void> kirim(QString id, bool hapus);

    APIClient &m_client;
    ServiceRegistry &m_registry;
    // The shown list is the very same list as the full one after a load, and a filtered copy
    // after a search: a change made while no search is active shows in both.
    std::shared_ptr<List> m_full;
    std::shared_ptr<List> m_shown;
    bool m_sortDescending = false;
    int m_revision = 0;
    QPointer<CancelToken> m_listRequest;
    QHash<QString, QPointer<CancelToken>> m_addRequests;
    QHash<QString, QPointer<CancelToken>> m_removeRequests;
    QTimer m_searchDebounce;
    QString m_searchText;
};

}  // namespace halora
