/*
 * Builds the member header and the four tile shelves of the my-books tab. load waits until the
 * registry's ProfileController has a profile and its IndexController has an idPerpustakaanAktif.
 * It then asks the service for the recently read list, the collection and the wishlist, and reads
 * the member's local rows, which get their cover asset ids from the collection's books. start runs
 * load with a failure handler, and onInit starts the first load and reloads quietly when the
 * member returns to the tab.
 */
#include "presentation/koleksi/controller/buku_saya_controller.h"

#include <QCoroTimer>
#include <QFile>
#include <QPointer>
#include <QUrl>

#include "api/endpoints.h"
#include "core/messages.h"
#include "core/service_registry.h"
#include "presentation/index/controller/index_controller.h"
#include "presentation/profile/controller/profile_controller.h"
#include "presentation/shared/guarded_task.h"
#include "routes/app_routes.h"
#include "shared/ui_utils.h"
#include "sql/buku_queries.h"

namespace halora {

namespace {

// Every tile has the same four keys. An empty route gives the tile nowhere to go, and "lokal" is
// set only for continue-reading rows whose cover file exists.
QVariantMap tile(const QString &sampul, const QString &lokal, const QString &route,
                 const QVariant &arguments) {
    return {{QStringLiteral("sampul"), sampul},
            {QStringLiteral("lokal"), lokal},
            {QStringLiteral("route"), route},
            {QStringLiteral("arguments"), arguments}};
}

QVariantMap readArguments(const QString &asset) {
    return {{QStringLiteral("asset"), asset}, {QStringLiteral("type"), QStringLiteral("read")}};
}

}  // namespace

BukuSayaController::BukuSayaController(APIClient &client, ServiceRegistry &registry, SQLHelper &sql,
                                       QObject *parent)
    : Controller(parent), m_client(client), m_registry(registry), m_sql(sql) {}

void BukuSayaController::onInit() {
    start(false);
    // Coming back to the tab reloads quietly.
    if (auto *home = m_registry.existing<IndexController>()) {
        TabController *tabs = home->tabController();
        // Tab index 2 is taken as this tab. m_running keeps a tab switch from starting a second
        // load while one is still running, and the quiet load does not raise m_loading.
        m_tabListener = connect(tabs, &TabController::indexChanged, this, [this, tabs] {
            if (tabs->index() == 2 && !m_running)
                start(true);
        });
    }
}

void BukuSayaController::start(bool diam) {
    // The handler clears m_running as well as m_loading; left set, it would block every later
    // tab-return reload.
    guarded(this, load(diam), [this](const QString &message) {
        m_loading = false;
        m_running = false;
        emit changed();
        if (Messages *messages = Messages::instance())
            messages->showSnackbarGagal(message);
    });
}

void BukuSayaController::onClose() {
    disconnect(m_tabListener);
}

QCoro::Task<void> BukuSayaController::load(bool diam) {
    // The controller can be destroyed while the coroutine is suspended. self then turns null, and
    // each check after a co_await stops before any member is touched.
    QPointer<BukuSayaController> self(this);
    m_running = true;
    if (!diam) {
        m_loading = true;
        emit changed();
    }
    // The profile and the campus may still be on their way: wait for each up to 10 seconds.
    for (int waited = 0; waited < 100; ++waited) {
        auto *profile = m_registry.existing<ProfileController>();
        auto *home = m_registry.existing<IndexController>();
        if (profile && profile->profile() && home && home->idPerpustakaanAktif())
            break;
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
        if (!self)
            co_return;
    }
    auto *profile = m_registry.existing<ProfileController>();
    auto *home = m_registry.existing<IndexController>();
    const QString member = profile && profile->profile() ? profile->profile()->id() : QString();
    const QString library = home ? home->idPerpustakaanAktif().value_or(QString()) : QString();
    m_nama = profile && profile->profile() ? profile->profile()->nama() : QString();
    m_fotoUrl = profile ? profile->fotoUrl() : QString();
    // Without both ids there is nothing to ask for. The header is still set from the profile, and
    // the shelves keep their previous tiles.
    if (library.isEmpty() || member.isEmpty()) {
        m_loading = false;
        m_running = false;
        emit changed();
        co_return;
    }

    // All three requests are created before the first co_await, so they are in flight together;
    // their replies are then taken in a fixed order.
    QCoro::Task<APIResponse<ListBukuPerpustakaan>> recent =
        endpoints::getBaruDibaca(m_client, library);
    QCoro::Task<APIResponse<ModelKoleksi>> shelf = endpoints::getCollections(m_client, library);
    const std::optional<QString> wishLibrary = library;
    QCoro::Task<APIResponse<WishlistAll>> wished = endpoints::getAllWishlist(m_client, wishLibrary);
    const APIResponse<ListBukuPerpustakaan> recentReply = co_await std::move(recent);
    const APIResponse<ModelKoleksi> shelfReply = co_await std::move(shelf);
    const APIResponse<WishlistAll> wishedReply = co_await std::move(wished);
    QList<ModelBukuSql> rows;
    // A failing local read is swallowed: rows stays empty, so the continue-reading shelf comes out
    // empty while the other three still fill.
    try {
        rows = co_await getBukuSQLite(m_sql, member);
    } catch (...) {
    }
    if (!self)
        co_return;

    // Covers by book: the bookshelf first, then the recently read.
    QHash<QString, QString> covers;
    m_lemariBuku.clear();
    for (const Payload &entry : shelfReply.data ? shelfReply.data->payload() : QList<Payload>()) {
        const std::optional<BukuAnggota> book = entry.bukuAnggota();
        // An entry without its member's book is not a book on the shelf.
        if (!book)
            continue;
        const QString sampul = book->assetSampulId();
        if (!sampul.isEmpty()) {
            // The cover is stored under both the member book's id and the entry's bukuId, so a
            // local row keyed by either one finds it.
            if (!book->id().isEmpty())
                covers.insert(book->id(), sampul);
            if (!entry.bukuId().isEmpty())
                covers.insert(entry.bukuId(), sampul);
        }
        m_lemariBuku.append(tile(sampul, QString(),
                                 entry.bukuId().isEmpty() ? QString() : Routes::read,
                                 readArguments(entry.bukuId())));
    }
    m_baruDibaca.clear();
    for (const BukuPerpustakaan &entry :
         recentReply.data ? recentReply.data->listData() : QList<BukuPerpustakaan>()) {
        const std::optional<Buku> book = entry.buku();
        const QString sampul = book ? book->assetSampulId() : QString();
        // Added only when the bookshelf gave none, so the bookshelf's cover wins for a book on
        // both.
        if (book && !book->id().isEmpty() && !sampul.isEmpty() && !covers.contains(book->id()))
            covers.insert(book->id(), sampul);
        m_baruDibaca.append(tile(sampul, QString(), Routes::book, entry.toVariantMap()));
    }
    m_wishlist.clear();
    for (const Wishlist &entry :
         wishedReply.data ? wishedReply.data->listWishlist() : QList<Wishlist>()) {
        const std::optional<BukuPerpustakaan> holding = entry.bukuPerpustakaan();
        // A holding without an isVisible flag counts as hidden.
        if (!holding || !holding->flag(QStringLiteral("isVisible")).value_or(false))
            continue;
        const std::optional<Buku> book = holding->buku();
        // The wished holding becomes the entry the book screen takes.
        const BukuPerpustakaan asEntry =
            readRecord<BukuPerpustakaan>(holding->toJson(), variant::bukuPerpustakaanListItem());
        m_wishlist.append(tile(book ? book->assetSampulId() : QString(), QString(), Routes::book,
                               asEntry.toVariantMap()));
    }
    m_lanjutkanBaca.clear();
    for (const ModelBukuSql &row : rows) {
        // Only books that are started and not finished are kept. With totalPages 120, a
        // lastPageSeen of 1 or 120 is skipped, while 37 is shown.
        if (row.lastPageSeen <= 1 || row.lastPageSeen >= row.totalPages)
            continue;
        // The file URL is given only while the cached cover is still on disk; otherwise "lokal"
        // stays empty and only the asset id from covers remains.
        const QString lokal = row.assetSampulPath && QFile::exists(*row.assetSampulPath)
                                  ? QUrl::fromLocalFile(*row.assetSampulPath).toString()
                                  : QString();
        m_lanjutkanBaca.append(tile(covers.value(row.idBuku), lokal,
                                    row.idBuku.isEmpty() ? QString() : Routes::read,
                                    readArguments(row.idBuku)));
    }
    m_loading = false;
    m_running = false;
    emit changed();
}

}  // namespace halora
