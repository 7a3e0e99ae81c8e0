/*
 * Fetches the member's collection for the campus that IndexController reports and mirrors it into
 * the local book table. loadCollections keeps the payload in m_collection, makes sure the profile
 * is loaded, then hands the entries to synchronizeData. For rows already present, synchronizeData
 * updates their expiry and type. For new books, it downloads the cover into the cache directory
 * and inserts a row. Only one synchronisation runs at a time: m_syncing marks one in progress, and
 * the synchronized signal wakes the waiting ones.
 */
#include "presentation/koleksi/controller/collection_controller.h"

#include <QCoroSignal>
#include <QDir>
#include <QPointer>

#include "api/endpoints.h"
#include "core/messages.h"
#include "core/service_registry.h"
#include "presentation/index/controller/index_controller.h"
#include "presentation/profile/controller/profile_controller.h"
#include "sql/buku_queries.h"

namespace halora {

CollectionController::CollectionController(APIClient &client, Messages &messages,
                                           ServiceRegistry &registry, SQLHelper &sql,
                                           DirectoryFunction cacheDirectory, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_messages(messages)
    , m_registry(registry)
    , m_sql(sql)
    , m_cacheDirectory(std::move(cacheDirectory)) {}

void CollectionController::onInit() {
    loadCollections();
}

QString CollectionController::memberId() const {
    auto *profile = m_registry.existing<ProfileController>();
    // Returns an empty string when no profile is known; rows are read and written under this id.
    return profile && profile->profile() ? profile->profile()->id() : QString(QLatin1String(""));
}

QCoro::Task<void> CollectionController::loadCollections() {
    QPointer<CollectionController> self(this);
    // m_collection is nullopt while a request is out or after it failed, and an empty list when
    // there is no campus to ask about.
    m_collection.reset();
    auto *home = m_registry.existing<IndexController>();
    const std::optional<QString> library = home ? home->idPerpustakaanAktif() : std::nullopt;
    if (!library) {
        m_collection = QList<Payload>();
        co_return;
    }
    const APIResponse<ModelKoleksi> response =
        co_await endpoints::getCollections(m_client, *library);
    if (!self)
        co_return;
    if (!response.data) {
        if (response.error && response.error->isConnectionError())
            m_messages.showSnackbarGagal(QStringLiteral("Terjadi kesalahan koneksi"));
        else
            m_messages.showSnackbarGagal(
                response.error ? response.error->message() : QString(),
                QStringLiteral("Error %1").arg(response.statusCode.value_or(0)));
        co_return;
    }
    m_collection = response.data->payload();
    const QList<Payload> entries = *m_collection;
    // Rows belong to the member: when the profile is not known yet, it is loaded first, so no
    // row is written without its owner.
    auto *profile = m_registry.find<ProfileController>();
    if (profile && !profile->profile())
        co_await profile->muatProfil();
    if (!self)
        co_return;
    co_await synchronizeData(entries);
}

QCoro::Task<void> CollectionController::synchronizeData(QList<Payload> entries) {
    QPointer<CollectionController> self(this);
    // A loop rather than one wait: several callers may be woken by the same signal, and only the
    // first to resume finds m_syncing false.
    while (m_syncing) {
        co_await qCoro(this, &CollectionController::synchronized);
        if (!self)
            co_return;
    }
    m_syncing = true;
    const QString member = memberId();
    bool failed = false;
    try {
        m_localRows = co_await getBukuSQLite(m_sql, member);
        for (const Payload &entry : entries) {
            if (!self)
                co_return;
            const std::optional<BukuAnggota> book = entry.bukuAnggota();
            // An entry without its member's book has nothing to mirror; kept, it would add a
            // row without a book at every synchronisation.
            if (!book || book->id().isEmpty())
                continue;
            const QString bookId = book->id();
            const QString lookup = bookId;
            const std::optional<QDateTime> ends = entry.waktuHabis();
            const QDateTime expired =
                ends ? *ends : QDateTime::currentDateTimeUtc().addSecs(604800);
            const QString tipe = entry.tipe().isNull() ? QString(QLatin1String("")) : entry.tipe();
            const auto existing =
                std::find_if(m_localRows.cbegin(), m_localRows.cend(),
                             [&lookup](const ModelBukuSql &row) { return row.idBuku == lookup; });
            // A book already mirrored only has its expiry and type refreshed; the reading progress
            // in its row is left as it was.
            if (existing != m_localRows.cend()) {
                const QList<QPair<QString, QVariant>> values{
                    {QStringLiteral("expired"), ModelBukuSql::formatDateTime(expired)},
                    {QStringLiteral("tipe"), tipe}};
                co_await updateBukuSQLite(m_sql, bookId, member, values);
                continue;
            }
            // The row records the cover as <cache dir>/<bookId>.png, while downloadSampul is given
            // the folder and the book id.
            const QString cover =
                QDir(m_cacheDirectory()).filePath(bookId + QStringLiteral(".png"));
            const QString sampul = book ? book->assetSampulId() : QString(QLatin1String(""));
            const QString folder = m_cacheDirectory();
            QDir().mkpath(folder);
            co_await endpoints::downloadSampul(m_client, sampul, folder, bookId);
            if (!self)
                co_return;
            ModelBukuSql row;
            row.idBuku = bookId;
            row.idUser = member;
            // A new row starts at page 1, which the my-books tab treats as not yet started. A book
            // without a page count gets 1 page.
            row.lastPageSeen = 1;
            row.totalPages = book ? int(book->jumlahHalaman().value_or(1)) : 1;
            row.expired = expired;
            row.status = QStringLiteral("Belum Dibaca");
            row.assetSampulPath = cover;
            row.judul = book && !book->judul().isEmpty() ? book->judul() : QStringLiteral("-");
            row.penulis =
                book && !book->penulis().isEmpty() ? book->penulis() : QStringLiteral("-");
            row.tipe = tipe;
            co_await insertBukuSQLite(m_sql, row);
            if (!self)
                co_return;
            // Added to the cached rows so that a later entry for the same book in this pass is
            // updated instead of inserted twice.
            m_localRows.append(row);
        }
        // Read again so that m_localRows matches the table after the writes.
        m_localRows = co_await getBukuSQLite(m_sql, member);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    // Cleared and signalled on failure too; otherwise every later synchronisation would wait for
    // ever.
    m_syncing = false;
    emit synchronized();
    if (failed)
        m_messages.showSnackbarGagal(
            QStringLiteral("Koleksi tidak dapat disimpan di perangkat ini"));
}

}  // namespace halora
