#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include "core/task.h"

#include "core/byte_source.h"

namespace halora {

class BookKeyProvider;

// One encrypted file per book in the offline books folder, and beside it the text of its pages
// ("<id>.hlt"), sealed the same way. Saves appear atomically (written to
// "<id>.hlb.part", flushed to disk, then renamed; a failed save removes its part file), and save,
// delete and legacy conversion of one book run strictly one after another.
class EncryptedBookStore {
public:
    using DirectoryFunction = std::function<QString()>;

    EncryptedBookStore(BookKeyProvider &keys, DirectoryFunction directory);
    ~EncryptedBookStore();

    static QString fileNameFor(const QString &bookId) { return bookId + QStringLiteral(".hlb"); }
    // The folder of the stored books.
    QString directory() const { return m_directory(); }
    // Throws BookFileException for an id that is not one plain file-name component.
    QString fileFor(const QString &bookId) const;

    Task<bool> has(QString bookId);
    // The decrypted book; any failure is a BookUnreadableException carrying its cause.
    Task<QByteArray> read(QString bookId);
    Task<void> save(QString bookId, std::shared_ptr<ByteSource> source);
    // Removes the book with its page texts.
    Task<void> remove(QString bookId);
    // The plain bytes of the stored page texts, or nothing when there are none. A file that
    // cannot be opened (damaged, sealed with another key) is a BookUnreadableException.
    Task<std::optional<QByteArray>> readPageTexts(QString bookId);
    // Seals `texts` beside the book, replacing earlier ones. Saving the book again drops them,
    // so they always belong to the copy stored.
    Task<void> savePageTexts(QString bookId, QByteArray texts);
    Task<void> removePageTexts(QString bookId);
    Task<bool> migrateLegacy(QString bookId);
    Task<int> migrateAllLegacy();
    // Removes the part files that saves of earlier runs left behind when the app stopped during
    // them (a crash, a power cut); those of saves running now stay. Yields how many went.
    Task<int> removeStaleParts();
    Task<std::optional<QByteArray>> readLegacyPlain(QString bookId);
    static bool diawaliPdf(const QString &path);
    // Whether no operation is under way (one waiting for the key, a worker or an earlier save
    // counts). Whoever destroys the store while an event loop keeps running waits for this
    // first: an operation resumed later would touch a store that is gone.
    bool isIdle() const { return m_running == 0; }

private:
    class Gate;
    // Counts an operation as under way for as long as it lives.
    class Running {
    public:
        explicit Running(int &count) : m_count(count) { ++m_count; }
        ~Running() { --m_count; }
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;

    private:
        int &m_count;
    };
    QString sibling(const QString &bookId, const QString &suffix) const;
    Task<void> saveInner(QString bookId, std::shared_ptr<ByteSource> source);
    Task<void> removeInner(QString bookId);
    Task<void> writeSealed(QString path, std::shared_ptr<ByteSource> source);
    // Reads and opens a sealed file off the UI thread; throws what the reading or opening threw.
    Task<QByteArray> openSealed(QString path);
    Task<bool> migrateLegacyInner(QString bookId);
    // Runs `operation` after every earlier serialised operation on the same book.
    template <class T>
    Task<T> serialised(QString bookId, std::function<Task<T>()> operation);

    BookKeyProvider &m_keys;
    DirectoryFunction m_directory;
    QHash<QString, std::shared_ptr<Gate>> m_pending;
    int m_running = 0;
};

}  // namespace halora
