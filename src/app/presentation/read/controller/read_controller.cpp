/*
 * Runs one reading session from opening to close. onInit drives start, which resolves the member,
 * gets the book through getBuku, readCopy or getBukuAnggota, checks the holding alongside
 * openFile, then loads marks and starts the page timer. Page changes from the viewer feed the
 * duration reports, the delayed progress save and the sample limit; onClose stops the timers and
 * writes a pending save. The coroutines keep a QPointer to the controller and stop after an await
 * once it is gone, and m_opening numbers each start so that a holding check from an earlier
 * opening does nothing.
 */
#include "presentation/read/controller/read_controller.h"

#include <QPointer>
#include <algorithm>
#include <limits>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "presentation/offline/controller/masa_baca.h"
#include "sql/buku_queries.h"
#include "sql/sql_constants.h"
#include "sql/sql_helper.h"
#include "storage/book_exceptions.h"
#include "storage/book_file_service.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

namespace {

// Fallback text for a failure that carries no message of its own.
const QString terjadiKesalahan = QStringLiteral("Terjadi kesalahan");
// Appended to masa_baca::keterangan's explanation of an ended loan, both offline and when the
// holding check falls back to the stored row.
const QString masaBerakhirSaran =
    QStringLiteral(". Sambungkan ke internet untuk meminjam atau menyewanya lagi.");
// Shown when the service answers that the member does not hold the book, or when no stored row
// backs a stored copy.
const QString bukanKoleksi = QStringLiteral(
    "Buku ini tidak ada di koleksi Anda. Pinjam atau sewa buku ini untuk membacanya.");

}  // namespace

// Wires the timers: the page timer ticks every second to refresh the time on the current page, the
// save timer fires once two seconds after the last new page so that a quick run through pages
// writes once, and the screenshot timer hides the overlay a second after a capture. The view state
// is keyed by bukuId on a collection route that names one, otherwise by the route's book id.
ReadController::ReadController(APIClient &client, BookFileService &files, SQLHelper &sql,
                               Messages &messages, ScreenGuard *guard, Hooks hooks,
                               Arguments arguments, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_files(files)
    , m_sql(sql)
    , m_messages(messages)
    , m_guard(guard)
    , m_hooks(std::move(hooks))
    , m_arguments(std::move(arguments))
    , m_review(client, messages, [this] { return reportedBookId(); })
    , m_view(m_hooks.preferences,
             m_arguments.source == Source::collection && !m_arguments.bukuId.isEmpty()
                 ? m_arguments.bukuId
                 : m_arguments.bookId) {
    // Fixed for the session; nothing else here assigns it.
    m_isSample = m_arguments.sample;
    m_pageTimer.setInterval(1000);
    connect(&m_pageTimer, &QTimer::timeout, this, &ReadController::tickPageTimer);
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(2000);
    connect(&m_saveTimer, &QTimer::timeout, this, &ReadController::saveProgressNow);
    // The details block follows the book and the page count the viewer found.
    connect(this, &ReadController::infoChanged, this, [this] { m_info.setFacts(infoFacts()); });
    m_screenshotTimer.setSingleShot(true);
    m_screenshotTimer.setInterval(1000);
    // A second screenshot within the second restarts the single-shot timer, so the overlay stays
    // until a second after the last one.
    connect(&m_screenshotTimer, &QTimer::timeout, this, [this] {
        m_screenshotOverlay = false;
        emit captureChanged();
    });
    // The text of every page is kept beside a stored book: handed to the viewer when the book
    // opens, stored when the viewer has read it all.
    connect(&m_pdf, &PdfSource::changed, this, [this] {
        // Clearing the bytes, as refuse does, looks nothing up.
        if (!m_pdf.isEmpty())
            guarded(this, loadPageTexts(), {});
    });
    connect(&m_pdf, &PdfSource::pageTextsRead, this, [this](const QStringList &texts) {
        // keepsPageTexts leaves out catalogue samples and books without an id.
        if (keepsPageTexts())
            guarded(this, m_files.savePageTexts(m_book->id(), texts), {});
    });
}

ReadController::~ReadController() = default;

// The route's id: the member's book id on the collection route, otherwise the catalogue or stored
// book id.
QString ReadController::bookId() const {
    return m_arguments.bookId;
}

// The live member from the hook wins; the id read from storage in start is used only when the hook
// is absent or returns empty.
QString ReadController::memberId() const {
    const QString member = m_hooks.memberId ? m_hooks.memberId() : QString();
    return member.isEmpty() ? m_storedMember : member;
}

// The collection route reports on bukuId as it stands; otherwise the loaded book's id, or the
// route's id before a book is known.
QString ReadController::reportedBookId() const {
    if (m_arguments.source == Source::collection)
        return m_arguments.bukuId;
    return m_book ? m_book->id() : bookId();
}

// Empty until a book is known; the file service picks the path from the book id.
QString ReadController::encryptedPath() const {
    return m_book ? m_files.fileFor(m_book->id()) : QString();
}

// Acts only on a failure screen and not during a download. The flags start sets are cleared before
// opening again, including m_refused, so a refused book is timed and checked anew.
void ReadController::retry() {
    if (!m_errorMessage || m_downloading)
        return;
    m_errorMessage.reset();
    m_notFound = false;
    m_offline = false;
    m_refused = false;
    emit stateChanged();
    onInit();
}

// A failure thrown out of start ends the download indicator and becomes the screen's error
// message, from which retry can start again.
void ReadController::onInit() {
    guarded(this, start(), [this](const QString &message) {
        m_downloading = false;
        m_errorMessage = message;
        emit stateChanged();
    });
}

Task<void> ReadController::start() {
    QPointer<ReadController> self(this);
    // Subscribed once: a retry runs start again, finds the connection already made and adds no
    // other; the device route never subscribes.
    if (m_guard && guardsDisplay() && !m_captureSubscription)
        m_captureSubscription =
            connect(m_guard, &ScreenGuard::events, this, &ReadController::capture);
    // Only when no live member is known does the session wait for the one stored at sign-in; later
    // queries go through memberId.
    if (memberId().isEmpty() && m_hooks.storedMemberId) {
        const QString stored = co_await m_hooks.storedMemberId();
        if (!self)
            co_return;
        m_storedMember = stored;
    }
    // Each opening gets a new number; confirmHolding compares it after each await, so a check
    // overtaken by a retry does nothing.
    const int opening = ++m_opening;
    co_await getBuku();
    if (!self)
        co_return;
    // Only a book fetched from the service is opened from the network: readCopy has already read
    // the stored bytes and set m_offline, and a failure has set the error.
    if (!m_offline && m_book && !m_errorMessage) {
        // A catalogue sample is not checked against the collection; a collection sample is.
        const bool checks = m_arguments.source == Source::collection || !m_isSample;
        if (checks) {
            const bool stored = co_await m_files.isAvailableOffline(m_book->id());
            if (!self)
                co_return;
            // Asked while the book opens, so that the first page does not wait for it.
            guarded(this, confirmHolding(opening, stored), {});
        }
        co_await openFile();
    }
    // A book the service refused while it opened is timed and reported no further.
    if (!self || m_refused)
        co_return;
    // Reached after any outcome of opening except refusal or destruction, an error message set on
    // the way included.
    co_await loadMarks();
    if (!self)
        co_return;
    // Timing starts here, so the time spent downloading is not counted on the first page.
    m_pageStart = m_hooks.now();
    m_pageDurationMs = 0;
    // Device copies are never reported, so their timer never runs and onPageChanged sends nothing
    // for them.
    if (reportsPages())
        m_pageTimer.start();
}

// Catalogue books always report; a collection book only when the route names its catalogue book,
// because reports are sent for reportedBookId; device copies never.
bool ReadController::reportsPages() const {
    switch (m_arguments.source) {
        case Source::catalogue:
            return true;
        case Source::collection:
            return !m_arguments.bukuId.isEmpty();
        case Source::device:
            break;
    }
    return false;
}

// Device copies go to readCopy and collection books to getBukuAnggota; only catalogue books go on
// to the service's book endpoint below.
Task<void> ReadController::getBuku() {
    if (m_arguments.source == Source::device) {
        co_await readCopy(bookId());
        co_return;
    }
    if (m_arguments.source == Source::collection) {
        co_await getBukuAnggota();
        co_return;
    }
    QPointer<ReadController> self(this);
    const QString id = bookId();
    const APIResponse<Buku> response = co_await orFailure(endpoints::getOneBuku(m_client, id));
    if (!self)
        co_return;
    const QString member = memberId();
    if (!response.data) {
        // No reply, or one that is not the service's (a portal's web page): the service is out
        // of reach, and a stored copy the member may read opens.
        const bool outOfReach = !response.error || response.error->isConnectionError() ||
                                response.error->message() == gagalMembacaData;
        // A sample never falls back to a stored copy: out of reach it gets the error screen like
        // any other failure.
        if (outOfReach && !m_isSample) {
            co_await readCopy(id);
            co_return;
        }
        // The screen says why, with a way to try again, instead of loading for ever.
        const QString message = response.error ? response.error->message() : QString();
        // An error without text, or no error at all, shows terjadiKesalahan.
        m_errorMessage = message.isEmpty() ? terjadiKesalahan : message;
        emit stateChanged();
        co_return;
    }

    // The fetched record replaces any earlier one; infoChanged rebuilds the details block through
    // the constructor's connection.
    m_book = *response.data;
    emit bookChanged();
    emit infoChanged();
    // The row is the collection's to write, with the end the service gave: the reader only
    // notes where the copy is kept.
    if (!m_isSample) {
        const QList<QPair<QString, QVariant>> values{
            {QStringLiteral("asset_buku_path"), encryptedPath()}};
        // Only the path column is written, keyed by book and member.
        co_await updateBukuSQLite(m_sql, id, member, values);
        if (!self)
            co_return;
    }
    // The page to resume comes from the local row; a book without one resumes at page 1.
    const int last = co_await getLastPageSeen(id);
    if (!self)
        co_return;
    m_lastPageSeen = last;
    // Optional hook, called once the book's row and last page have been read.
    if (m_hooks.reloadCollections)
        m_hooks.reloadCollections();
}

// The trusted-row hook, when given, replaces the plain stored row, so a row it will not vouch for
// reaches readCopy as none and the book counts as not stored.
Task<std::optional<ModelBukuSql>> ReadController::readRow(QString id) {
    const QString member = memberId();
    if (m_hooks.trustedRow)
        co_return co_await m_hooks.trustedRow(member, id);
    co_return co_await getOneBukuSQLite(m_sql, id, member);
}

// Opens only a book with both a row and a stored file; anything less shows belumTersimpan. The
// Buku is rebuilt from the row's title, author, page count and id, so the details block can hold
// no more than those.
Task<bool> ReadController::readCopy(QString id) {
    QPointer<ReadController> self(this);
    const std::optional<ModelBukuSql> row = co_await readRow(id);
    if (!self)
        co_return false;
    bool stored = false;
    // Without a row, isAvailableOffline is not asked and the book counts as not stored.
    if (row)
        stored = co_await m_files.isAvailableOffline(id);
    if (!self)
        co_return false;
    if (!stored) {
        m_errorMessage = BookFileService::belumTersimpan;
        emit stateChanged();
        co_return false;
    }
    m_book = readRecord<Buku>(QJsonObject{{QStringLiteral("id"), row->idBuku},
                                          {QStringLiteral("judul"), row->judul},
                                          {QStringLiteral("penulis"), row->penulis},
                                          {QStringLiteral("jumlahHalaman"), row->totalPages}});
    // The row's last page is taken as it is, without the separate getLastPageSeen query made
    // online.
    m_lastPageSeen = row->lastPageSeen;
    // Marks the session offline: start then skips the holding check and openFile, and saveProgress
    // neither waits for the collection nor reloads it.
    m_offline = true;
    emit bookChanged();
    emit infoChanged();
    // The loan or rental ended by the dates last synchronised: the copy stays closed until the
    // service has been asked again.
    if (masa_baca::berakhir(row->expired, m_hooks.now())) {
        // The bytes are never read for an ended loan; the screen shows keterangan's text followed
        // by masaBerakhirSaran.
        m_errorMessage = masa_baca::keterangan(row->expired, m_hooks.now()) + masaBerakhirSaran;
        emit stateChanged();
        co_return false;
    }
    // Publishes the offline state before the stored bytes are read.
    emit stateChanged();
    try {
        QByteArray bytes = co_await m_files.openOffline(id);
        if (!self)
            co_return false;
        m_pdf.setBytes(std::move(bytes));
        emit pdfChanged();
    } catch (const BookLoadException &failure) {
        // A load failure after the controller is gone is dropped; otherwise its message becomes
        // the screen's error.
        if (self) {
            m_errorMessage = failure.message();
            emit stateChanged();
        }
        co_return false;
    }
    co_return true;
}

// The member's record becomes a minimal Buku whose id is the catalogue key, and the stored row's
// path and last page are read under that same key.
Task<void> ReadController::getBukuAnggota() {
    QPointer<ReadController> self(this);
    const QString id = bookId();
    const APIResponse<BukuAnggota> response =
        co_await orFailure(endpoints::getOneBukuAnggota(m_client, id));
    if (!self)
        co_return;
    // A failure shows twice: a snackbar now, and an error screen from which retry can start.
    if (!response.data) {
        m_messages.showSnackbarGagal(terjadiKesalahan);
        // The screen says so too, rather than seeming to load for ever.
        m_errorMessage = response.error && response.error->isConnectionError()
                             ? QStringLiteral(
                                   "Buku tidak dapat dimuat. Periksa koneksi Anda, "
                                   "lalu buka lagi.")
                             : terjadiKesalahan;
        emit stateChanged();
        co_return;
    }
    const BukuAnggota &anggota = *response.data;
    // Progress, marks and the stored copy belong to the catalogue book when the route names
    // it, as they do in the main reader (the collection's synchronisation keeps rows there too);
    // otherwise to the member's book.
    const QString key = m_arguments.bukuId.isEmpty() ? id : m_arguments.bukuId;
    // Only what the session reads of a book: the member's record is not a catalogue book.
    QJsonObject fields{{QStringLiteral("id"), key},
                       {QStringLiteral("judul"), anggota.judul()},
                       {QStringLiteral("penulis"), anggota.penulis()},
                       {QStringLiteral("assetBukuId"), anggota.assetBukuId()}};
    // The page count goes in only when the record has one; otherwise pageLimit and the read status
    // fall back to 1.
    if (const std::optional<qint64> pages = anggota.jumlahHalaman())
        fields.insert(QStringLiteral("jumlahHalaman"), *pages);
    m_book = readRecord<Buku>(fields);
    emit bookChanged();
    emit infoChanged();
    const QString member = memberId();
    if (!m_isSample) {
        const QList<QPair<QString, QVariant>> values{
            {QStringLiteral("asset_buku_path"), encryptedPath()}};
        co_await updateBukuSQLite(m_sql, key, member, values);
        if (!self)
            co_return;
    }
    // Unlike the catalogue path, the collection is not reloaded here.
    const int last = co_await getLastPageSeen(key);
    if (!self)
        co_return;
    m_lastPageSeen = last;
}

// Page 1 when the member has no row for the book.
Task<int> ReadController::getLastPageSeen(QString id) {
    const QString member = memberId();
    const std::optional<ModelBukuSql> row = co_await getOneBukuSQLite(m_sql, id, member);
    co_return row ? row->lastPageSeen : 1;
}

// Expects m_book set, as start calls it only then. A yes from the service leaves the book open and
// a clear no refuses it; out of reach, a copy fetched in this opening stays, and a stored copy
// needs a row whose end has not passed.
Task<void> ReadController::confirmHolding(int opening, bool stored) {
    QPointer<ReadController> self(this);
    // The catalogue book the collection lists.
    const QString bukuId =
        m_arguments.source == Source::collection ? m_arguments.bukuId : m_book->id();
    // A collection route without bukuId has nothing to check.
    if (bukuId.isEmpty())
        co_return;
    const APIResponse<QJsonObject> check =
        co_await orFailure(endpoints::checkCollection(m_client, bukuId));
    // Dropped when the controller is gone or a retry started a newer opening meanwhile.
    if (!self || opening != m_opening)
        co_return;
    if (check.data)
        co_return;
    // The same test as in getBuku: no error, a connection error or the gagalMembacaData message
    // count as out of reach.
    const bool outOfReach = !check.error || check.error->isConnectionError() ||
                            check.error->message() == gagalMembacaData;
    if (!outOfReach) {
        refuse(bukanKoleksi);
        co_return;
    }
    // A copy fetched now was handed over by the service itself; a stored one is held to the
    // end the service last gave, as offline.
    if (!stored)
        co_return;
    const std::optional<ModelBukuSql> row = co_await readRow(m_book->id());
    if (!self || opening != m_opening)
        co_return;
    if (!row)
        refuse(bukanKoleksi);
    else if (masa_baca::berakhir(row->expired, m_hooks.now()))
        refuse(masa_baca::keterangan(row->expired, m_hooks.now()) + masaBerakhirSaran);
}

// m_refused makes start stop before marks and timing, and openFile discard bytes that arrive
// later.
void ReadController::refuse(const QString &message) {
    m_refused = true;
    m_pageTimer.stop();
    m_errorMessage = message;
    // The decrypted book leaves memory with the screen's page.
    m_pdf.setBytes({});
    emit pdfChanged();
    emit stateChanged();
}

// Without an asset id or a book id there is nothing to fetch: the screen shows not-found and no
// download starts.
Task<void> ReadController::openFile() {
    QPointer<ReadController> self(this);
    if (!m_book || m_book->assetBukuId().isEmpty() || m_book->id().isEmpty()) {
        m_notFound = true;
        emit stateChanged();
        co_return;
    }
    m_downloading = true;
    emit stateChanged();
    // The callback holds only a QPointer, so progress arriving after the controller is gone is
    // ignored.
    const BookFileService::Progress progress = [self](double fraction) {
        if (!self)
            return;
        self->m_downloadProgress = fraction;
        emit self->stateChanged();
    };
    const QString asset = m_book->assetBukuId();
    const QString id = m_book->id();
    // Kept outside the try so that the flags below are reset on success and failure alike.
    std::optional<QString> failure;
    try {
        QByteArray bytes;
        // A collection book comes whole even as a sample; only its pages are limited.
        if (m_isSample && m_arguments.source != Source::collection)
            bytes = co_await m_files.openSample(id, progress);
        else
            bytes = co_await m_files.openOnline(asset, id, progress);
        // Bytes arriving after a refusal are discarded, so the refused book is never shown.
        if (self && !m_refused)
            m_pdf.setBytes(std::move(bytes));
    } catch (const BookLoadException &error) {
        failure = error.message();
    }
    if (!self)
        co_return;
    // A refusal's message stands over the download error.
    if (failure && !m_refused)
        m_errorMessage = failure;
    // The download ends on every path, and pdfChanged is emitted even when no bytes were loaded.
    m_downloading = false;
    emit stateChanged();
    emit pdfChanged();
}

bool ReadController::keepsPageTexts() const {
    return m_book && !m_book->id().isEmpty() &&
           (!m_isSample || m_arguments.source == Source::collection);
}

// Runs each time the source gets bytes; a book with no stored texts leaves the source's texts as
// they were.
Task<void> ReadController::loadPageTexts() {
    if (!keepsPageTexts())
        co_return;
    QPointer<ReadController> self(this);
    const std::optional<QStringList> texts = co_await m_files.readPageTexts(m_book->id());
    if (self && texts)
        m_pdf.setPageTexts(*texts);
}

// Example: a page entered at 10:00:00 and ticked at 10:00:07 gives 7000 ms; onPageChanged reads
// this value, not the clock.
void ReadController::tickPageTimer() {
    m_pageDurationMs = m_pageStart.msecsTo(m_hooks.now());
}

void ReadController::report(int halaman, int durasi) {
    // Nobody waits for the report: one that fails is logged and lost.
    guarded(
        this,
        endpoints::postLaporanLiterasi(m_client, reportedBookId(), durasi, halaman, m_hooks.now()),
        {});
}

// Pages below 1 are ignored. On a real change the time spent on the page being left is reported
// when it exceeds four whole seconds, and timing restarts for the new page.
void ReadController::onPageChanged(int page) {
    if (page < 1)
        return;
    if (page != m_currentPage && reportsPages()) {
        // Restarting lines the one-second ticks up with the new page's start.
        m_pageTimer.start();
        // The duration is the one of the last tick, so it trails the real time a little.
        const qint64 seconds = m_pageDurationMs / 1000;
        // Example: 4999 ms gives 4 seconds and is not reported; 5000 ms gives 5 and is reported
        // against the page being left.
        if (seconds > 4)
            report(m_currentPage, int(seconds));
        m_pageStart = m_hooks.now();
        m_pageDurationMs = 0;
    }
    m_currentPage = page;
    emit pageChangedSignal();
    emit markedChanged();
    // Samples never save progress; a page past sampleLimit asks the viewer back to page 10.
    if (m_isSample) {
        if (page > sampleLimit)
            emit jumpRequested(sampleLimit);
        return;
    }
    // Progress only moves forward: each new highest page restarts the two-second save timer, so
    // several quick new pages lead to one write.
    if (page > m_lastPageSeen.value_or(1)) {
        m_lastPageSeen = page;
        m_saveTimer.start();
    }
}

void ReadController::saveProgressNow() {
    guarded(this, saveProgress(), [this](const QString &) {
        m_messages.showSnackbarGagal(QStringLiteral("Halaman terakhir tidak dapat disimpan"));
    });
}

// Writes the last page, the read status and the copy's path to the member's row.
Task<void> ReadController::saveProgress() {
    if (m_isSample || !m_book || m_book->id().isEmpty())
        co_return;
    QPointer<ReadController> self(this);
    const QString path = encryptedPath();
    // A collection book's status follows its listed page count, as its shelf shows it.
    const int listed = int(m_book->jumlahHalaman().value_or(1));
    // Example: a catalogue book the viewer counted at 200 pages is selesaiDibaca at last page 200
    // and belumSelesai at 199; a collection book uses its listed count even when the viewer found
    // another.
    const int total =
        m_arguments.source == Source::collection ? listed : m_totalPages.value_or(listed);
    const int last = m_lastPageSeen.value_or(1);
    const QString status = last < total ? StatusBaca::belumSelesai : StatusBaca::selesaiDibaca;
    const QList<QPair<QString, QVariant>> values{{QStringLiteral("last_page_seen"), last},
                                                 {QStringLiteral("status"), status},
                                                 {QStringLiteral("asset_buku_path"), path}};
    // The hooks, the helper and the ids are copied before the first await; after it only these
    // locals are used, never a member of the controller.
    const bool offline = m_offline;
    const std::function<void()> reload = m_hooks.reloadCollections;
    const std::function<Task<void>()> settled = m_hooks.collectionSettled;
    SQLHelper &sql = m_sql;
    const QString id = m_book->id();
    const QString member = memberId();
    const int updated = co_await updateBukuSQLite(sql, id, member, values);
    // A book opened for the first time has its row once the synchronisation started as it
    // opened has written it, with the end the service gave.
    if (updated == 0 && !offline && settled) {
        co_await settled();
        co_await updateBukuSQLite(sql, id, member, values);
    }
    // The session may have closed meanwhile; the collection is reloaded all the same.
    if (!offline && reload)
        reload();
    (void)self;
}

// Jumps once per session, never for samples or from page 1. Queued, so the jump reaches the viewer
// after the call that asked for it has returned.
void ReadController::lanjutkanKeTerakhir() {
    if (m_jumpedToLast || m_isSample)
        return;
    const int last = m_lastPageSeen.value_or(1);
    if (last <= 1)
        return;
    m_jumpedToLast = true;
    QPointer<ReadController> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, last] {
            if (!self)
                return;
            // Set before the jump, so the viewer's report of that page does not count as leaving a
            // page and starts no report.
            self->m_currentPage = last;
            emit self->pageChangedSignal();
            emit self->jumpRequested(last);
        },
        Qt::QueuedConnection);
}

void ReadController::goToLastPageSeen() {
    emit jumpRequested(m_lastPageSeen.value_or(1));
}

void ReadController::goToMarkedPage(int page) {
    emit jumpRequested(page);
}

// Samples: sampleLimit, or the viewer's count when smaller and positive. Otherwise the viewer's
// count, else the listed one, else 1, clamped into int. Example: a 6-page sample gives 6, a
// 300-page sample 10.
int ReadController::pageLimit() const {
    if (m_isSample)
        return m_totalPages && *m_totalPages > 0 ? std::min(sampleLimit, *m_totalPages)
                                                 : sampleLimit;
    const qint64 total =
        m_totalPages ? *m_totalPages : (m_book ? m_book->jumlahHalaman().value_or(1) : 1);
    return int(std::clamp<qint64>(total, 1, std::numeric_limits<int>::max()));
}

QString ReadController::goToTypedPage(const QString &text) {
    const QString typed = text.trimmed();
    // Only ASCII digits are taken after trimming, so signs, inner spaces and other scripts' digits
    // are refused; a number too large for int fails toInt and is refused as well.
    const bool digits = !typed.isEmpty() && std::all_of(typed.cbegin(), typed.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    bool ok = false;
    const int page = digits ? typed.toInt(&ok) : 0;
    const int limit = pageLimit();
    if (!ok || page < 1 || page > limit)
        return QStringLiteral("Halaman harus antara 1 dan %1.").arg(limit);
    // The session moves first, timing and reporting as for any page change, then the viewer is
    // asked to show the page.
    onPageChanged(page);
    emit jumpRequested(page);
    return {};
}

// Set by the viewer once it has counted the pages; a repeated value emits nothing, a new one
// rebuilds the details and the page limit.
void ReadController::setTotalPages(int pages) {
    if (m_totalPages == pages)
        return;
    m_totalPages = pages;
    emit infoChanged();
}

// The book's marked pages in ascending order; rows without a page are skipped.
Task<QList<int>> ReadController::getStaredPages() {
    const QString book = m_book ? m_book->id() : QString();
    const QList<ModelStaredPagesSql> rows = co_await getStaredPagesSQLite(m_sql, book, memberId());
    QList<int> pages;
    for (const ModelStaredPagesSql &row : rows)
        if (row.halaman)
            pages.append(*row.halaman);
    std::sort(pages.begin(), pages.end());
    co_return pages;
}

void ReadController::onStarChanged() {
    guarded(this, mark(),
            [this](const QString &message) { m_messages.showSnackbarGagal(message); });
}

// Toggles the current page: an unmark deletes its row, a mark reads the stored list again and
// inserts only when the page is absent; then the model is read again.
Task<void> ReadController::mark() {
    // A second tap while the first is written would act on the same stale list.
    if (m_marking)
        co_return;
    m_marking = true;
    QPointer<ReadController> self(this);
    // Clears m_marking when the coroutine ends on any path, an exception from a query included,
    // provided the controller still exists.
    struct Done {
        QPointer<ReadController> self;
        ~Done() {
            if (self)
                self->m_marking = false;
        }
    } done{self};
    const QString book = m_book ? m_book->id() : QString();
    const QString member = memberId();
    // Taken before the first await, so a page turn during the write does not move the mark.
    const int page = m_currentPage;
    if (m_markedPages.contains(page)) {
        co_await deleteStaredPageSQLite(m_sql, book, member, page);
    } else {
        // Another session may have marked it since the list was read: one row per page.
        const QList<int> stored = co_await getStaredPages();
        if (!self)
            co_return;
        if (!stored.contains(page))
            co_await insertStaredPageSQLite(m_sql, book, member, page);
    }
    if (self)
        co_await loadMarks();
}

Task<void> ReadController::loadMarks() {
    QPointer<ReadController> self(this);
    const QList<int> marked = co_await getStaredPages();
    if (!self)
        co_return;
    // The model is replaced whole; markedChanged refreshes the star of the current page.
    m_markedPages.setPages(marked);
    emit markedChanged();
}

// Rows come in display order, trimmed, and blank ones are dropped. The publisher's own name is
// preferred over namaPenerbitReal, and the viewer's page count over the listed one.
QList<Fact> ReadController::infoFacts() const {
    QList<Fact> rows;
    if (!m_book)
        return rows;
    const auto add = [&rows](const QString &label, const QString &value) {
        if (!value.trimmed().isEmpty())
            rows.append(Fact{label, value.trimmed()});
    };
    const std::optional<Penerbit> penerbit = m_book->penerbit();
    const std::optional<Bahasa> bahasa = m_book->bahasa();
    const std::optional<qint64> halaman =
        m_totalPages ? std::optional<qint64>(*m_totalPages) : m_book->jumlahHalaman();
    add(QStringLiteral("Judul"), m_book->judul());
    add(QStringLiteral("Penulis"), m_book->penulis());
    add(QStringLiteral("Penerbit"),
        penerbit && !penerbit->nama().isEmpty() ? penerbit->nama() : m_book->namaPenerbitReal());
    add(QStringLiteral("Tahun Terbit"), m_book->tahunTerbit());
    add(QStringLiteral("Jumlah Halaman"), halaman ? QString::number(*halaman) : QString());
    add(QStringLiteral("Bahasa"), bahasa ? bahasa->bahasaResmi() : QString());
    add(QStringLiteral("ISBN"), m_book->isbn());
    return rows;
}

// Removal covers only books whose copy may be kept, the same rule as keepsPageTexts.
void ReadController::dropUnreadableCopy() {
    m_errorMessage = BookFileService::tidakDapatDibuka;
    emit stateChanged();
    // A stored copy the viewer cannot read would fail at every opening: it goes, and is
    // fetched again at the next one online.
    if (m_book && !m_book->id().isEmpty() &&
        (!m_isSample || m_arguments.source == Source::collection))
        guarded(this, m_files.removeOffline(m_book->id()), {});
}

// A screenshot raises the overlay for a second; a recording holds its flag until it stops.
void ReadController::capture(CaptureEvent::Value event) {
    switch (event) {
        case CaptureEvent::screenshotTaken:
            m_screenshotOverlay = true;
            m_screenshotTimer.start();
            break;
        case CaptureEvent::recordingStarted:
            m_recordingActive = true;
            break;
        case CaptureEvent::recordingStopped:
            m_recordingActive = false;
            break;
    }
    emit captureChanged();
}

// Without a guard nothing changes.
void ReadController::secureDisplay(bool on) {
    if (!m_guard)
        return;
    if (on)
        m_guard->enable();
    else
        m_guard->disable();
}

// A save still waiting on its two-second delay is written now rather than lost; the time on the
// page open at close is not reported.
void ReadController::onClose() {
    disconnect(m_captureSubscription);
    m_pageTimer.stop();
    if (m_saveTimer.isActive()) {
        m_saveTimer.stop();
        saveProgressNow();
    }
    if (m_hooks.reloadMyBooksQuietly)
        m_hooks.reloadMyBooksQuietly();
}

}  // namespace halora
