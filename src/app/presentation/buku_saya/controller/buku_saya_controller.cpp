#include "presentation/buku_saya/controller/buku_saya_controller.h"

#include <QFile>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "core/routes.h"
#include "presentation/offline/controller/masa_baca.h"
#include "session/library.h"
#include "session/session.h"

namespace halora {

namespace {

QVariantMap readArguments(const QString &bookId) {
    return {{QStringLiteral("bookId"), bookId}};
}

QVariantMap bookArguments(const BukuPerpustakaan &entry) {
    return {{QStringLiteral("holdingId"), entry.id()}};
}

}  // namespace

BukuSayaController::BukuSayaController(APIClient &client, Session &session, Library &library,
                                       Messages &messages, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_session(session)
    , m_library(library)
    , m_messages(messages) {
    connect(&m_library, &Library::collectionChanged, this, &BukuSayaController::showCollection);
    connect(&m_library, &Library::localRowsChanged, this, &BukuSayaController::showLocalRows);
    connect(&m_library, &Library::wishlistChanged, this, &BukuSayaController::showWishlist);
}

void BukuSayaController::onInit() {
    showCollection();
    showLocalRows();
    showWishlist();
    start(false);
}

void BukuSayaController::setLoading(bool loading) {
    if (loading)
        m_state.start();
    else
        m_state.finish();
}

void BukuSayaController::start(bool quiet) {
    if (m_running && quiet)
        return;
    guarded(this, load(quiet), [this](const QString &message) {
        m_running = false;
        setLoading(false);
        m_messages.showSnackbarGagal(message);
    });
}

Task<void> BukuSayaController::load(bool quiet) {
    QPointer<BukuSayaController> self(this);
    m_running = true;
    if (!quiet)
        setLoading(true);
    const bool known = co_await m_session.ready();
    if (!self)
        co_return;
    const std::optional<QString> library = m_session.libraryId();
    if (!known || !library) {
        // Out of reach: the books this device keeps stand in for the shelves.
        setOffline(!known && m_session.unreachable());
        if (m_offline) {
            co_await m_library.reloadLocalRows();
            if (!self)
                co_return;
            showCollection();
        }
        m_running = false;
        setLoading(false);
        co_return;
    }
    setOffline(false);
    // The three lists arrive together; the library's signals fill their shelves.
    Task<APIResponse<ListBukuPerpustakaan>> recent = endpoints::getBaruDibaca(m_client, *library);
    Task<void> collection = m_library.loadCollection();
    Task<void> wished = m_library.loadWishlist();
    const APIResponse<ListBukuPerpustakaan> recentReply = co_await std::move(recent);
    co_await std::move(collection);
    co_await std::move(wished);
    if (!self)
        co_return;

    QList<BookTile> tiles;
    for (const BukuPerpustakaan &entry :
         recentReply.data ? recentReply.data->listData() : QList<BukuPerpustakaan>()) {
        const std::optional<Buku> book = entry.buku();
        const QString sampul = book ? book->assetSampulId() : QString();
        if (book && !book->id().isEmpty() && !sampul.isEmpty() && !m_covers.contains(book->id()))
            m_covers.insert(book->id(), sampul);
        tiles.append({sampul, QString(), Routes::book, bookArguments(entry)});
    }
    m_baruDibaca.setTiles(tiles);
    showLocalRows();
    m_running = false;
    setLoading(false);
}

void BukuSayaController::setOffline(bool offline) {
    if (m_offline == offline)
        return;
    m_offline = offline;
    emit offlineChanged();
}

void BukuSayaController::showCollection() {
    QList<BookTile> tiles;
    if (m_offline) {
        // Only the books with a copy on the device can be opened now.
        for (const ModelBukuSql &row : m_library.localRows()) {
            if (row.idBuku.isEmpty() || !row.assetBukuPath || !QFile::exists(*row.assetBukuPath))
                continue;
            const QString lokal = row.assetSampulPath && QFile::exists(*row.assetSampulPath)
                                      ? QUrl::fromLocalFile(*row.assetSampulPath).toString()
                                      : QString();
            // The picture kept on the device: the service's would only fail.
            tiles.append({QString(), lokal, Routes::read, readArguments(row.idBuku)});
        }
        m_lemariBuku.setTiles(tiles);
        showLocalRows();
        return;
    }
    const QList<Payload> entries = m_library.collection().value_or(QList<Payload>());
    for (const Payload &entry : entries) {
        const std::optional<BukuAnggota> book = entry.bukuAnggota();
        // An entry without its member's book is not a book on the shelf.
        if (!book)
            continue;
        const QString sampul = book->assetSampulId();
        if (!sampul.isEmpty() && !entry.bukuId().isEmpty())
            m_covers.insert(entry.bukuId(), sampul);
        tiles.append({sampul, QString(), entry.bukuId().isEmpty() ? QString() : Routes::read,
                      readArguments(entry.bukuId())});
    }
    m_lemariBuku.setTiles(tiles);
    showLocalRows();
}

void BukuSayaController::showLocalRows() {
    // Only books the member may still read: a loan past its end, or (online) one the service no
    // longer lists, is not offered to go on with.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::optional<QList<Payload>> &collection = m_library.collection();
    QSet<QString> held;
    if (collection)
        for (const Payload &entry : *collection)
            held.insert(entry.bukuId());
    QList<BookTile> tiles;
    for (const ModelBukuSql &row : m_library.localRows()) {
        if (row.lastPageSeen <= 1 || row.lastPageSeen >= row.totalPages)
            continue;
        if (masa_baca::berakhir(row.expired, now) ||
            (!m_offline && collection && !held.contains(row.idBuku)))
            continue;
        const QString lokal = row.assetSampulPath && QFile::exists(*row.assetSampulPath)
                                  ? QUrl::fromLocalFile(*row.assetSampulPath).toString()
                                  : QString();
        tiles.append({m_covers.value(row.idBuku), lokal,
                      row.idBuku.isEmpty() ? QString() : Routes::read, readArguments(row.idBuku)});
    }
    m_lanjutkanBaca.setTiles(tiles);
}

void BukuSayaController::showWishlist() {
    QList<BookTile> tiles;
    for (const Wishlist &entry : m_library.wishlist()) {
        const std::optional<BukuPerpustakaan> holding = entry.bukuPerpustakaan();
        if (!holding || !holding->flag(QStringLiteral("isVisible")).value_or(false))
            continue;
        const std::optional<Buku> book = holding->buku();
        // The wished holding becomes the entry the book screen takes.
        const BukuPerpustakaan asEntry =
            readRecord<BukuPerpustakaan>(holding->toJson(), variant::bukuPerpustakaanListItem());
        tiles.append({book ? book->assetSampulId() : QString(), QString(), Routes::book,
                      bookArguments(asEntry)});
    }
    m_wishlist.setTiles(tiles);
}

}  // namespace halora
