#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include "core/task.h"

#include "api/records/feature_records.h"
#include "sql/model_buku_sql.h"

namespace halora {

class APIClient;
class CancelToken;
class LoanSeal;
class Messages;
class SQLHelper;
class Session;

// The member's books for the whole application: the collection of the active campus, mirrored
// into the local table so it can be read offline; the local reading rows; and the wishlist,
// shared by every wishlist button and the wishlist screen. Screens follow its change signals.
class Library : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start-up")
    Q_PROPERTY(bool wishlistLoaded READ wishlistLoaded NOTIFY wishlistChanged)
    // The holdings (catalogue entries) on the wishlist, for the buttons' bindings.
    Q_PROPERTY(QStringList wishedIds READ wishedIds NOTIFY wishlistChanged)
    // Why the last load of the wishlist failed, empty after a load that succeeded.
    Q_PROPERTY(QString wishlistError READ wishlistError NOTIFY wishlistChanged)
public:
    using DirectoryFunction = std::function<QString()>;
    // Removes the stored copy of a book (its id) from the device.
    using RemoveCopy = std::function<Task<void>(QString)>;

    Library(APIClient &client, Session &session, SQLHelper &sql, LoanSeal &seal, Messages &messages,
            DirectoryFunction cacheDirectory, RemoveCopy removeCopy, QObject *parent = nullptr);

    // The collection of the active campus, then its mirror on the device.
    Task<void> loadCollection();
    // The same, started by a screen that does not wait for it; a failure is shown as a banner.
    void synchronizeInBackground();
    // True while no collection load or synchronisation runs.
    bool settled() const { return m_collectionLoads == 0 && !m_syncing; }
    // Waits until every collection load and synchronisation started so far has ended, so that
    // what is read next is not overwritten by one still on its way.
    Task<void> whenSettled();
    // One synchronisation at a time: a later one waits for the running one, so two never both
    // find a book missing and insert it twice. Rows are keyed by the book's id, the key the
    // reader uses; a row an older version keyed by the member's book id is moved onto it.
    // When `whole` is the whole collection, rows of books it no longer lists go, and so do
    // their copies once no member of the device holds them. Every row's end is then sealed.
    Task<void> synchronizeData(QList<Payload> entries, bool whole = true);
    // Reads the member's local rows again (after reading, or a synchronisation elsewhere).
    Task<void> reloadLocalRows();
    // The member's rows with the ends they may be trusted with offline.
    Task<QList<ModelBukuSql>> trustedRows(QString member);

    const std::optional<QList<Payload>> &collection() const { return m_collection; }
    const QList<ModelBukuSql> &localRows() const { return m_localRows; }

    Task<void> loadWishlist();
    bool wishlistLoaded() const { return m_wishlist.has_value(); }
    QList<Wishlist> wishlist() const { return m_wishlist.value_or(QList<Wishlist>()); }
    QString wishlistError() const { return m_wishlistError; }
    QStringList wishedIds() const;
    Q_INVOKABLE bool isWished(const QString &bukuPerpustakaanId) const;
    // Adds or removes the holding, whichever the list calls for. The button shows the change at
    // once; the list is then settled by a reload from the service, which brings the book's
    // record along.
    Q_INVOKABLE void toggleWishlist(const QString &bukuPerpustakaanId);

    // Forgets everything of the member (signing out, another member signing in).
    void clear();

signals:
    void collectionChanged();
    void localRowsChanged();
    // A book's furthest page read changed on this device (the reader saved its progress, or
    // the rows were read again after reading): shelves showing reading follow at once.
    void readingProgressChanged();
    void wishlistChanged();
    void synchronized();

private:
    // Takes the member's rows read anew, telling who follows them what changed.
    void setLocalRows(QList<ModelBukuSql> rows);
    Task<void> sendWishlist(QString id, bool remove);
    // Removes the member's rows of books not `listed`, and copies no one here holds any more.
    Task<void> removeEnded(QString member, QList<ModelBukuSql> rows, QSet<QString> listed);
    // Fetches covers (asset id, book id) into the cache folder, a few at a time.
    Task<void> downloadCovers(QList<QPair<QString, QString>> covers);

    APIClient &m_client;
    Session &m_session;
    SQLHelper &m_sql;
    LoanSeal &m_seal;
    Messages &m_messages;
    DirectoryFunction m_cacheDirectory;
    RemoveCopy m_removeCopy;
    std::optional<QList<Payload>> m_collection;
    QList<ModelBukuSql> m_localRows;
    bool m_localRowsRead = false;
    bool m_syncing = false;
    // Collection loads started and not yet ended, synchronisation included.
    int m_collectionLoads = 0;
    std::optional<QList<Wishlist>> m_wishlist;
    QString m_wishlistError;
    QPointer<CancelToken> m_wishlistRequest;
    QHash<QString, QPointer<CancelToken>> m_addRequests;
    QHash<QString, QPointer<CancelToken>> m_removeRequests;
    // Wishlist changes sent and not yet answered, counted per member: a sign-out starts the
    // count over and answers of the member before are not counted off it.
    int m_pendingChanges = 0;
    quint64 m_wishlistGeneration = 0;
};

}  // namespace halora
