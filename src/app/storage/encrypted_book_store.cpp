/*
 * Keeps each book, and the page texts read from it, encrypted with the device key in one folder
 * under the book id: "<id>.hlb" for the book and "<id>.hlt" for its texts. Writes go to
 * "<path>.part", are committed with DurableFile and renamed into place, so a copy appears whole or
 * not at all. Saves, removals, text writes and migrations of one id run one after another through
 * serialised, which chains them on a Gate per id kept in m_pending; reads and existence checks are
 * not queued. Decryption runs on a worker thread. Plain "<id>.pdf" files of earlier versions are
 * sealed into "<id>.hlb" and then deleted.
 */
#include "storage/encrypted_book_store.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>
#include <filesystem>
#include <system_error>

#include "storage/book_cipher.h"
#include "storage/book_exceptions.h"
#include "storage/book_key_provider.h"
#include "storage/disk_full_exception.h"
#include "storage/durable_file.h"
#include "storage/large_buffer.h"
#include "utils/book_id.h"

// GCC 12 may destroy a temporary of a co_await expression twice (a lambda, a shared pointer), so
// every such value is held in a named variable before it is awaited.

namespace halora {

namespace {

// The buffer is sized from file.size() up front; a read that returns 0 or -1 before the end
// throws, so a cut-short file never comes back as a shorter book.
QByteArray readWholeFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BookFileException(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QByteArray content = allocateLargeBuffer(file.size());
    qsizetype done = 0;
    while (done < content.size()) {
        const qint64 got = file.read(content.data() + done, content.size() - done);
        if (got <= 0)
            throw BookFileException(
                QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        done += got;
    }
    return content;
}

std::filesystem::path nativePath(const QString &path) {
    // Going through UTF-16 lets std::filesystem convert to the native encoding, so non-ASCII
    // folder names survive on both platforms.
    return std::filesystem::path(path.toStdU16String());
}

// Turns a failed file step into the store's exception; a full disk is told apart, because the
// member can do something about it.
void throwIfFailed(const std::error_code &error, const char *step, const QString &path) {
    if (!error)
        return;
    const QString text =
        QStringLiteral("cannot %1 %2: %3")
            .arg(QLatin1String(step), path, QString::fromLocal8Bit(error.message().c_str()));
    // DiskFullException derives from BookFileException, so handlers for file errors still catch
    // it, while BookFileService can map it to its own message.
    if (isDiskFull(error))
        throw DiskFullException(text);
    throw BookFileException(text);
}

void removeIfPresent(const QString &path) {
    // A file that is not there is no error; only an existing file that cannot be deleted throws.
    if (QFile::exists(path) && !QFile::remove(path))
        throw BookFileException(QStringLiteral("cannot delete %1").arg(path));
}

}  // namespace

// The completion of the last operation queued for one book. It never fails.
class EncryptedBookStore::Gate : public QObject {
    Q_OBJECT
public:
    // Set before finished is emitted, so a caller that finds this gate afterwards does not wait
    // for a signal that has already gone.
    bool done = false;
signals:
    void finished();
};

EncryptedBookStore::EncryptedBookStore(BookKeyProvider &keys, DirectoryFunction directory)
    : m_keys(keys), m_directory(std::move(directory)) {}

EncryptedBookStore::~EncryptedBookStore() = default;

QString EncryptedBookStore::sibling(const QString &bookId, const QString &suffix) const {
    // Every path is built through here, so an id that isValidBookId rejects never becomes a path.
    // The folder is asked for anew on each call.
    if (!isValidBookId(bookId))
        throw BookFileException(QStringLiteral("not a book id: %1").arg(bookId));
    return m_directory() + QLatin1Char('/') + bookId + suffix;
}

QString EncryptedBookStore::fileFor(const QString &bookId) const {
    return sibling(bookId, QStringLiteral(".hlb"));
}

template <class T>
Task<T> EncryptedBookStore::serialised(QString bookId, std::function<Task<T>()> operation) {
    const Running running(m_running);
    // The new gate is registered before waiting, so the operations form a chain: with A running, B
    // waits on A's gate and C on B's, never on A's.
    std::shared_ptr<Gate> previous = m_pending.value(bookId);
    auto gate = std::make_shared<Gate>();
    m_pending.insert(bookId, gate);
    if (previous && !previous->done)
        co_await qCoro(previous.get(), &Gate::finished);

    // The failure is held back until the gate is released; if it were thrown straight away, every
    // later operation on this id would wait forever.
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<T>, int, T>> result;
    try {
        if constexpr (std::is_void_v<T>)
            co_await operation();
        else
            result = co_await operation();
    } catch (...) {
        failure = std::current_exception();
    }
    gate->done = true;
    // A newer caller may have registered its own gate meanwhile; only this operation's entry is
    // removed.
    if (m_pending.value(bookId) == gate)
        m_pending.remove(bookId);
    emit gate->finished();
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*result);
}

// Checks only for the sealed copy, outside the queue; a legacy ".pdf" does not count.
Task<bool> EncryptedBookStore::has(QString bookId) {
    co_return QFileInfo::exists(fileFor(bookId));
}

// Every failure, a bad id or a missing file included, is wrapped with the original as its cause;
// BookFileService inspects that cause to tell damage and file errors from other failures.
Task<QByteArray> EncryptedBookStore::read(QString bookId) {
    try {
        const QString path = fileFor(bookId);
        if (!QFileInfo::exists(path))
            throw BookFileException(QStringLiteral("%1 does not exist").arg(path));
        co_return co_await openSealed(path);
    } catch (...) {
        throw BookUnreadableException(bookId, std::current_exception());
    }
}

Task<void> EncryptedBookStore::save(QString bookId, std::shared_ptr<ByteSource> source) {
    // An invalid id is rejected before anything is queued, so it throws a plain BookFileException
    // instead of entering m_pending.
    if (!isValidBookId(bookId))
        throw BookFileException(QStringLiteral("not a book id: %1").arg(bookId));
    std::function<Task<void>()> operation = [this, bookId, source] {
        return saveInner(bookId, source);
    };
    co_await serialised<void>(bookId, std::move(operation));
}

Task<void> EncryptedBookStore::saveInner(QString bookId, std::shared_ptr<ByteSource> source) {
    // The texts are removed only after the new copy is in place, so a failed save leaves both the
    // old copy and its texts.
    co_await writeSealed(fileFor(bookId), std::move(source));
    // Texts read from an earlier copy may not fit this one.
    removeIfPresent(sibling(bookId, QStringLiteral(".hlt")));
}

// Seals `source` into `path` by way of "<path>.part", so that the file appears whole or not
// at all.
Task<void> EncryptedBookStore::writeSealed(QString path, std::shared_ptr<ByteSource> source) {
    const Running running(m_running);
    const QString directory = m_directory();
    if (!QDir().mkpath(directory))
        throw BookFileException(QStringLiteral("cannot create %1").arg(directory));
    const QString partPath = path + QStringLiteral(".part");
    // Declared outside the try so that the handler can still close it.
    DurableFile part(nativePath(partPath));
    try {
        const QByteArray key = co_await m_keys.obtainKey();
        BookCipher cipher(key);
        throwIfFailed(part.open(), "write", partPath);
        // Sealed bytes go to the part file as each block arrives, so a download is never held
        // whole in memory; a write failure is thrown from inside the sealer and ends the loop.
        BookCipher::Sealer sealer(cipher, [&part, &partPath](QByteArrayView bytes) {
            throwIfFailed(part.write(bytes.data(), static_cast<std::size_t>(bytes.size())), "write",
                          partPath);
        });
        while (const std::optional<QByteArray> block = co_await source->next())
            sealer.append(*block);
        // Writes the sealed bytes still held by the sealer; it must come before commit, or the
        // file would be cut short.
        sealer.finish();
        throwIfFailed(part.commit(), "flush", partPath);
        // Only a committed file is renamed, so the target is either the old copy or the whole new
        // one.
        throwIfFailed(replaceDurably(part.path(), nativePath(path)), "rename", partPath);
    } catch (...) {
        // Whatever failed, the part file goes: a later save starts afresh, and the earlier
        // copy, if any, stays as it was.
        part.close();
        // The result is ignored, so the original exception is rethrown whatever happens here.
        QFile::remove(partPath);
        throw;
    }
}

Task<QByteArray> EncryptedBookStore::openSealed(QString path) {
    const Running running(m_running);
    const QByteArray key = co_await m_keys.obtainKey();
    // Reading and decrypting a large book takes a while: keep it off the UI thread.
    // A QFuture only carries QException failures, so the worker hands its failure back as
    // a value and it is rethrown here unchanged.
    using Opened = std::pair<QByteArray, std::exception_ptr>;
    // Path and key are captured by value because the worker thread can outlive this stack frame.
    QFuture<Opened> opening = QtConcurrent::run([path, key]() -> Opened {
        try {
            BookCipher cipher(key);
            // Unbuffered: the cipher reads each record straight into its place.
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                throw BookFileException(
                    QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
            // The size is read here, on the worker, from the opened file.
            return {cipher.open(file, file.size()), nullptr};
        } catch (...) {
            return {QByteArray(), std::current_exception()};
        }
    });
    Opened opened = co_await opening;
    if (opened.second)
        std::rethrow_exception(opened.second);
    co_return std::move(opened.first);
}

Task<std::optional<QByteArray>> EncryptedBookStore::readPageTexts(QString bookId) {
    const QString path = sibling(bookId, QStringLiteral(".hlt"));
    // Missing texts are no error; every other failure is wrapped like a failed book read.
    if (!QFileInfo::exists(path))
        co_return std::nullopt;
    try {
        co_return co_await openSealed(path);
    } catch (...) {
        throw BookUnreadableException(bookId, std::current_exception());
    }
}

Task<void> EncryptedBookStore::savePageTexts(QString bookId, QByteArray texts) {
    const QString path = sibling(bookId, QStringLiteral(".hlt"));
    // The texts are captured by value and turned into a source only when the queue reaches this
    // operation.
    std::function<Task<void>()> operation = [this, bookId, path, texts]() {
        std::shared_ptr<ByteSource> source = std::make_shared<BufferByteSource>(texts);
        return writeSealed(path, std::move(source));
    };
    co_await serialised<void>(bookId, std::move(operation));
}

Task<void> EncryptedBookStore::removePageTexts(QString bookId) {
    const QString path = sibling(bookId, QStringLiteral(".hlt"));
    // Queued so that the removal cannot run between the writes of a text save for the same book.
    std::function<Task<void>()> operation = [path]() -> Task<void> {
        removeIfPresent(path);
        co_return;
    };
    co_await serialised<void>(bookId, std::move(operation));
}

// Not queued: it relies on m_pending to leave alone the part files that a running save still owns.
Task<int> EncryptedBookStore::removeStaleParts() {
    const QDir directory(m_directory());
    if (!directory.exists())
        co_return 0;
    int removed = 0;
    for (const QString &suffix : {QStringLiteral(".hlb.part"), QStringLiteral(".hlt.part")}) {
        const QFileInfoList entries = directory.entryInfoList(
            {QLatin1Char('*') + suffix}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo &entry : entries) {
            // A save that is running now owns its part file.
            if (m_pending.contains(entry.fileName().chopped(suffix.size())))
                continue;
            // A file that cannot be deleted is skipped without an error and not counted.
            if (QFile::remove(entry.absoluteFilePath()))
                ++removed;
        }
    }
    co_return removed;
}

Task<void> EncryptedBookStore::remove(QString bookId) {
    if (!isValidBookId(bookId))
        throw BookFileException(QStringLiteral("not a book id: %1").arg(bookId));
    std::function<Task<void>()> operation = [this, bookId] { return removeInner(bookId); };
    co_await serialised<void>(bookId, std::move(operation));
}

Task<void> EncryptedBookStore::removeInner(QString bookId) {
    // The empty suffix removes a file named just after the id. The part files can be deleted here
    // because the queue keeps any save of this id from running meanwhile.
    for (const char *suffix : {".hlb", ".hlb.part", ".hlt", ".hlt.part", ".pdf", ""})
        removeIfPresent(sibling(bookId, QString::fromLatin1(suffix)));
    co_return;
}

bool EncryptedBookStore::diawaliPdf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than four bytes, or one that cannot be opened, counts as not a PDF.
    return file.read(4) == "%PDF";
}

Task<bool> EncryptedBookStore::migrateLegacy(QString bookId) {
    if (!isValidBookId(bookId))
        throw BookFileException(QStringLiteral("not a book id: %1").arg(bookId));
    std::function<Task<bool>()> operation = [this, bookId] { return migrateLegacyInner(bookId); };
    co_return co_await serialised<bool>(bookId, std::move(operation));
}

Task<bool> EncryptedBookStore::migrateLegacyInner(QString bookId) {
    const QString legacy = sibling(bookId, QStringLiteral(".pdf"));
    // Anything that is not a regular file starting with "%PDF" is left alone and reported as not
    // migrated.
    if (!QFileInfo(legacy).isFile() || !diawaliPdf(legacy))
        co_return false;
    std::shared_ptr<ByteSource> content = std::make_shared<BufferByteSource>(readWholeFile(legacy));
    // saveInner is called, not save: this already runs inside the queue of this id, and save would
    // wait on its own gate forever.
    co_await saveInner(bookId, std::move(content));
    // The plain copy is deleted only after the sealed one has been committed, so a failure leaves
    // it to be migrated on a later try.
    removeIfPresent(legacy);
    removeIfPresent(sibling(bookId, QString()));
    co_return true;
}

Task<int> EncryptedBookStore::migrateAllLegacy() {
    const QDir directory(m_directory());
    if (!directory.exists())
        co_return 0;
    QStringList ids;
    const QFileInfoList entries =
        directory.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        // Cuts off ".pdf"; for example, "abc.pdf" gives "abc", and names that are no valid id are
        // skipped.
        const QString id = entry.fileName().chopped(4);
        if (isValidBookId(id))
            ids.append(id);
    }
    int converted = 0;
    // Books are migrated one at a time, each through its own queue, so a save or removal of the
    // same book that is already running finishes first.
    for (const QString &id : ids) {
        if (co_await migrateLegacy(id))
            ++converted;
    }
    co_return converted;
}

Task<std::optional<QByteArray>> EncryptedBookStore::readLegacyPlain(QString bookId) {
    const QString legacy = sibling(bookId, QStringLiteral(".pdf"));
    // Not queued; this yields nothing unless a regular file starting with "%PDF" is there, and
    // read errors are thrown as BookFileException.
    if (!QFileInfo(legacy).isFile() || !diawaliPdf(legacy))
        co_return std::nullopt;
    co_return readWholeFile(legacy);
}

}  // namespace halora

#include "encrypted_book_store.moc"
