/*
 * Fills the member's shelves. load waits for the session; then it either falls back to the rows
 * kept on the device when offline, or fetches the recently read list while the library loads the
 * collection and the wishlist. showShelves rebuilds every shelf from m_recent and the library's
 * lists, and also runs on each library change signal, so the shelves follow later syncs. heldRows
 * builds the held books from device rows when offline, or from the service's collection merged
 * with device rows otherwise. m_running keeps quiet refreshes from overlapping a running load.
 */
#include "presentation/buku_saya/controller/buku_saya_controller.h"

#include <QFile>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "session/library.h"
#include "session/session.h"

namespace halora {

namespace {

QString orDash(const QString &text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

const ModelBukuSql *findRow(const QList<ModelBukuSql> &rows, const QString &bukuId) {
    // An empty bukuId matches no row, not even a row whose idBuku is also empty.
    for (const ModelBukuSql &row : rows)
        if (!bukuId.isEmpty() && row.idBuku == bukuId)
            return &row;
    return nullptr;
}

// The cover kept on the device, when it is there.
QString localCover(const ModelBukuSql *row) {
    // Empty when there is no row, no cover path, or no file at that path; otherwise a file URL.
    if (!row || !row->assetSampulPath || !QFile::exists(*row->assetSampulPath))
        return {};
    return QUrl::fromLocalFile(*row->assetSampulPath).toString();
}

}  // namespace

BukuSayaController::BukuSayaController(APIClient &client, Session &session, Library &library,
                                       Messages &messages, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_session(session)
    , m_library(library)
    , m_messages(messages) {
    connect(&m_library, &Library::collectionChanged, this, &BukuSayaController::showShelves);
    connect(&m_library, &Library::localRowsChanged, this, &BukuSayaController::showShelves);
    connect(&m_library, &Library::wishlistChanged, this, &BukuSayaController::showShelves);
}

void BukuSayaController::onInit() {
    // The shelves are drawn from what the library already holds before the load starts.
    showShelves();
    start(false);
}

void BukuSayaController::start(bool quiet) {
    // A quiet refresh is skipped while a load runs; a non-quiet start always runs.
    if (m_running && quiet)
        return;
    guarded(this, load(quiet), [this, quiet](const QString &message) {
        m_running = false;
        // A quiet refresh keeps the shelves on screen and only says what went wrong.
        if (quiet) {
            m_state.finish();
            m_messages.showSnackbarGagal(message);
        } else {
            m_state.fail(message);
        }
    });
}

Task<void> BukuSayaController::load(bool quiet) {
    QPointer<BukuSayaController> self(this);
    m_running = true;
    if (!quiet)
        m_state.start();
    const bool known = co_await m_session.ready();
    if (!self)
        co_return;
    const std::optional<QString> library = m_session.libraryId();
    // Offline is set only when the session is unknown and unreachable. A known session without a
    // library id, or an unknown one that is still reachable, just shows what the library already
    // has.
    if (!known || !library) {
        // Out of reach: the books this device keeps stand in for the shelves.
        setOffline(!known && m_session.unreachable());
        if (m_offline) {
            co_await m_library.reloadLocalRows();
            if (!self)
                co_return;
        }
        showShelves();
        m_running = false;
        m_state.finish();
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
    // A failed read of the recent list empties that shelf instead of failing the load.
    m_recent = recentReply.data ? recentReply.data->listData() : QList<BukuPerpustakaan>();
    showShelves();
    m_running = false;
    m_state.finish();
}

void BukuSayaController::setOffline(bool offline) {
    if (m_offline == offline)
        return;
    m_offline = offline;
    emit offlineChanged();
}

QList<LoanRow> BukuSayaController::heldRows() const {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QList<ModelBukuSql> &rows = m_library.localRows();
    QList<LoanRow> held;
    if (m_offline) {
        // Only the books with a copy on the device can be opened now.
        for (const ModelBukuSql &row : rows) {
            // A row needs an id and a book file that exists.
            if (row.idBuku.isEmpty() || !row.assetBukuPath || !QFile::exists(*row.assetBukuPath))
                continue;
            LoanRow loan;
            loan.bukuId = row.idBuku;
            loan.judul = orDash(row.judul);
            loan.penulis = orDash(row.penulis);
            // The picture kept on the device: the service's would only fail.
            loan.lokal = localCover(&row);
            loan.jenis = sisa_waktu::jenis(row.tipe);
            loan.ends = row.expired;
            loan.sisa = sisa_waktu::sisa(row.expired, now, row.tipe);
            loan.progress = ReadingProgress::of(row.lastPageSeen, row.totalPages, row.status);
            held.append(loan);
        }
        return held;
    }
    QSet<QString> seen;
    // A collection not yet known counts as empty.
    for (const Payload &entry : m_library.collection().value_or(QList<Payload>())) {
        const std::optional<BukuAnggota> book = entry.bukuAnggota();
        // An entry without its member's book is not a book on the shelf.
        if (!book)
            continue;
        const QString bukuId = entry.bukuId();
        // One row a book, however often the service lists it.
        const QString key = bukuId.isEmpty() ? book->id() : bukuId;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        const ModelBukuSql *row = findRow(rows, bukuId);
        // The service's kind is preferred, then the device row's kind.
        const QString tipe = !entry.tipe().isEmpty() ? entry.tipe() : row ? row->tipe : QString();
        LoanRow loan;
        loan.bukuId = bukuId;
        loan.judul = orDash(!book->judul().isEmpty() ? book->judul()
                            : row                    ? row->judul
                                                     : QString());
        loan.penulis = orDash(!book->penulis().isEmpty() ? book->penulis()
                              : row                      ? row->penulis
                                                         : QString());
        loan.sampul = book->assetSampulId();
        loan.lokal = localCover(row);
        loan.jenis = sisa_waktu::jenis(tipe);
        // The service's end is preferred, then the device row's, then an invalid time.
        loan.ends = entry.waktuHabis().value_or(row ? row->expired : QDateTime());
        loan.sisa = sisa_waktu::sisa(loan.ends, now, tipe);
        // The page count comes from the service, then the device row, then 1. Without a device
        // row, progress starts at page 1 with no status.
        const int total = int(book->jumlahHalaman().value_or(row ? row->totalPages : 1));
        loan.progress = row ? ReadingProgress::of(row->lastPageSeen, total, row->status)
                            : ReadingProgress::of(1, total, QString());
        held.append(loan);
    }
    return held;
}

void BukuSayaController::showShelves() {
    QList<LoanRow> reading;
    QList<LoanRow> others;
    QSet<QString> held;
    for (const LoanRow &loan : heldRows()) {
        // Books without an id are not recorded, so they hide nothing on the shelves below.
        if (!loan.bukuId.isEmpty())
            held.insert(loan.bukuId);
        // A book whose time is up cannot be gone on with.
        if (loan.progress.sedangDibaca && !loan.sisa.berakhir)
            reading.append(loan);
        else
            others.append(loan);
    }
    m_lanjutkanBaca.setRows(reading);
    m_lemariBuku.setRows(others);

    QList<BookTile> recent;
    for (const BukuPerpustakaan &entry : m_recent) {
        const std::optional<Buku> book = entry.buku();
        // A recent entry is matched by its nested book's id, or by its bukuId when that id is
        // missing.
        const QString bukuId = book && !book->id().isEmpty() ? book->id() : entry.bukuId();
        if (held.contains(bukuId))
            continue;
        // A tile holds the cover, the title and the holding's id.
        recent.append({book ? book->assetSampulId() : QString(),
                       orDash(book ? book->judul() : QString()), entry.id()});
    }
    m_baruDibaca.setTiles(recent);

    QList<BookTile> wished;
    bool anyWished = false;
    for (const Wishlist &entry : m_library.wishlist()) {
        const std::optional<BukuPerpustakaan> holding = entry.bukuPerpustakaan();
        // A wished holding shows only when its isVisible flag is true; a missing flag hides it.
        if (!holding || !holding->flag(QStringLiteral("isVisible")).value_or(false))
            continue;
        // Counted before the held check, so a visible wished book the member holds still counts
        // here.
        anyWished = true;
        const std::optional<Buku> book = holding->buku();
        // A wished book the member now holds is on the shelves above.
        if (book && held.contains(book->id()))
            continue;
        wished.append({book ? book->assetSampulId() : QString(),
                       orDash(book ? book->judul() : QString()), holding->id()});
    }
    m_wishlist.setTiles(wished);

    // A shelf left empty by books shown above says so, rather than that there are none.
    const bool recentHeld = !m_recent.isEmpty() && recent.isEmpty();
    const bool wishedHeld = anyWished && wished.isEmpty();
    // heldChanged is emitted only when either flag actually changes.
    if (recentHeld != m_baruDibacaHeld || wishedHeld != m_wishlistHeld) {
        m_baruDibacaHeld = recentHeld;
        m_wishlistHeld = wishedHeld;
        emit heldChanged();
    }
}

}  // namespace halora
