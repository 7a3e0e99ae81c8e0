/*
 * Tests the encrypted book store and the file service over it, each in a fresh temporary folder. A
 * book is saved from a ByteSource to "<id>.hlb" through a "<id>.hlb.part" file that must never
 * outlive its save. The store refuses ids that are not one portable file name. The file service
 * downloads from a local test HTTP server, keeps only real PDFs, and maps every failure to one of
 * its fixed messages. Sweeps clear part files, viewer temp files and stored web pages.
 */
#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include "core/task.h"

#include "api/stream_response.h"
#include "storage/book_cipher.h"
#include "storage/book_exceptions.h"
#include "storage/book_file_service.h"
#include "storage/book_key_provider.h"
#include "storage/encrypted_book_store.h"
#include "support/await_task.h"
#include "support/fixed_book_key.h"
#include "support/test_http_server.h"

using namespace halora;

namespace {

// A source that yields some blocks and then fails, like a download that breaks off.
class BrokenSource : public ByteSource {
public:
    // Yields `blocks` blocks of 700000 bytes and then throws, so BrokenSource(3) lets 2100000
    // bytes through before failing and BrokenSource(0) fails on the first call.
    explicit BrokenSource(int blocks) : m_blocks(blocks) {}
    halora::Task<std::optional<QByteArray>> next() override {
        if (m_blocks-- > 0)
            co_return QByteArray(700000, 'x');
        throw std::runtime_error("connection reset");
    }

private:
    int m_blocks;
};

// A source that yields one block and then takes a while to finish, like a slow download.
class SlowSource : public ByteSource {
public:
    explicit SlowSource(QByteArray block) : m_block(std::move(block)) {}
    halora::Task<std::optional<QByteArray>> next() override {
        // First call: the block. Second call: a 200 ms wait, then the end. Later calls: the end at
        // once.
        if (m_step++ == 0)
            co_return m_block;
        if (m_step == 2) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(std::chrono::milliseconds(200));
            co_await timer;
        }
        co_return std::nullopt;
    }

private:
    QByteArray m_block;
    int m_step = 0;
};

QByteArray pdf(qsizetype size, char fill = 'a') {
    // A 9-byte PDF header plus `size` fill bytes, so pdf(10) is 19 bytes and starts as a PDF
    // would.
    return QByteArray("%PDF-1.4\n") + QByteArray(size, fill);
}

template <class T>
T wait(halora::Task<T> task) {
    return awaitTask(std::move(task));
}

// The BookLoadException message an opening ends with, or "" when it succeeds.
QString loadFailure(halora::Task<QByteArray> task) {
    try {
        awaitTask(std::move(task));
    } catch (const BookLoadException &e) {
        return e.message();
    }
    return QString();
}

}  // namespace

class TestBookStorage : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // One fixed key serves every store in the test, including the second store made on a
    // subfolder.
    FixedBookKey m_keys;
    std::unique_ptr<EncryptedBookStore> m_store;
    std::unique_ptr<TestHttpServer> m_server;
    // Declared before m_files, so it is destroyed after the service that uses it.
    QNetworkAccessManager m_network;
    std::unique_ptr<BookFileService> m_files;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // QVERIFY inside returns from this helper only, not from the calling test.
    void write(const QString &name, const QByteArray &content) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // An unreadable or missing file reads as empty, so comparisons fail instead of throwing.
    QByteArray contentOf(const QString &name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        const QString directory = m_dir->path();
        // The folder is captured by value; the lambda can outlive this stack frame.
        m_store = std::make_unique<EncryptedBookStore>(m_keys, [directory] { return directory; });
        m_server = std::make_unique<TestHttpServer>();
        m_files = std::make_unique<BookFileService>(
            *m_store, m_server->baseUrl().toString(),
            [this](QUrl url, StreamProgress progress) {
                // Downloads go through the shared network manager to whatever URL the service
                // builds from the server's base URL.
                return openReplyStream(m_network, QNetworkRequest(url), progress);
            },
            [directory] { return directory; });
    }

    void cleanup() {
        // The service goes first, then the store it holds; the folder goes last, after everything
        // that writes into it.
        m_files.reset();
        m_store.reset();
        m_server.reset();
        m_dir.reset();
    }

    void saveThenRead() {
        // 3 MiB + 17 bytes of fill plus the 9-byte header: three full chunks and a short tail.
        const QByteArray book = pdf(3 * 1048576 + 17);
        wait(m_store->save(QStringLiteral("b1"), std::make_shared<BufferByteSource>(book)));
        QVERIFY(QFile::exists(path(QStringLiteral("b1.hlb"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("b1.hlb.part"))));
        // The stored file must not contain the plain PDF header, so the book was not written in
        // the clear.
        QVERIFY(!contentOf(QStringLiteral("b1.hlb")).contains("%PDF"));
        QCOMPARE(wait(m_store->read(QStringLiteral("b1"))), book);
    }

    void aBrokenSaveLeavesTheOldCopyAlone() {
        const QByteArray book = pdf(5000);
        wait(m_store->save(QStringLiteral("b1"), std::make_shared<BufferByteSource>(book)));
        const QByteArray stored = contentOf(QStringLiteral("b1.hlb"));

        // The broken save fails after writing 2100000 bytes to its part file; the part must be
        // removed and the older .hlb left unchanged.
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            wait(m_store->save(QStringLiteral("b1"), std::make_shared<BrokenSource>(3))));
        QVERIFY(!QFile::exists(path(QStringLiteral("b1.hlb.part"))));
        QCOMPARE(contentOf(QStringLiteral("b1.hlb")), stored);
        QCOMPARE(wait(m_store->read(QStringLiteral("b1"))), book);
    }

    void savesOfOneBookRunOneAfterTheOther() {
        // Started together: the second waits for the first, and its file is the one that stays.
        auto first = m_store->save(QStringLiteral("b1"),
                                   std::make_shared<BufferByteSource>(pdf(3000000, 'a'), 1000));
        auto second = m_store->save(QStringLiteral("b1"),
                                    std::make_shared<BufferByteSource>(pdf(10, 'b'), 1000));
        // The second save is queued behind the first, so its 19-byte book is the one read back
        // afterwards.
        wait(std::move(first));
        wait(std::move(second));
        QCOMPARE(wait(m_store->read(QStringLiteral("b1"))), pdf(10, 'b'));
        // A failed save does not block a later delete.
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            wait(m_store->save(QStringLiteral("b1"), std::make_shared<BrokenSource>(0))));
        wait(m_store->remove(QStringLiteral("b1")));
        QVERIFY(!QFile::exists(path(QStringLiteral("b1.hlb"))));
    }

    void idsThatAreNotOneFileNameAreRefused_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("parent") << QStringLiteral("../x");
        QTest::newRow("nested") << QStringLiteral("a/b");
        QTest::newRow("backslash") << QStringLiteral("a\\b");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("empty") << QString();
        // Names that Windows refuses or turns into devices, refused everywhere so that a book
        // stored on one system can be stored on every other.
        for (const char *device : {"con", "CON", "Nul", "prn", "aux", "com1", "COM9", "lpt1",
                                   "LPT9", "con.txt", "nul.tar.gz", "aux .log", "conin$"})
            QTest::newRow(device) << QString::fromLatin1(device);
        // A superscript one after "com" is refused like a digit.
        QTest::newRow("superscript") << QStringLiteral("com\u00b9");
        for (const char *name :
             {"a:b", "a*b", "a?b", "a<b", "a>b", "a|b", "a\"b", "dot.", "space "})
            QTest::newRow(name) << QString::fromLatin1(name);
        QTest::newRow("tab") << QStringLiteral("a\tb");
        QTest::newRow("bell") << QStringLiteral("a\x07");
        QTest::newRow("delete") << QStringLiteral("a\x7f");
    }

    void idsThatAreNotOneFileNameAreRefused() {
        QFETCH(QString, id);
        // The file a "../x" id would create one folder up; it is removed first, so finding it
        // later proves an escape.
        const QString outside = QDir(m_dir->path()).absoluteFilePath(QStringLiteral("../x.hlb"));
        QFile::remove(outside);
        QVERIFY_THROWS_EXCEPTION(
            BookFileException,
            wait(m_store->save(id, std::make_shared<BufferByteSource>(pdf(10)))));
        QVERIFY_THROWS_EXCEPTION(BookUnreadableException, wait(m_store->read(id)));
        QVERIFY_THROWS_EXCEPTION(BookFileException, wait(m_store->remove(id)));
        QVERIFY(!QFile::exists(outside));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 0);
        // openOffline reports a refused id with tidakDapatDibuka.
        QCOMPARE(loadFailure(m_files->openOffline(id)), BookFileService::tidakDapatDibuka);
    }

    void idsLikeDeviceNamesButNotThemAreKept() {
        // "com10" and "lpt" lie outside the refused device names, a leading space is kept while a
        // trailing one is refused, and a dot inside a name is allowed.
        for (const char *name : {"console", "com10", "lpt", "nul-1", "con_txt", " lead", "b.1"}) {
            const QString id = QString::fromLatin1(name);
            wait(m_store->save(id, std::make_shared<BufferByteSource>(pdf(10))));
            QVERIFY2(QFile::exists(path(id + QStringLiteral(".hlb"))), name);
        }
    }

    void aFailedRenameLeavesNoPartFile() {
        // The book's name is taken by a folder that is not empty: the rename cannot replace it.
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("b1.hlb/inside")));
        QVERIFY_THROWS_EXCEPTION(
            BookFileException,
            wait(m_store->save(QStringLiteral("b1"), std::make_shared<BufferByteSource>(pdf(10)))));
        QVERIFY(!QFile::exists(path(QStringLiteral("b1.hlb.part"))));
        // The folder must survive the failed save.
        QVERIFY(QFileInfo(path(QStringLiteral("b1.hlb/inside"))).isDir());
    }

    void partFilesLeftByEarlierRunsAreSweptAtStartUp() {
        wait(m_store->save(QStringLiteral("kept"), std::make_shared<BufferByteSource>(pdf(10))));
        write(QStringLiteral("b1.hlb.part"), "cut short");
        write(QStringLiteral("b2.hlb.part"), "cut short");
        // A save that is still running keeps its part file.
        auto running = m_store->save(QStringLiteral("b3"), std::make_shared<SlowSource>(pdf(10)));
        QVERIFY(QFile::exists(path(QStringLiteral("b3.hlb.part"))));

        // The sweep must remove the stale part files while the running save keeps its own.
        wait(m_files->sweepLegacyFiles());
        QVERIFY(!QFile::exists(path(QStringLiteral("b1.hlb.part"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("b2.hlb.part"))));
        QCOMPARE(wait(m_store->read(QStringLiteral("kept"))), pdf(10));
        wait(std::move(running));
        QCOMPARE(wait(m_store->read(QStringLiteral("b3"))), pdf(10));
        // Only finished books remain: the stale part files are gone, and b3's part became b3.hlb.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
                 QStringList({QStringLiteral("b3.hlb"), QStringLiteral("kept.hlb")}));
    }

    void aFullDiskIsReportedAsSuch() {
        // Every write to /dev/full fails as on a full disk (ENOSPC).
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full on this system");
        // The part file is a link to the full device, so the download's first write fails.
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), path(QStringLiteral("b1.hlb.part"))));
        // The route fields used in this file are: status, body, content type, whether
        // Content-Length is sent, and the byte count after which the reply is cut (-1 for no cut).
        m_server->route("/asset/A-1", {200, pdf(3000000), "application/pdf", true, -1});
        QCOMPARE(loadFailure(m_files->openOnline(QStringLiteral("A-1"), QStringLiteral("b1"), {})),
                 BookFileService::penyimpananPenuh);
        // QDir::System lists special files as well, so the link itself would show here if it were
        // left behind.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::System), QStringList());
    }

    void legacyPlainFilesAreConverted() {
        write(QStringLiteral("old.pdf"), pdf(100));
        // A file named like the book without its extension is removed along with the PDF when that
        // PDF is converted.
        write(QStringLiteral("old"), "companion");
        write(QStringLiteral("fake.pdf"), "not a pdf");
        // One conversion: "fake.pdf" does not start as a PDF does, so it is not counted.
        QCOMPARE(wait(m_store->migrateAllLegacy()), 1);
        QVERIFY(!QFile::exists(path(QStringLiteral("old.pdf"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("old"))));
        QCOMPARE(wait(m_store->read(QStringLiteral("old"))), pdf(100));
        // Not a PDF: left alone and never read.
        QVERIFY(QFile::exists(path(QStringLiteral("fake.pdf"))));
        QCOMPARE(wait(m_files->isAvailableOffline(QStringLiteral("fake"))), false);
    }

    void onlineOpeningDownloadsOnceAndThenReadsTheLocalCopy_data() {
        QTest::addColumn<bool>("contentLength");
        QTest::newRow("with Content-Length") << true;
        QTest::newRow("chunked") << false;
    }

    void onlineOpeningDownloadsOnceAndThenReadsTheLocalCopy() {
        QFETCH(bool, contentLength);
        const QByteArray book = pdf(2500000);
        m_server->route("/asset/A-1", {200, book, "application/pdf", contentLength, -1});
        QList<double> progress;
        const QByteArray opened = wait(m_files->openOnline(
            QStringLiteral("A-1"), QStringLiteral("b1"), [&](double f) { progress.append(f); }));
        QCOMPARE(opened, book);
        QVERIFY(!progress.isEmpty());
        // With a Content-Length the last fraction reported is exactly 1.0; without one the total
        // is unknown and every fraction reported is 0.0.
        if (contentLength) {
            QCOMPARE(progress.last(), 1.0);
        } else {
            for (double fraction : progress)
                QCOMPARE(fraction, 0.0);
        }
        QVERIFY(wait(m_files->isAvailableOffline(QStringLiteral("b1"))));

        // The second opening reads the local copy: the server still counts one hit.
        QCOMPARE(wait(m_files->openOnline(QStringLiteral("A-1"), QStringLiteral("b1"), {})), book);
        QCOMPARE(m_server->hits("/asset/A-1"), 1);
        QCOMPARE(wait(m_files->openOffline(QStringLiteral("b1"))), book);
    }

    void aDamagedCopyIsDroppedAndFetchedAgain() {
        const QByteArray book = pdf(4000);
        m_server->route("/asset/A-1", {200, book, "application/pdf", true, -1});
        wait(m_files->openOnline(QStringLiteral("A-1"), QStringLiteral("b1"), {}));
        QByteArray stored = contentOf(QStringLiteral("b1.hlb"));
        // Flips one bit at byte 100, which lies inside the first record.
        stored[100] = char(stored[100] ^ 1);
        write(QStringLiteral("b1.hlb"), stored);

        // A copy that fails to open is reported as not stored, belumTersimpan, and deleted so it
        // cannot fail again.
        QCOMPARE(loadFailure(m_files->openOffline(QStringLiteral("b1"))),
                 BookFileService::belumTersimpan);
        QVERIFY(!QFile::exists(path(QStringLiteral("b1.hlb"))));

        // The damaged copy is put back, and openOnline must download again (a second hit) instead
        // of serving it.
        write(QStringLiteral("b1.hlb"), stored);
        QCOMPARE(wait(m_files->openOnline(QStringLiteral("A-1"), QStringLiteral("b1"), {})), book);
        QCOMPARE(m_server->hits("/asset/A-1"), 2);
    }

    void failedDownloadsLeaveNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<qsizetype>("cutAfter");
        const QByteArray portal = "<html><body>Masuk ke jaringan kampus</body></html>";
        QTest::newRow("error status")
            << 500 << pdf(3000000) << QByteArray("application/pdf") << qsizetype(-1);
        QTest::newRow("cut in the middle")
            << 200 << pdf(3000000) << QByteArray("application/pdf") << qsizetype(1500000);
        QTest::newRow("a portal's web page")
            << 200 << portal << QByteArray("text/html; charset=utf-8") << qsizetype(-1);
        // A page with a PDF content type is still refused, since its bytes do not start as a PDF
        // does.
        QTest::newRow("a web page typed as a PDF")
            << 200 << portal << QByteArray("application/pdf") << qsizetype(-1);
        // Large enough to span several records, but not a PDF, so it is refused as well.
        QTest::newRow("a large file that is no PDF")
            << 200 << QByteArray(3000000, 'x') << QByteArray("application/octet-stream")
            << qsizetype(-1);
    }

    // Nothing is kept of a download that failed or is no book, and the next opening fetches
    // again.
    void failedDownloadsLeaveNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(qsizetype, cutAfter);
        m_server->route("/asset/A-1", {status, body, type, true, cutAfter});
        QCOMPARE(loadFailure(m_files->openOnline(QStringLiteral("A-1"), QStringLiteral("b1"), {})),
                 BookFileService::gagalDiunduh);
        // No .hlb and no part file is left after any of these failures.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 0);
        QVERIFY(!wait(m_files->isAvailableOffline(QStringLiteral("b1"))));

        m_server->route("/asset/A-1", {200, pdf(4000), "application/pdf", true, -1});
        QCOMPARE(wait(m_files->openOnline(QStringLiteral("A-1"), QStringLiteral("b1"), {})),
                 pdf(4000));
        // Two hits: the failed attempt reached the server once, and the good one made the second
        // request.
        QCOMPARE(m_server->hits("/asset/A-1"), 2);
    }

    // A web page an earlier version stored as a book: the start-up sweep removes it, and one
    // met first by the reader is dropped and fetched again.
    void aStoredWebPageIsNoBook() {
        const QByteArray page = "<html><body>portal</body></html>";
        // Web pages saved directly through the store, which does not check content; only the file
        // service refuses them.
        wait(m_store->save(QStringLiteral("b1"), std::make_shared<BufferByteSource>(page)));
        wait(m_store->save(QStringLiteral("b2"), std::make_shared<BufferByteSource>(page)));
        wait(m_store->save(QStringLiteral("b3"), std::make_shared<BufferByteSource>(pdf(10))));
        m_server->route("/asset/A-1", {200, pdf(4000), "application/pdf", true, -1});
        // The stored page under b1 does not count as a book, so openOnline downloads the PDF and
        // replaces it.
        QCOMPARE(wait(m_files->openOnline(QStringLiteral("A-1"), QStringLiteral("b1"), {})),
                 pdf(4000));
        QCOMPARE(m_server->hits("/asset/A-1"), 1);

        // Only b2 still holds a page; b1 now holds the downloaded PDF and b3 was a PDF from the
        // start.
        QCOMPARE(wait(m_files->removeStoredWebPages()), 1);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
                 QStringList({QStringLiteral("b1.hlb"), QStringLiteral("b3.hlb")}));
        QCOMPARE(loadFailure(m_files->openOffline(QStringLiteral("b2"))),
                 BookFileService::belumTersimpan);
    }

    void noServiceAtAll() {
        m_server->close();
        QCOMPARE(loadFailure(m_files->openOnline(QStringLiteral("A-1"), QStringLiteral("b1"), {})),
                 BookFileService::gagalDiunduh);
    }

    void samplesStayInMemory() {
        // The id "b/1" goes into the path percent-encoded as "b%2F1".
        m_server->route("/buku/b%2F1/sample", {200, pdf(300), "application/pdf", false, -1});
        QCOMPARE(wait(m_files->openSample(QStringLiteral("b/1"), {})), pdf(300));
        // A sample is returned from memory and no file is written for it.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 0);
        // No route for "missing", so the request fails and is reported as gagalDiunduh.
        QCOMPARE(loadFailure(m_files->openSample(QStringLiteral("missing"), {})),
                 BookFileService::gagalDiunduh);
        m_server->route("/buku/portal/sample", {200, "<html></html>", "text/html", true, -1});
        QCOMPARE(loadFailure(m_files->openSample(QStringLiteral("portal"), {})),
                 BookFileService::gagalDiunduh);
    }

    void viewerTempFilesAreSwept() {
        write(QStringLiteral(".halora-view-1.pdf"), "x");
        write(QStringLiteral(".halora-view-2.pdf"), "x");
        write(QStringLiteral("keep.pdf"), "x");
        // Two files carry the viewer prefix; "keep.pdf" does not, and stays.
        QCOMPARE(wait(m_files->sweepViewerTempFiles()), 2);
        QVERIFY(QFile::exists(path(QStringLiteral("keep.pdf"))));
    }

    void availabilityIsFalseWhenTheFolderIsUnusable_data() {
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("a file where the folder should be") << false;
        QTest::newRow("a folder without read permission") << true;
    }

    void availabilityIsFalseWhenTheFolderIsUnusable() {
        QFETCH(bool, unreadable);
        // A book stored for real, then its folder made unusable.
        const QString folder = path(QStringLiteral("books"));
        // A store on a subfolder, so the test can make that folder unusable while the test's own
        // folder stays as it is.
        EncryptedBookStore store(m_keys, [folder] { return folder; });
        wait(store.save(QStringLiteral("b1"), std::make_shared<BufferByteSource>(pdf(5000, 'a'))));
        // No base URL and no opener: isAvailableOffline must not need the network.
        BookFileService files(store, QString(), {}, [] { return QString(); });
        QCOMPARE(wait(files.isAvailableOffline(QStringLiteral("b1"))), true);
        if (unreadable) {
            QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions()));
            // If the folder can still be listed with no permissions, the process ignores them, so
            // the case cannot be tested and is skipped.
            const bool stillListable = !QDir(folder).entryList(QDir::Files).isEmpty();
            if (stillListable) {
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
                QSKIP("running with rights that read any folder (root)");
            }
        } else {
            // The folder and its book are removed, and a plain file takes its name.
            QVERIFY(QDir(folder).removeRecursively());
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const bool available = wait(files.isAvailableOffline(QStringLiteral("b1")));
        // Rights are restored before the comparison, so QTemporaryDir can delete the folder even
        // when the check fails.
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(available, false);
    }
};

QTEST_GUILESS_MAIN(TestBookStorage)
#include "test_book_storage.moc"
