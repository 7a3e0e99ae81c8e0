#include "storage/book_file_service.h"

#include <QDir>
#include <QFileInfo>

#include "api/api_path.h"
#include "core/log_categories.h"
#include "storage/book_exceptions.h"
#include "storage/disk_full_exception.h"
#include "storage/encrypted_book_store.h"
#include "storage/pdf_checked_source.h"
#include "storage/text_index.h"

// GCC 12 may destroy a temporary of a co_await expression twice (a lambda, a std::function), so
// every such value is held in a named variable before it is awaited.

namespace halora {

namespace {

// Runs an opening step so that only a BookLoadException leaves it.
template <class Step>
Task<QByteArray> hanyaBookLoad(Step step) {
    try {
        co_return co_await step();
    } catch (const BookLoadException &) {
        throw;
    } catch (...) {
        throw BookLoadException(BookFileService::tidakDapatDibuka);
    }
}

// A captive portal or a proxy answers with a web page where a book was asked for.
bool isWebPage(const QByteArray &contentType) {
    return contentType.trimmed().toLower().startsWith("text/html");
}

// Stored copies this small are read at start-up to find web pages stored as books by earlier
// versions; a real book is larger, and one that is not a PDF is found when it is opened.
constexpr qint64 sweptCopySize = 256 * 1024;

bool isDamageOrFileError(const std::exception_ptr &cause) {
    try {
        std::rethrow_exception(cause);
    } catch (const BookIntegrityException &) {
        return true;
    } catch (const BookFileException &) {
        return true;
    } catch (...) {
        return false;
    }
}

// Logging macros cannot be used inside coroutines with GCC 12; coroutines log through these.
void warnSweepFailed(const char *reason) {
    qCWarning(lcStorage, "Cleaning up the books folder failed: %s", reason);
}

void warnPageTexts(const char *step) {
    qCWarning(lcStorage, "The page texts of a book could not be %s; they are read again", step);
}

}  // namespace

BookFileService::BookFileService(EncryptedBookStore &store, QString serviceBaseUrl,
                                 DownloadFunction download, DirectoryFunction temporaryDirectory,
                                 QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_serviceBaseUrl(std::move(serviceBaseUrl))
    , m_download(std::move(download))
    , m_temporaryDirectory(std::move(temporaryDirectory)) {}

QString BookFileService::fileFor(const QString &bookId) const {
    return m_store.fileFor(bookId);
}

QUrl BookFileService::assetUrl(const QString &assetId) const {
    return QUrl(APIPath::asset(m_serviceBaseUrl, assetId));
}

QUrl BookFileService::sampleUrl(const QString &bookId) const {
    return QUrl(APIPath::bookSample(m_serviceBaseUrl, bookId));
}

StreamProgress BookFileService::adapt(Progress progress) {
    return [progress](qint64 received, qint64 total) {
        if (progress)
            progress(total < 1 ? 0.0 : double(received) / double(total));
    };
}

Task<std::optional<QByteArray>> BookFileService::readStored(QString bookId) {
    bool migrationFailed = false;
    try {
        co_await m_store.migrateLegacy(bookId);
    } catch (...) {
        migrationFailed = true;
    }
    if (migrationFailed) {
        // The plain legacy copy is still readable as it is.
        if (std::optional<QByteArray> plain = co_await m_store.readLegacyPlain(bookId))
            co_return plain;
    }
    if (!co_await m_store.has(bookId))
        co_return std::nullopt;
    try {
        QByteArray book = co_await m_store.read(bookId);
        if (looksLikePdf(book))
            co_return book;
    } catch (const BookUnreadableException &unreadable) {
        if (!isDamageOrFileError(unreadable.cause()))
            throw BookLoadException(penyimpananTidakBisaDibuka);
    }
    // A damaged copy, or one that is no PDF (a web page stored by an earlier version), is
    // dropped, so that it is downloaded again or reported as not stored.
    co_await m_store.remove(bookId);
    co_return std::nullopt;
}

Task<QByteArray> BookFileService::openOnline(QString assetId, QString bookId, Progress progress) {
    co_return co_await hanyaBookLoad([&] { return openOnlineInner(assetId, bookId, progress); });
}

Task<QByteArray> BookFileService::openOnlineInner(QString assetId, QString bookId,
                                                  Progress progress) {
    if (std::optional<QByteArray> local = co_await readStored(bookId))
        co_return std::move(*local);
    const QUrl url = assetUrl(assetId);
    const StreamProgress adapted = adapt(progress);
    StreamResponse response = co_await m_download(url, adapted);
    // Only a PDF is kept: a web page in its place is refused before anything is stored.
    if (!response.data || isWebPage(response.contentType))
        throw BookLoadException(gagalDiunduh);
    try {
        std::shared_ptr<ByteSource> stream = std::make_shared<PdfCheckedSource>(
            std::shared_ptr<ByteSource>(std::move(response.data)));
        co_await m_store.save(bookId, std::move(stream));
        co_return co_await m_store.read(bookId);
    } catch (const DiskFullException &) {
        throw BookLoadException(penyimpananPenuh);
    } catch (...) {
        throw BookLoadException(gagalDiunduh);
    }
}

Task<QByteArray> BookFileService::openOffline(QString bookId) {
    auto step = [&]() -> Task<QByteArray> {
        if (std::optional<QByteArray> local = co_await readStored(bookId))
            co_return std::move(*local);
        throw BookLoadException(belumTersimpan);
    };
    co_return co_await hanyaBookLoad(step);
}

Task<QByteArray> BookFileService::openSample(QString bookId, Progress progress) {
    auto step = [&] { return openSampleInner(bookId, progress); };
    co_return co_await hanyaBookLoad(step);
}

Task<QByteArray> BookFileService::openSampleInner(QString bookId, Progress progress) {
    const QUrl url = sampleUrl(bookId);
    const StreamProgress adapted = adapt(progress);
    StreamResponse response = co_await m_download(url, adapted);
    if (!response.data || isWebPage(response.contentType))
        throw BookLoadException(gagalDiunduh);
    QByteArray sample;
    try {
        while (const std::optional<QByteArray> block = co_await response.data->next())
            sample.append(*block);
    } catch (...) {
        throw BookLoadException(gagalDiunduh);
    }
    if (!looksLikePdf(sample))
        throw BookLoadException(gagalDiunduh);
    co_return sample;
}

Task<std::optional<QStringList>> BookFileService::readPageTexts(QString bookId) {
    bool unreadable = false;
    try {
        const std::optional<QByteArray> stored = co_await m_store.readPageTexts(bookId);
        if (!stored)
            co_return std::nullopt;
        if (std::optional<QStringList> texts = text_index::decode(*stored))
            co_return texts;
        unreadable = true;
    } catch (...) {
        unreadable = true;
    }
    if (unreadable) {
        warnPageTexts("read");
        try {
            co_await m_store.removePageTexts(bookId);
        } catch (...) {
        }
    }
    co_return std::nullopt;
}

Task<void> BookFileService::savePageTexts(QString bookId, QStringList texts) {
    try {
        // Only beside a stored book: the texts of a book read from memory are not kept.
        if (!co_await m_store.has(bookId))
            co_return;
        co_await m_store.savePageTexts(bookId, text_index::encode(texts));
    } catch (...) {
        warnPageTexts("stored");
    }
}

Task<void> BookFileService::removeOffline(QString bookId) {
    co_await m_store.remove(bookId);
}

Task<bool> BookFileService::isAvailableOffline(QString bookId) {
    try {
        if (co_await m_store.has(bookId))
            co_return true;
        co_return (co_await m_store.readLegacyPlain(bookId)).has_value();
    } catch (...) {
        co_return false;
    }
}

Task<void> BookFileService::sweepLegacyFiles() {
    try {
        co_await m_store.removeStaleParts();
        co_await removeStoredWebPages();
        co_await m_store.migrateAllLegacy();
    } catch (const std::exception &e) {
        warnSweepFailed(e.what());
    }
}

Task<int> BookFileService::removeStoredWebPages() {
    int removed = 0;
    const QFileInfoList copies =
        QDir(m_store.directory()).entryInfoList({QStringLiteral("*.hlb")}, QDir::Files, QDir::Name);
    for (const QFileInfo &copy : copies) {
        if (copy.size() > sweptCopySize)
            continue;
        const QString bookId = copy.completeBaseName();
        bool keep = true;
        try {
            keep = looksLikePdf(co_await m_store.read(bookId));
        } catch (...) {
            // Damaged or sealed with another key: the reader decides when it is opened.
        }
        if (keep)
            continue;
        co_await m_store.remove(bookId);
        ++removed;
    }
    co_return removed;
}

Task<int> BookFileService::sweepViewerTempFiles() {
    int deleted = 0;
    const QDir directory(m_temporaryDirectory());
    if (!directory.exists())
        co_return 0;
    const QFileInfoList entries = directory.entryInfoList(
        {viewerTempPrefix + QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (!QFile::remove(entry.absoluteFilePath()))
            break;
        ++deleted;
    }
    co_return deleted;
}

}  // namespace halora
