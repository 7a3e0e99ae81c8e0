#include "session/library.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QScopeGuard>
#include <algorithm>
#include <vector>

#include "api/api_client.h"
#include "api/endpoints.h"
#include "api/service_failure.h"
#include "core/guarded_task.h"
#include "core/log_categories.h"
#include "core/messages.h"
#include "session/session.h"
#include "sql/buku_queries.h"
#include "sql/member_queries.h"
#include "sql/sql_constants.h"
#include "sql/sql_helper.h"
#include "storage/loan_seal.h"

namespace halora {

namespace {

QString holdingId(const Wishlist &entry) {
    const std::optional<BukuPerpustakaan> book = entry.bukuPerpustakaan();
    return book ? book->id() : QString();
}

bool visible(const Wishlist &entry) {
    const std::optional<BukuPerpustakaan> book = entry.bukuPerpustakaan();
    return book && book->flag(QStringLiteral("isVisible")).value_or(false);
}

// A fresh handle for a request, cancelling the one it replaces.
CancelToken *replace(QPointer<CancelToken> &slot, QObject *owner) {
    if (slot) {
        slot->cancel();
        slot->deleteLater();
    }
    slot = new CancelToken;
    slot->setParent(owner);
    return slot;
}

// Logging macros cannot be used inside coroutines with GCC 12, so they log through a function.
void warnCopyKept(const char *reason) {
    qCWarning(lcStorage, "The copy of a book no longer held stays for now: %s", reason);
}

const ModelBukuSql *findRow(const QList<ModelBukuSql> &rows, const QString &bookId) {
    const auto it = std::find_if(rows.cbegin(), rows.cend(), [&bookId](const ModelBukuSql &row) {
        return row.idBuku == bookId;
    });
    return it == rows.cend() ? nullptr : &*it;
}

}  // namespace

Library::Library(APIClient &client, Session &session, SQLHelper &sql, LoanSeal &seal,
                 Messages &messages, DirectoryFunction cacheDirectory, RemoveCopy removeCopy,
                 QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_session(session)
    , m_sql(sql)
    , m_seal(seal)
    , m_messages(messages)
    , m_cacheDirectory(std::move(cacheDirectory))
    , m_removeCopy(std::move(removeCopy)) {
    // Every wishlist button waits for the list: it is loaded as soon as the campus is known.
    connect(&m_session, &Session::campusChanged, this, [this] {
        if (m_session.libraryId())
            guarded(this, loadWishlist(), {});
    });
}

void Library::clear() {
    m_collection.reset();
    m_localRows.clear();
    m_localRowsRead = false;
    m_wishlist.reset();
    m_pendingChanges = 0;
    ++m_wishlistGeneration;
    if (m_wishlistRequest)
        m_wishlistRequest->cancel();
    emit collectionChanged();
    emit localRowsChanged();
    emit wishlistChanged();
}

void Library::synchronizeInBackground() {
    guarded(this, loadCollection(),
            [this](const QString &message) { m_messages.showSnackbarGagal(message); });
}

Task<void> Library::whenSettled() {
    QPointer<Library> self(this);
    // Looked at on a short timer rather than awaited on a signal: QCoro's signal awaiter resumes
    // through a queued call, and a signal emitted twice before the loop turns (a load ending
    // right after its synchronisation) would resume a finished coroutine.
    while (self && !settled())
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
}

Task<void> Library::loadCollection() {
    QPointer<Library> self(this);
    ++m_collectionLoads;
    // Counted off however the load ends, a thrown reply included.
    const auto ended = qScopeGuard([self] {
        if (self)
            --self->m_collectionLoads;
    });
    // Rows belong to the member: nothing is written before the member and the campus are known.
    const bool known = co_await m_session.ready();
    if (!self)
        co_return;
    const std::optional<QString> library = m_session.libraryId();
    if (!known || !library) {
        m_collection = QList<Payload>();
        emit collectionChanged();
        co_return;
    }
    // The reply is this member's: it is never mirrored under a member who signed in meanwhile.
    const QString member = m_session.memberId();
    const APIResponse<ModelKoleksi> response =
        co_await endpoints::getCollections(m_client, *library);
    if (!self || m_session.memberId() != member)
        co_return;
    if (!response.data) {
        showServiceFailure(m_messages, response);
        co_return;
    }
    m_collection = response.data->payload();
    emit collectionChanged();
    // Rows go only on a reply that lists the whole collection: one without its list, or one
    // page of several, says nothing of the books it leaves out.
    const QJsonValue next = response.data->nextPage();
    const bool whole =
        response.data->has(QStringLiteral("payload")) && (next.isNull() || next.isUndefined());
    // A synchronisation still running ends first; the member may have changed while it ran.
    // Looked at on a short timer, as in whenSettled().
    const QList<Payload> entries = *m_collection;
    while (self && m_syncing)
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    if (!self || m_session.memberId() != member)
        co_return;
    co_await synchronizeData(entries, whole);
}

Task<void> Library::reloadLocalRows() {
    QPointer<Library> self(this);
    // Without a profile (the service out of reach) the rows are the stored member's.
    const QString member = co_await m_session.storedMemberId();
    if (!self || member.isEmpty())
        co_return;
    QList<ModelBukuSql> rows;
    try {
        rows = co_await trustedRows(member);
    } catch (const std::exception &) {
        co_return;
    }
    if (!self)
        co_return;
    const QString now = m_session.memberId();
    if (!now.isEmpty() && member != now)
        co_return;
    setLocalRows(rows);
}

void Library::setLocalRows(QList<ModelBukuSql> rows) {
    // Progress is the furthest page of each book; a book new on the shelf has none yet.
    QHash<QString, int> before;
    for (const ModelBukuSql &row : m_localRows)
        before.insert(row.idBuku, row.lastPageSeen);
    const bool moved = std::any_of(rows.cbegin(), rows.cend(), [&before](const ModelBukuSql &row) {
        return before.value(row.idBuku, 1) != row.lastPageSeen;
    });
    // The member's first rows are where reading stood, not a change of it.
    const bool first = !m_localRowsRead;
    m_localRowsRead = true;
    m_localRows = std::move(rows);
    emit localRowsChanged();
    if (moved && !first)
        emit readingProgressChanged();
}

Task<QList<ModelBukuSql>> Library::trustedRows(QString member) {
    QPointer<Library> self(this);
    QList<ModelBukuSql> rows = co_await getBukuSQLite(m_sql, member);
    // Closed meanwhile: the caller, gone too or about to find out, shows nothing of them.
    if (!self)
        co_return rows;
    try {
        co_return co_await m_seal.checked(member, rows);
    } catch (const std::exception &) {
        // The keyring is locked: the rows are shown as they are, and no copy opens without the
        // key anyway.
        co_return rows;
    }
}

Task<void> Library::synchronizeData(QList<Payload> entries, bool whole) {
    QPointer<Library> self(this);
    while (m_syncing) {
        co_await qCoro(this, &Library::synchronized);
        if (!self)
            co_return;
    }
    // The owner is fixed for the whole run: a sign-out midway never moves rows to another one.
    const QString member = m_session.memberId();
    if (member.isEmpty())
        co_return;
    m_syncing = true;
    bool failed = false;
    // Covers of books new on this device: fetched once their rows are listed, so that the
    // lists never wait for pictures.
    QList<QPair<QString, QString>> covers;
    try {
        QList<ModelBukuSql> rows = co_await getBukuSQLite(m_sql, member);
        QSet<QString> listed;
        // The books whose end this run wrote from the service's reply.
        QSet<QString> written;
        for (const Payload &entry : entries) {
            if (!self)
                co_return;
            listed.insert(entry.bukuId());
            if (const std::optional<BukuAnggota> book = entry.bukuAnggota())
                listed.insert(book->id());
            const std::optional<BukuAnggota> book = entry.bukuAnggota();
            // An entry without its member's book has nothing to mirror; kept, it would add a
            // row without a book at every synchronisation.
            const QString bookId = entry.bukuId();
            if (!book || bookId.isEmpty())
                continue;
            const std::optional<QDateTime> ends = entry.waktuHabis();
            const QDateTime expired =
                ends ? *ends : QDateTime::currentDateTimeUtc().addSecs(604800);
            const QString tipe = entry.tipe().isNull() ? QString(QLatin1String("")) : entry.tipe();
            const QList<QPair<QString, QVariant>> dates{
                {QStringLiteral("expired"), ModelBukuSql::formatDateTime(expired)},
                {QStringLiteral("tipe"), tipe}};

            // Rows written under the member's book id by earlier versions move onto the book id;
            // when the reader already keeps a row for the book, that one stays.
            const QString legacyId = book->id();
            if (!legacyId.isEmpty() && legacyId != bookId && findRow(rows, legacyId)) {
                if (findRow(rows, bookId)) {
                    co_await deleteBukuSQLite(m_sql, legacyId, member);
                } else {
                    const QList<QPair<QString, QVariant>> moved{
                        {QStringLiteral("id_buku"), bookId}};
                    co_await updateBukuSQLite(m_sql, legacyId, member, moved);
                }
                if (!self)
                    co_return;
                rows = co_await getBukuSQLite(m_sql, member);
            }
            written.insert(bookId);
            if (findRow(rows, bookId)) {
                co_await updateBukuSQLite(m_sql, bookId, member, dates);
                continue;
            }
            const QString folder = m_cacheDirectory();
            const QString cover = QDir(folder).filePath(bookId + QStringLiteral(".png"));
            if (!QFileInfo::exists(cover))
                covers.append({book->assetSampulId(), bookId});
            ModelBukuSql row;
            row.idBuku = bookId;
            row.idUser = member;
            row.lastPageSeen = 1;
            row.totalPages = int(book->jumlahHalaman().value_or(1));
            row.expired = expired;
            row.status = QStringLiteral("Belum Dibaca");
            row.assetSampulPath = cover;
            row.judul = book->judul().isEmpty() ? QStringLiteral("-") : book->judul();
            row.penulis = book->penulis().isEmpty() ? QStringLiteral("-") : book->penulis();
            row.tipe = tipe;
            // The reader may be adding the book's row at the same moment: it is added once.
            if (!co_await insertBukuOnceSQLite(m_sql, row))
                co_await updateBukuSQLite(m_sql, bookId, member, dates);
            if (!self)
                co_return;
            rows.append(row);
        }
        if (whole)
            co_await removeEnded(member, rows, listed);
        if (!self)
            co_return;
        rows = co_await getBukuSQLite(m_sql, member);
        if (!self)
            co_return;
        // Only the ends the service just gave are sealed: a row this reply did not write keeps
        // whatever seal it had, and an edited end never gains one.
        QList<ModelBukuSql> given;
        for (const ModelBukuSql &row : rows)
            if (written.contains(row.idBuku))
                given.append(row);
        try {
            co_await m_seal.record(member, given);
        } catch (const std::exception &) {
            // Without the device key the ends stay unsealed: offline they count as ended until
            // the next synchronisation seals them.
        }
        if (!self)
            co_return;
        rows = co_await trustedRows(member);
        if (self && member == m_session.memberId())
            setLocalRows(rows);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    m_syncing = false;
    emit synchronized();
    if (failed)
        m_messages.showSnackbarGagal(
            QStringLiteral("Koleksi tidak dapat disimpan di perangkat ini"));
    if (!covers.isEmpty())
        guarded(this, downloadCovers(covers), {});
}

Task<void> Library::removeEnded(QString member, QList<ModelBukuSql> rows, QSet<QString> listed) {
    QPointer<Library> self(this);
    for (const ModelBukuSql &row : rows) {
        if (listed.contains(row.idBuku))
            continue;
        co_await deleteBukuSQLite(m_sql, row.idBuku, member);
        if (!self)
            co_return;
        // Its seal goes with it: a row put back by hand never finds one that matches.
        SQLParam seal{SQLTable::masaBacaSegel,
                      {},
                      QStringLiteral("id_user = ? and id_buku = ?"),
                      {member, row.idBuku}};
        co_await m_sql.remove(std::move(seal));
        if (!self)
            co_return;
        // Another member of this device may still hold the book: the copy stays for them.
        if (!m_removeCopy)
            continue;
        const int holders = co_await countBukuHoldersSQLite(m_sql, row.idBuku);
        if (!self)
            co_return;
        // A copy that cannot be removed now is removed with the next synchronisation's pass
        // or when it is next opened; the rows and seals still go on.
        try {
            if (holders == 0)
                co_await m_removeCopy(row.idBuku);
        } catch (const std::exception &e) {
            warnCopyKept(e.what());
        }
        if (!self)
            co_return;
    }
}

Task<void> Library::downloadCovers(QList<QPair<QString, QString>> covers) {
    QPointer<Library> self(this);
    const QString folder = m_cacheDirectory();
    QDir().mkpath(folder);
    // A few at a time: a slow picture holds up only its neighbours.
    constexpr qsizetype together = 3;
    for (qsizetype start = 0; start < covers.size(); start += together) {
        std::vector<Task<APIResponse<NoData>>> running;
        for (qsizetype i = start; i < std::min(covers.size(), start + together); ++i)
            running.push_back(
                endpoints::downloadSampul(m_client, covers[i].first, folder, covers[i].second));
        for (Task<APIResponse<NoData>> &cover : running)
            co_await std::move(cover);
        if (!self)
            co_return;
        // The shelves draw the pictures that arrived.
        emit localRowsChanged();
    }
}

Task<void> Library::loadWishlist() {
    QPointer<Library> self(this);
    // A newer reload deletes this token: it is only read through the guard.
    const QPointer<CancelToken> cancel = replace(m_wishlistRequest, this);
    const bool known = co_await m_session.ready();
    if (!self || !cancel || cancel->isCancelled())
        co_return;
    const std::optional<QString> library = m_session.libraryId();
    if (!known || !library) {
        if (!m_wishlist) {
            m_wishlist = QList<Wishlist>();
            emit wishlistChanged();
        }
        co_return;
    }
    const APIResponse<WishlistAll> reply =
        co_await orFailure(endpoints::getAllWishlist(m_client, library, cancel.data()));
    if (!self || !cancel || cancel->isCancelled())
        co_return;
    // A change still on its way would be undone on screen by a list read before it arrived;
    // the reload that follows the change settles the list instead.
    if (m_pendingChanges > 0)
        co_return;
    if (!reply.data) {
        // The list stays as it was; the screen says why. A failed first load still ends the
        // wait of the buttons and the screen.
        m_wishlistError = reply.error && reply.error->isConnectionError()
                              ? QStringLiteral("Terjadi kesalahan koneksi")
                              : QStringLiteral("Wishlist tidak dapat dimuat");
        if (!m_wishlist)
            m_wishlist = QList<Wishlist>();
        emit wishlistChanged();
        co_return;
    }
    m_wishlistError.clear();
    QList<Wishlist> kept;
    for (const Wishlist &entry : reply.data->listWishlist())
        if (visible(entry))
            kept.append(entry);
    m_wishlist = kept;
    emit wishlistChanged();
}

QStringList Library::wishedIds() const {
    QStringList ids;
    for (const Wishlist &entry : m_wishlist.value_or(QList<Wishlist>()))
        ids.append(holdingId(entry));
    return ids;
}

bool Library::isWished(const QString &bukuPerpustakaanId) const {
    if (!m_wishlist || bukuPerpustakaanId.isEmpty())
        return false;
    return std::any_of(m_wishlist->cbegin(), m_wishlist->cend(), [&](const Wishlist &entry) {
        return holdingId(entry) == bukuPerpustakaanId;
    });
}

void Library::toggleWishlist(const QString &id) {
    if (id.isEmpty())
        return;
    const bool remove = isWished(id);
    if (!m_wishlist)
        m_wishlist = QList<Wishlist>();
    if (remove)
        m_wishlist->removeIf([&id](const Wishlist &entry) { return holdingId(entry) == id; });
    else
        m_wishlist->append(readRecord<Wishlist>(QJsonObject{
            {QStringLiteral("bukuPerpustakaan"), QJsonObject{{QStringLiteral("id"), id}}}}));
    emit wishlistChanged();
    guarded(this, sendWishlist(id, remove), [this](const QString &) {
        // The change may not have reached the service: the list is read again.
        guarded(this, loadWishlist(), {});
    });
}

Task<void> Library::sendWishlist(QString id, bool remove) {
    QPointer<Library> self(this);
    // A newer change of the same book deletes this token: it is only read through the guard.
    const QPointer<CancelToken> cancel =
        replace(remove ? m_removeRequests[id] : m_addRequests[id], this);
    // What the service answers is not examined: the reload brings its state either way.
    ++m_pendingChanges;
    // Counted off however the call ends (a reply that is not JSON throws), but only for the
    // member it was counted for.
    const quint64 generation = m_wishlistGeneration;
    auto answered = qScopeGuard([self, generation] {
        if (self && generation == self->m_wishlistGeneration)
            --self->m_pendingChanges;
    });
    if (remove)
        co_await endpoints::deleteOneWishlist(m_client, id, cancel.data());
    else
        co_await endpoints::createOneWishlist(m_client, id, cancel.data());
    if (!self)
        co_return;
    if (!cancel || cancel->isCancelled())
        co_return;
    // The reload below must see this change as answered.
    answered.dismiss();
    if (generation == m_wishlistGeneration)
        --m_pendingChanges;
    co_await loadWishlist();
}

}  // namespace halora
