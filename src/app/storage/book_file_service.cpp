#include "storage/book_file_service.h"

#include <QDir>
#include <QFileInfo>

#include "api/api_path.h"
#include "core/log_categories.h"
#include "reader/text_index.h"
#include "storage/book_exceptions.h"
#include "storage/disk_full_exception.h"
#include "storage/encrypted_book_store.h"

// GCC 12 may destroy a temporary of a co_await expression twice (a lambda, a std::function), so
// every such value is held in a named variable before it is awaited.

namespace halora {

namespace {

// Runs an opening step so that only a BookLoadException leaves it.
template <class Step>
QCoro::Task<QByteArray> hanyaBookLoad(Step step) {
    try {
        co_return co_await step();
    } catch (const BookLoadException &) {
        throw;
    } catch (...) {
        throw BookLoadException(BookFileService::tidakDapatDibuka);
    }
}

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

QCoro::Task<std::optional<QByteArray>> BookFileService::bacaLokal(QString bookId) {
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
        co_return co_await m_store.read(bookId);
    } catch (const BookUnreadableException &unreadable) {
        if (!isDamageOrFileError(unreadable.cause()))
            throw BookLoadException(penyimpananTidakBisaDibuka);
    }
    // A damaged copy is dropped, so that it is downloaded again or reported as not stored.
    co_await m_store.remove(bookId);
    co_return std::nullopt;
}

QCoro::Task<QByteArray> BookFileService::openOnline(QString assetId, QString bookId,
                                                    Progress progress) {
    co_return co_await hanyaBookLoad([&] { return openOnlineInner(assetId, bookId, progress); });
}

QCoro::Task<QByteArray> BookFileService::openOnlineInner(QString assetId, QString bookId,
                                                         Progress progress) {
    if (std::optional<QByteArray> local = co_await bacaLokal(bookId))
        co_return std::move(*local);
    const QUrl url = assetUrl(assetId);
    const StreamProgress adapted = adapt(progress);
    StreamResponse response = co_await m_download(url, adapted);
    if (!response.data)
        throw BookLoadException(gagalDiunduh);
    try {
        std::shared_ptr<ByteSource> stream(std::move(response.data));
        co_await m_store.save(bookId, std::move(stream));
        co_return co_await m_store.read(bookId);
    } catch (const DiskFullException &) {
        throw BookLoadException(penyimpananPenuh);
    } catch (...) {
        throw BookLoadException(gagalDiunduh);
    }
}

QCoro::Task<QByteArray> BookFileService::openOffline(QString bookId) {
    auto step = [&]() -> QCoro::Task<QByteArray> {
        if (std::optional<QByteArray> local = co_await bacaLokal(bookId))
            co_return std::move(*local);
        throw BookLoadException(belumTersimpan);
    };
    co_return co_await hanyaBookLoad(step);
}

QCoro::Task<QByteArray> BookFileService::openSample(QString bookId, Progress progress) {
    auto step = [&] { return openSampleInner(bookId, progress); };
    co_return co_await hanyaBookLoad(step);
}

QCoro::Task<QByteArray> BookFileService::openSampleInner(QString bookId, Progress progress) {
    const QUrl url = sampleUrl(bookId);
    const StreamProgress adapted = adapt(progress);
    StreamResponse response = co_await m_download(url, adapted);
    if (!response.data)
        throw BookLoadException(gagalDiunduh);
    QByteArray sample;
    try {
        while (const std::optional<QByteArray> block = co_await response.data->next())
            sample.append(*block);
    } catch (...) {
        throw BookLoadException(gagalDiunduh);
    }
    co_return sample;
}

QCoro::Task<std::optional<QStringList>> BookFileService::readPageTexts(QString bookId) {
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

QCoro::Task<void> BookFileService::savePageTexts(QString bookId, QStringList texts) {
    try {
        // Only beside a stored book: the texts of a book read from memory are not kept.
        if (!co_await m_store.has(bookId))
            co_return;
        co_await m_store.savePageTexts(bookId, text_index::encode(texts));
    } catch (...) {
        warnPageTexts("stored");
    }
}

QCoro::Task<void> BookFileService::removeOffline(QString bookId) {
    co_await m_store.remove(bookId);
}

QCoro::Task<bool> BookFileService::isAvailableOffline(QString bookId) {
    try {
        if (co_await m_store.has(bookId))
            co_return true;
        co_return (co_await m_store.readLegacyPlain(bookId)).has_value();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<void> BookFileService::sweepLegacyFiles() {
    try {
        co_await m_store.removeStaleParts();
        co_await m_store.migrateAllLegacy();
    } catch (const std::exception &e) {
        warnSweepFailed(e.what());
    }
}

QCoro::Task<int> BookFileService::sweepViewerTempFiles() {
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
