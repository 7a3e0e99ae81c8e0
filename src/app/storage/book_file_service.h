#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include "core/task.h"

#include "api/stream_response.h"

namespace halora {

class EncryptedBookStore;

// What the readers call to get a book: from the local copy, by download (sealed while it
// arrives), offline only, or as a sample kept in memory. Every failure that reaches a screen is a
// BookLoadException with a message ready to show.
class BookFileService : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(double fraction)>;
    using DownloadFunction = std::function<Task<StreamResponse>(QUrl, StreamProgress)>;
    using DirectoryFunction = std::function<QString()>;

    static inline const QString gagalDiunduh =
        QStringLiteral("Buku gagal diunduh. Periksa koneksi lalu coba lagi.");
    static inline const QString penyimpananPenuh =
        QStringLiteral("Penyimpanan perangkat penuh. Kosongkan ruang lalu coba lagi.");
    static inline const QString belumTersimpan = QStringLiteral(
        "Buku belum tersimpan di perangkat ini. Sambungkan ke internet untuk membukanya.");
    static inline const QString penyimpananTidakBisaDibuka = QStringLiteral(
        "Penyimpanan buku di perangkat ini sedang tidak bisa dibuka. Tutup lalu buka lagi "
        "aplikasinya.");
    static inline const QString tidakDapatDibuka =
        QStringLiteral("Buku tidak dapat dibuka. Coba lagi beberapa saat lagi.");
    // Temporary files of the PDF viewer look like ".halora-view-*.pdf". The reader keeps books
    // in memory only, so these are leftovers of other builds.
    static inline const QString viewerTempPrefix = QStringLiteral(".halora-view-");

    BookFileService(EncryptedBookStore &store, QString serviceBaseUrl, DownloadFunction download,
                    DirectoryFunction temporaryDirectory, QObject *parent = nullptr);

    Task<QByteArray> openOnline(QString assetId, QString bookId, Progress progress);
    Task<QByteArray> openOffline(QString bookId);
    Task<QByteArray> openSample(QString bookId, Progress progress);
    Task<bool> isAvailableOffline(QString bookId);
    // The text of every page of a stored book, stored by an earlier reading, or nothing. Texts
    // that cannot be read (damaged, sealed with an earlier key) are removed, to be read again
    // from the book.
    Task<std::optional<QStringList>> readPageTexts(QString bookId);
    // Stores the text of every page beside the book; a failure is only logged.
    Task<void> savePageTexts(QString bookId, QStringList texts);
    // Removes the book's copy on the device (nothing happens when there is none).
    Task<void> removeOffline(QString bookId);
    // The start-up clean-up of the books folder: part files of saves that never finished, then
    // plain PDFs of earlier versions, converted. Errors are only logged.
    Task<void> sweepLegacyFiles();
    // Removes the small stored copies that are no PDF (web pages stored as books by earlier
    // versions); yields how many went.
    Task<int> removeStoredWebPages();
    Task<int> sweepViewerTempFiles();

    // Where the encrypted copy of the book is (or would be) stored.
    QString fileFor(const QString &bookId) const;
    QUrl assetUrl(const QString &assetId) const;
    QUrl sampleUrl(const QString &bookId) const;

private:
    Task<std::optional<QByteArray>> readStored(QString bookId);
    Task<QByteArray> openOnlineInner(QString assetId, QString bookId, Progress progress);
    Task<QByteArray> openSampleInner(QString bookId, Progress progress);
    static StreamProgress adapt(Progress progress);

    EncryptedBookStore &m_store;
    QString m_serviceBaseUrl;
    DownloadFunction m_download;
    DirectoryFunction m_temporaryDirectory;
};

}  // namespace halora
