/*
 * Drives reading sessions of ReadController against a local TestHttpServer, an EncryptedBookStore
 * and an SQLite file in a fresh temporary directory, and a clock the test sets by hand. `init`
 * builds these fixtures anew for each test and holds the books b1, b9 and m1 for member u1. The
 * server's handler answers from the test's own fields (`m_bookJson`, `m_held`,
 * `m_checkBehindPortal`, `m_percent`), so a test changes them to change what the service says.
 * Sessions start through `startedWith`, which wires the controller's hooks to `m_now`, the
 * temporary directory and a reload counter, then waits for `start()` to finish. Screen tests load
 * ReadPage.qml into a QQuickView that takes ownership of its controller. `cleanup` waits for the
 * store to go idle, then releases the client, the file service, the store and the SQL helper in
 * that order.
 */
#include <QAccessible>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>

#include "api/api_client.h"
#include "app_bootstrap.h"
#include "channel/local_messenger.h"
#include "core/byte_source.h"
#include "core/messages.h"
#include "documents.h"
#include "presentation/read/controller/read_controller.h"
#include "presentation/read/controller/reader_view_state.h"
#include "reader/pdf_view.h"
#include "reader/screen_guard.h"
#include "sql/buku_queries.h"
#include "sql/sql_helper.h"
#include "storage/book_exceptions.h"
#include "storage/book_file_service.h"
#include "storage/book_key_provider.h"
#include "storage/encrypted_book_store.h"
#include "storage/shared_preferences_manager.h"
#include "support/await_task.h"
#include "support/fixed_book_key.h"
#include "support/test_http_server.h"
#include "support/tiny_pdf.h"

using namespace halora;

namespace {

// The catalogue book the server returns for /buku/b1 until a test swaps `m_bookJson`: listed with
// 12 pages and the asset a1, which collection sessions fetch.
const QByteArray bookJson =
    R"({"result":{"id":"b1","judul":"Laut","penulis":"Sari","jumlahHalaman":12,"assetBukuId":"a1"}})";

// A book of the member's collection: its own id, listed with 12 pages.
const QByteArray memberBookJson =
    R"({"result":{"id":"m1","judul":"Laut","penulis":"Sari","jumlahHalaman":12,"assetBukuId":"a1"}})";

// Markup in a name the service sends: shown as markup, it would put a link on the screen.
const QString linkedName = QStringLiteral("<a href=\"https://contoh.invalid/x\">Laut</a>");

// Depth-first and pre-order: returns the first item that is visible and satisfies `wanted`, or
// null when no item under `root` does. A hidden item is never returned, but its children are still
// walked.
QQuickItem *findItem(QQuickItem *root, const std::function<bool(QQuickItem *)> &wanted) {
    // Visibility is checked before `wanted`, so a predicate that does work per item, such as the
    // link probe below, runs only on visible items.
    if (root->isVisible() && wanted(root))
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, wanted))
            return found;
    return nullptr;
}

// Matches the QML `objectName`, which is how the tests find the reader's buttons, fields and
// panels.
QQuickItem *named(QQuickItem *root, const QString &objectName) {
    return findItem(root,
                    [&objectName](QQuickItem *item) { return item->objectName() == objectName; });
}

// A visible item whose `text` is exactly `text` (rows of the sheets carry no names of their own).
QQuickItem *withText(QQuickItem *root, const QString &text) {
    // Compares the whole string. An item without a `text` property yields an invalid variant whose
    // string is empty, so an empty `text` would match the first visible item of any kind.
    return findItem(
        root, [&text](QQuickItem *item) { return item->property("text").toString() == text; });
}

// Whether any text under `root` carries a link somewhere along its middle line.
bool showsLink(QQuickItem *root) {
    // Probes each visible QQuickText through its invokable `linkAt`, along the item's vertical
    // middle only. A link on another line of a multi-line text would not be seen.
    return findItem(root, [](QQuickItem *item) {
               // Other items can have no `linkAt`, so they are skipped before any call is made.
               if (!item->inherits("QQuickText"))
                   return false;
               // Samples every second pixel from x = 1; for a width of 10 that is x = 1, 3, 5, 7
               // and 9. An item of width 1 or less is not probed at all.
               for (qreal x = 1; x < item->width(); x += 2) {
                   QString link;
                   // The call goes by name at run time; if it fails, `link` stays empty and the
                   // point counts as no link.
                   QMetaObject::invokeMethod(item, "linkAt", Q_RETURN_ARG(QString, link),
                                             Q_ARG(qreal, x), Q_ARG(qreal, item->height() / 2));
                   // Stops at the first point that carries a link, so one link anywhere along the
                   // line is enough.
                   if (!link.isEmpty())
                       return true;
               }
               return false;
           }) != nullptr;
}

// A book of the demo service's kind: a title page, then `pages` pages of sentences.
QByteArray seededBook(int pages) {
    // The directory and the file in it are removed when this function returns, so the bytes are
    // read into memory before that.
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("book.pdf"));
    // Seed 7 has to match the `service::pageSentence(7, ...)` calls that look for a known line in
    // the stored page texts. No pictures are drawn, and the default for chapters applies.
    service::writeBookPdf(path.toStdString(), "Laut", "Sari", pages, 0, 7);
    // A failed open is not checked; the read then returns empty bytes and the caller sees an empty
    // book.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Returns empty bytes when the file cannot be opened, so a missing file reads the same as an empty
// one.
QByteArray fileContent(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY here records the failure and returns from this helper only; the calling test
// goes on to its next line.
void click(QQuickWindow *window, QQuickItem *item) {
    QVERIFY(item);
    // Scene coordinates of a QQuickView's content are window coordinates, which is what QTest
    // expects for the click.
    const QPoint centre =
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    // A full press and release at the centre; an item covered by another at that point gets no
    // click.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
}

}  // namespace

// The reading session against a local HTTP server, a real SQLite file and a clock of its own.
class TestReadController : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The key every store of the test seals with. The "another key" case builds a second store
    // with a different FixedBookKey to make sealed page texts this one cannot open.
    FixedBookKey m_keys;
    // Holds b1.hlb and b1.hlt under the temporary directory; the file service below keeps a
    // reference to it.
    std::unique_ptr<EncryptedBookStore> m_store;
    std::unique_ptr<TestHttpServer> m_server;
    // The stream opener given to the file service fetches through this manager.
    QNetworkAccessManager m_network;
    std::unique_ptr<BookFileService> m_files;
    std::unique_ptr<SharedPreferencesManager> m_preferences;
    // Replaced at the start of each session, so each session can point at the test server or at a
    // URL that cannot be reached.
    std::unique_ptr<APIClient> m_client;
    std::unique_ptr<SQLHelper> m_sql;
    // Passed to every controller; the banner test uses `Messages::instance()` instead.
    Messages m_messages{nullptr};
    // The only clock controllers see (through `hooks.now`). Tests move it forward to create time
    // spent on a page or to pass a loan's end.
    QDateTime m_now;
    // Counts calls of the `reloadCollections` hook, so a test can check whether finishing a book
    // asked for a reload.
    int m_collectionReloads = 0;
    // Read by the handler each time /poin-membaca/cek-status/ is asked, so set it before the
    // session loads the review.
    double m_percent = 0;

    // Served for /buku/b1; `init` resets it, so a swapped answer lasts for one test only.
    QByteArray m_bookJson = bookJson;
    // The books the service lists for the member, and how it answers the question.
    QSet<QByteArray> m_held;
    // When set, the collection check answers 200 with an HTML page, so the service's answer
    // carries no verdict on holding.
    bool m_checkBehindPortal = false;

    // The member's row of a book, as the collection's synchronisation writes it.
    void holdBook(const QString &id) {
        // Writes the member's row for `id` and lists it with the service, so both the local row
        // and the online check report the book as held.
        ModelBukuSql row;
        row.idBuku = id;
        row.idUser = QStringLiteral("u1");
        row.totalPages = 12;
        // The loan ends 14 days after the current clock. Moving `m_now` 15 days on passes that
        // end, and the session then refuses with "Masa baca berakhir".
        row.expired = m_now.addDays(14);
        row.status = QStringLiteral("Belum Dibaca");
        row.judul = QStringLiteral("Laut");
        row.penulis = QStringLiteral("Sari");
        row.tipe = QStringLiteral("Pinjam");
        // Blocks until the row is written, so a session started next already sees it.
        awaitTask(insertBukuSQLite(*m_sql, row));
        m_held.insert(id.toUtf8());
    }

    // The returned pointer owns the controller and deletes it at the end of the caller's scope;
    // never hand such a controller to `showScreen`, which reparents it.
    std::unique_ptr<ReadController> session(const QString &type, const QString &serviceUrl = {}) {
        return std::unique_ptr<ReadController>(started(type, serviceUrl));
    }

    // The book is b1 from the catalogue in every case. It is a sample exactly when `type` is
    // "sample"; any other text opens the whole book.
    ReadController *started(const QString &type, const QString &serviceUrl = {}) {
        return startedWith(
            ReadController::Arguments{
                "b1", type == "sample", ReadController::Source::catalogue, {}},
            serviceUrl);
    }

    // `profileMember` is the member of the loaded profile; without one the member kept on the
    // device ("u1") owns the rows.
    ReadController *startedWith(ReadController::Arguments arguments, const QString &serviceUrl = {},
                                const QString &profileMember = QStringLiteral("u1")) {
        // A new client per session. A `serviceUrl` that cannot be reached makes the session behave
        // as if the device were offline.
        m_client = std::make_unique<APIClient>(
            serviceUrl.isEmpty() ? m_server->baseUrl().toString() : serviceUrl, *m_preferences);
        ReadController::Hooks hooks;
        // An empty `profileMember` stands for no loaded profile; the row then belongs to the
        // member from `storedMemberId`.
        hooks.memberId = [profileMember] { return profileMember; };
        // Answers u1 without waiting, matching the rows that `holdBook` writes.
        hooks.storedMemberId = []() -> halora::Task<QString> { co_return QStringLiteral("u1"); };
        hooks.reloadCollections = [this] { ++m_collectionReloads; };
        hooks.now = [this] { return m_now; };
        hooks.supportDirectory = [this] { return m_dir->path(); };
        hooks.preferences = m_preferences.get();
        // Allocated with new and handed out raw: the caller owns it, through `session`'s
        // unique_ptr or through the window that `showScreen` parents it to.
        auto *controller = new ReadController(*m_client, *m_files, *m_sql, m_messages, nullptr,
                                              hooks, std::move(arguments));
        // Waits for `start()` to finish, so the book lookup, the holding check and the opening of
        // any stored copy are done before the test reads `pdfReady` or `errorMessage`.
        awaitTask(controller->start());
        return controller;
    }

    // The reader screen itself, in an offscreen window, on a session handed to the page.
    // Outlives every screen: the window's objects go before it.
    LocalMessenger m_messenger;

    // Owns the window; dropping the Screen destroys the view and, with it, the controller that
    // `showScreen` parented to it.
    struct Screen {
        std::unique_ptr<QQuickView> view;
        QQuickItem *root() const { return view->contentItem(); }
    };

    // Returns null when the window is never exposed; callers check with `QVERIFY(screen)` before
    // using it.
    std::unique_ptr<Screen> showScreen(ReadController *controller, QSize size = {1000, 800}) {
        auto screen = std::make_unique<Screen>();
        screen->view = std::make_unique<QQuickView>();
        // The root item follows the window's size, so a later `resize` lays the page out again at
        // the new width.
        screen->view->setResizeMode(QQuickView::SizeRootObjectToView);
        AppBootstrap::Options options;
        options.dataDir = qEnvironmentVariable("HALORA_DATA_DIR");
        options.messenger = &m_messenger;
        options.preferencesFile = m_dir->filePath(QStringLiteral("screen.ini"));
        options.booksDirectory = m_dir->filePath(QStringLiteral("books"));
        // Set up on the view's own engine and attached to it before `setSource`, so the page is
        // created with it already in place.
        auto *app = new AppBootstrap(options, screen->view->engine());
        app->attach(screen->view->engine());
        // The screen's session goes with its window.
        controller->setParent(screen->view.get());
        // Set before `setSource`, so the root object is created with its book id and controller
        // already present.
        screen->view->setInitialProperties(
            {{QStringLiteral("bookId"), QStringLiteral("b1")},
             {QStringLiteral("controller"), QVariant::fromValue<QObject *>(controller)}});
        screen->view->resize(size);
        screen->view->setSource(QUrl(QStringLiteral("qrc:/Halora/presentation/read/ReadPage.qml")));
        // Load errors only print a warning; the test then fails later, when `named` finds none of
        // the page's items.
        if (screen->view->status() != QQuickView::Ready)
            qWarning() << screen->view->errors();
        screen->view->show();
        // Waiting for exposure makes item sizes and scene positions valid before any click is
        // computed.
        if (!QTest::qWaitForWindowExposed(screen->view.get()))
            return nullptr;
        return screen;
    }

    // Empty when b1 has no row for u1, which is how the refusal test checks that the reader wrote
    // nothing.
    std::optional<ModelBukuSql> row() { return awaitTask(getOneBukuSQLite(*m_sql, "b1", "u1")); }

    void storeBook(const QByteArray &pdf) {
        // Saving a new copy also removes page texts stored beside the old one, as the page-text
        // test checks.
        awaitTask(m_store->save("b1", std::make_shared<BufferByteSource>(pdf)));
    }

    // The viewer of a shown reader, once its book is open.
    static PdfView *openViewer(Screen &screen) {
        // Polls every 20 ms, for at most 20 s, until the viewer counts pages. Returns null if
        // there is no "pdfView" or the book never opens.
        auto *viewer = qobject_cast<PdfView *>(named(screen.root(), "pdfView"));
        QDeadlineTimer deadline(20000);
        while (viewer && viewer->pageCount() == 0 && !deadline.hasExpired())
            QTest::qWait(20);
        return viewer && viewer->pageCount() > 0 ? viewer : nullptr;
    }

    // How many page texts are stored beside b1 under the test's key; -1 for none.
    int storedPageTexts() {
        // Both an empty result and a read that throws, for damaged texts or texts sealed with
        // another key, come back as -1.
        try {
            const std::optional<QStringList> texts = awaitTask(m_files->readPageTexts("b1"));
            return texts ? int(texts->size()) : -1;
        } catch (...) {
            return -1;
        }
    }

private slots:
    // Runs before every test, so no test sees another's files, rows, server counts or clock.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        const QString directory = m_dir->path();
        // The store, the file service and the SQL helper share this directory, so the book, its
        // page texts and the database sit side by side.
        m_store = std::make_unique<EncryptedBookStore>(m_keys, [directory] { return directory; });
        m_server = std::make_unique<TestHttpServer>();
        // Routes are checked in order: exact book paths first, then the prefixed ones, then any
        // POST, then a 404 for the rest.
        m_server->setHandler([this](const QByteArray &method, const QByteArray &path,
                                    const QHash<QByteArray, QByteArray> &) {
            // A catalogue session for b1 asks here first; the answer is whatever `m_bookJson`
            // holds at that moment.
            if (path == "/buku/b1")
                return TestHttpServer::Reply{200, m_bookJson, "application/json"};
            if (path == "/buku-anggota/m1")
                return TestHttpServer::Reply{200, memberBookJson, "application/json"};
            // The holding check: a portal's HTML page when `m_checkBehindPortal` is set, else 200
            // for a held id and 404 for the rest.
            if (path.startsWith("/koleksi/check/")) {
                if (m_checkBehindPortal)
                    return TestHttpServer::Reply{200, "<html>Masuk</html>", "text/html"};
                // Takes the id after the prefix, so "/koleksi/check/b1" looks up "b1".
                if (m_held.contains(path.mid(int(strlen("/koleksi/check/")))))
                    return TestHttpServer::Reply{200, R"({"result":{"id":"k1"}})",
                                                 "application/json"};
                return TestHttpServer::Reply{404, R"({"message":"Buku belum ada di koleksi Anda"})",
                                             "application/json"};
            }
            // Reports `m_percent` as a JSON number; for example, 80.5 is sent as 80.5 in the reply
            // body.
            if (path.startsWith("/poin-membaca/cek-status/"))
                return TestHttpServer::Reply{200,
                                             QByteArray(R"({"result":{"persentaseBacaBuku":)") +
                                                 QByteArray::number(m_percent) + "}}",
                                             "application/json"};
            if (path.startsWith("/poin-membaca/resensi/"))
                return TestHttpServer::Reply{200, R"({"result":{"resensi":"Bagus"}})",
                                             "application/json"};
            // Any other POST succeeds with an empty result, the reading-duration report among
            // them; tests count these through `hits` and read the last body.
            if (method == "POST")
                return TestHttpServer::Reply{200, R"({"result":{}})", "application/json"};
            // The member book m2 falls through to here, which makes the "cannot be found" test's
            // lookup fail.
            return TestHttpServer::Reply{404, R"({"message":"Tidak ada"})", "application/json"};
        });
        // Files are fetched from the test server by streaming through `m_network`, and stored in
        // the same encrypted store the tests inspect.
        m_files = std::make_unique<BookFileService>(
            *m_store, m_server->baseUrl().toString(),
            [this](QUrl url, StreamProgress progress) {
                return openReplyStream(m_network, QNetworkRequest(url), progress);
            },
            [directory] { return directory; });
        m_preferences = std::make_unique<SharedPreferencesManager>(m_dir->filePath("p.ini"));
        m_sql = std::make_unique<SQLHelper>([directory] { return directory; });
        // A fixed start for the test's clock; the expected expiry message is built from this
        // moment plus the loan's 14 days.
        m_now = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
        m_bookJson = bookJson;
        m_collectionReloads = 0;
        m_held.clear();
        m_checkBehindPortal = false;
        // b9 stands for the catalogue book of a collection entry and m1 for the member's own book;
        // all three are held when a test starts.
        for (const char *id : {"b1", "b9", "m1"})
            holdBook(QString::fromLatin1(id));
    }

    // Runs after every test, including failed ones.
    void cleanup() {
        // A closed reader may still be reading or storing page texts: the store outlives that.
        QTRY_VERIFY_WITH_TIMEOUT(m_store->isIdle(), 20000);
        // The file service holds a reference to `m_store`, so it goes before the store does.
        m_client.reset();
        m_files.reset();
        m_store.reset();
        m_sql.reset();
    }

    // Time on a page is reported in whole seconds and only from 5 s on: 5500 ms reports 5, while
    // 4900 ms and 800 ms report nothing.
    void pageTiming_data() {
        QTest::addColumn<int>("millis");
        QTest::addColumn<int>("reported");
        QTest::newRow("5.5 s reports 5") << 5500 << 5;
        QTest::newRow("4.9 s reports nothing") << 4900 << 0;
        QTest::newRow("a quick turn reports nothing") << 800 << 0;
    }

    // Stays on page 3 for `millis` of the test's clock, then turns to page 4; turning the page is
    // what sends page 3's duration.
    void pageTiming() {
        QFETCH(int, millis);
        QFETCH(int, reported);
        auto controller = session("read");
        controller->onPageChanged(3);
        m_now = m_now.addMSecs(millis);
        // The controller reads `m_now` here, so moving the clock alone does not measure the time
        // on the page.
        controller->tickPageTimer();
        controller->onPageChanged(4);
        const QByteArray path = "/laporan-literasi/durasi-membaca";
        // The absence of a request can only be checked by waiting; 200 ms gives any request time
        // to arrive.
        if (!reported) {
            QTest::qWait(200);
            QCOMPARE(m_server->hits(path), 0);
            return;
        }
        QTRY_COMPARE(m_server->hits(path), 1);
        const QJsonObject body = QJsonDocument::fromJson(m_server->lastBody()).object();
        QCOMPARE(body.value("bukuId").toString(), QStringLiteral("b1"));
        // The report lists durations per page; the first entry is the page that was left.
        const QJsonObject page = body.value("durasiHalaman").toArray().at(0).toObject();
        QCOMPARE(page.value("halaman").toInt(), 3);
        QCOMPARE(page.value("durasi").toInt(), reported);
    }

    // The last page seen only rises. A save is pending after a change and still happens on close,
    // and reaching the listed last page marks the book finished.
    void progressOnlyRisesAndIsSavedOnClose() {
        auto controller = session("read");
        QCOMPARE(row()->status, QStringLiteral("Belum Dibaca"));
        // The info sheet leaves out what the book does not have (here the ISBN).
        QStringList labels;
        for (const Fact &info : controller->info()->facts())
            labels.append(info.label);
        QCOMPARE(labels, (QStringList{"Judul", "Penulis", "Jumlah Halaman"}));
        // A forward move starts the save timer, which the test reads through `saveTimerActive`.
        controller->onPageChanged(5);
        QVERIFY(controller->saveTimerActive());
        // Going back does not lower the last page seen.
        controller->onPageChanged(2);
        QCOMPARE(controller->lastPageSeen(), 5);
        // Closed before the two seconds are up: saved all the same.
        controller->onClose();
        // The save is asynchronous, so the row is polled until it shows page 5.
        QTRY_COMPARE(row()->lastPageSeen, 5);
        QCOMPARE(row()->status, QStringLiteral("Belum Selesai"));

        // The last page finishes the book; going back to page 1 in a new session keeps it.
        auto again = session("read");
        QCOMPARE(again->lastPageSeen(), 5);
        // Sets the last page to 12, so reaching page 12 finishes the book.
        again->setTotalPages(12);
        again->onPageChanged(12);
        // Returning to page 1 after the last page still starts a save, but neither the finished
        // status nor the last page seen goes back.
        again->onPageChanged(1);
        QVERIFY(again->saveTimerActive());
        again->onClose();
        QTRY_COMPARE(row()->status, QStringLiteral("Selesai Dibaca"));
        QCOMPARE(row()->lastPageSeen, 12);
    }

    // A sample caps reading at page 10: turning to 11 asks for a jump back to 10, and nothing is
    // saved, so the row keeps its first page.
    void aSampleStopsAtPageTenAndSavesNothing() {
        auto controller = session("sample");
        QSignalSpy jumps(controller.get(), &ReadController::jumpRequested);
        controller->onPageChanged(11);
        QCOMPARE(jumps.size(), 1);
        QCOMPARE(jumps.at(0).at(0).toInt(), 10);
        QVERIFY(!controller->saveTimerActive());
        controller->onClose();
        QTest::qWait(100);
        QCOMPARE(row()->lastPageSeen, 1);
    }

    // A stored copy the viewer cannot read goes, so that the next opening fetches it again
    // instead of failing for ever; a sample leaves the member's copy alone.
    void aCopyTheViewerCannotReadIsRemoved() {
        // Starts like a PDF but is not a whole book, so the stored copy exists while the viewer
        // cannot read it.
        storeBook(QByteArray("%PDF-1.4 not a whole book"));
        auto sample = session("sample");
        // A sample's drop leaves the copy where it is; the check after 100 ms finds it still
        // available offline.
        sample->dropUnreadableCopy();
        QTest::qWait(100);
        QVERIFY(awaitTask(m_files->isAvailableOffline("b1")));

        auto controller = session("read");
        // The copy is ready as bytes; only the viewer finds out that it cannot be read.
        QVERIFY(controller->pdfReady());
        // The full session's drop shows the "cannot open" message and removes the copy
        // asynchronously.
        controller->dropUnreadableCopy();
        QCOMPARE(controller->errorMessage(), BookFileService::tidakDapatDibuka);
        QTRY_VERIFY(!awaitTask(m_files->isAvailableOffline("b1")));
    }

    // A book opens only for a member the service lists it for: a copy kept on the device closes
    // as soon as the service says the member no longer holds it, and, with the service out of
    // reach, once the loan's end has passed. The reader writes no row of its own.
    void aBookNoLongerHeldCloses() {
        // A stored copy exists, so any refusal comes from the holding check and not from a missing
        // file.
        storeBook(QByteArray("%PDF-1.4 x"));
        // The book is no longer listed for the member (the check answers 404), and the local row
        // is deleted too.
        m_held.remove("b1");
        awaitTask(deleteBukuSQLite(*m_sql, "b1", "u1"));
        auto refused = session("read");
        QTRY_COMPARE(refused->errorMessage(),
                     QStringLiteral("Buku ini tidak ada di koleksi Anda. Pinjam atau sewa buku "
                                    "ini untuk membacanya."));
        QVERIFY(!refused->pdfReady());
        // Page changes and closing a refused session must not create a row again.
        refused->onPageChanged(3);
        refused->onClose();
        QTest::qWait(100);
        QVERIFY(!row());

        // Behind a portal the service cannot say: the end last synchronised decides.
        m_checkBehindPortal = true;
        // Restores the row with an end 14 days ahead. Behind the portal the check cannot say, so
        // only that end decides.
        holdBook(QStringLiteral("b1"));
        auto held = session("read");
        QTest::qWait(200);
        QVERIFY(held->pdfReady());
        QCOMPARE(held->errorMessage(), QString());
        // Fifteen days later the synchronised end has passed, and a new session refuses.
        m_now = m_now.addDays(15);
        auto ended = session("read");
        QTRY_VERIFY(ended->errorMessage().startsWith(QStringLiteral("Masa baca berakhir ")));
        QVERIFY(!ended->pdfReady());
    }

    void offlineReadsTheStoredCopy() {
        // First a session online leaves the row; then the book is stored on the device.
        session("read")->onClose();
        QVERIFY(row());
        awaitTask(
            m_store->save("b1", std::make_shared<BufferByteSource>(QByteArray("%PDF-1.4 x"))));
        // Reset so the count covers only the offline session that follows.
        m_collectionReloads = 0;

        // The service cannot be reached, so the session falls back to the stored copy and reports
        // itself offline.
        auto controller = session("read", QStringLiteral("http://127.0.0.1:9"));
        QVERIFY(controller->offline());
        QVERIFY(controller->pdfReady());
        QCOMPARE(controller->errorMessage(), QString());
        controller->onPageChanged(3);
        controller->onClose();
        // The last page is saved to the local row even without the service.
        QTRY_COMPARE(row()->lastPageSeen, 3);
        // Finishing or saving offline asks for no reload of the collections.
        QCOMPARE(m_collectionReloads, 0);
    }

    void theDeviceCopyOpensWithoutTheServiceOrAProfile() {
        session("read")->onClose();
        awaitTask(
            m_store->save("b1", std::make_shared<BufferByteSource>(QByteArray("%PDF-1.4 x"))));
        // The number of book lookups so far, to prove that the device session adds none.
        const int asked = m_server->hits("/buku/b1");
        m_collectionReloads = 0;

        // A device session with no profile (an empty member), run on the row from the earlier
        // online session.
        const ReadController::Arguments device{"b1", false, ReadController::Source::device, {}};
        std::unique_ptr<ReadController> controller(startedWith(device, {}, QString()));
        QVERIFY(controller->pdfReady());
        QCOMPARE(controller->errorMessage(), QString());
        // A device copy offers no review and does not guard the display.
        QVERIFY(!controller->reviewOffered());
        QVERIFY(!controller->guardsDisplay());
        controller->onPageChanged(4);
        // Thirty seconds on page 4 would be reported in a catalogue session; here no report is
        // sent.
        m_now = m_now.addSecs(30);
        controller->tickPageTimer();
        controller->onPageChanged(5);
        controller->onClose();
        QTRY_COMPARE(row()->lastPageSeen, 5);
        QTest::qWait(100);
        QCOMPARE(m_server->hits("/buku/b1"), asked);
        QCOMPARE(m_server->hits("/laporan-literasi/durasi-membaca"), 0);
        QCOMPARE(m_collectionReloads, 0);

        // Once the loan has ended by the dates last synchronised, the copy stays closed.
        const QList<QPair<QString, QVariant>> ended{
            {QStringLiteral("expired"), ModelBukuSql::formatDateTime(m_now.addSecs(-60))}};
        awaitTask(updateBukuSQLite(*m_sql, "b1", "u1", ended));
        std::unique_ptr<ReadController> expired(startedWith(device, {}, QString()));
        QVERIFY(!expired->pdfReady());
        // The message names the end date taken from the row, in the format the reader shows.
        QVERIFY(expired->errorMessage().startsWith(QStringLiteral("Masa baca berakhir 1 Des")));
    }

    // The catalogue book id that the route names (empty when it names none), and whether the
    // session is a sample.
    void collectionBooks_data() {
        QTest::addColumn<QString>("bukuId");
        QTest::addColumn<bool>("sample");
        QTest::newRow("with the catalogue book") << QStringLiteral("b9") << false;
        QTest::newRow("without it") << QString() << false;
        QTest::newRow("a sample") << QStringLiteral("b9") << true;
    }

    // A book of the collection: kept and reported under the catalogue book when the route names
    // it (else under the member's book), opened whole even as a sample, finished by its listed
    // page count.
    void collectionBooks() {
        QFETCH(QString, bukuId);
        QFETCH(bool, sample);
        // The member's book m1 opened from the collection, with `bukuId` as the catalogue book to
        // report and keep under.
        const ReadController::Arguments arguments{"m1", sample, ReadController::Source::collection,
                                                  bukuId};
        std::unique_ptr<ReadController> controller(startedWith(arguments));
        QCOMPARE(controller->judul(), QStringLiteral("Laut"));
        // The info sheet is not offered for a collection book; the review is offered unless it is
        // a sample.
        QVERIFY(!controller->infoOffered());
        QCOMPARE(controller->reviewOffered(), !sample);
        // The whole asset is fetched once even for a sample; the sample route is never asked.
        QCOMPARE(m_server->hits("/asset/a1"), 1);
        QCOMPARE(m_server->hits("/buku/m1/sample"), 0);

        controller->onPageChanged(3);
        // Six seconds is past the 5 s threshold, so page 3 is reported when the page turns.
        m_now = m_now.addSecs(6);
        controller->tickPageTimer();
        controller->onPageChanged(4);
        const QByteArray report = "/laporan-literasi/durasi-membaca";
        // With no catalogue id there is nothing to report under, so no duration is sent.
        if (bukuId.isEmpty()) {
            QTest::qWait(200);
            QCOMPARE(m_server->hits(report), 0);
        } else {
            QTRY_COMPARE(m_server->hits(report), 1);
            QCOMPARE(QJsonDocument::fromJson(m_server->lastBody()).object().value("bukuId"),
                     QJsonValue(bukuId));
        }
        // The row is keyed by the catalogue book when given, else by the member's book.
        const QString key = bukuId.isEmpty() ? QStringLiteral("m1") : bukuId;
        if (sample) {
            controller->onClose();
            QTest::qWait(100);
            // A sample saves no progress: the row keeps page 1.
            QCOMPARE(awaitTask(getOneBukuSQLite(*m_sql, key, "u1"))->lastPageSeen, 1);
            return;
        }
        // The viewer counts more pages than the list: the listed 12 finish the book.
        controller->setTotalPages(30);
        m_collectionReloads = 0;
        // Page 12 is the listed count, so this finishes the book although the viewer counted 30.
        controller->onPageChanged(12);
        controller->onClose();
        QTRY_COMPARE(awaitTask(getOneBukuSQLite(*m_sql, key, "u1"))->status,
                     QStringLiteral("Selesai Dibaca"));
        // Finishing the book asks for exactly one reload of the collections.
        QCOMPARE(m_collectionReloads, 1);
    }

    // m2 falls to the handler's 404, which shows the generic error; with the service out of reach,
    // the message speaks of the connection.
    void aCollectionBookThatCannotBeFoundSaysSo() {
        const ReadController::Arguments arguments{"m2", false, ReadController::Source::collection,
                                                  "b9"};
        std::unique_ptr<ReadController> controller(startedWith(arguments));
        QVERIFY(!controller->bookLoaded());
        QCOMPARE(controller->errorMessage(), QStringLiteral("Terjadi kesalahan"));
        std::unique_ptr<ReadController> away(
            startedWith(arguments, QStringLiteral("http://127.0.0.1:9")));
        QVERIFY(away->errorMessage().contains(QStringLiteral("koneksi")));
    }

    // With no copy stored and no service, the session is not counted as offline and says that the
    // book is not yet saved.
    void offlineWithoutAStoredCopy() {
        auto controller = session("read", QStringLiteral("http://127.0.0.1:9"));
        QVERIFY(!controller->offline());
        QCOMPARE(controller->errorMessage(), BookFileService::belumTersimpan);
    }

    // A viewer with no controller: bytes set after the source is attached end in `failed()`
    // without any `documentLoaded`.
    void anUnreadableBookFailsInTheViewer() {
        PdfSource source;
        PdfView view;
        QSignalSpy loaded(&view, &PdfView::documentLoaded);
        view.setSource(&source);
        source.setBytes(QByteArrayLiteral("%PDF-1.4 but nothing after"));
        QTRY_VERIFY(view.failed());
        QCOMPARE(loaded.size(), 0);
    }

    // Two marks of the same page in quick succession write a single row; the second tap must not
    // add a duplicate.
    void twoQuickTapsMarkAPageOnce() {
        auto controller = session("read");
        controller->onPageChanged(3);
        // The second tap comes while the first is still being written.
        controller->onStarChanged();
        controller->onStarChanged();
        // The marks are written asynchronously, so the list is polled until it holds page 3.
        QTRY_COMPARE(controller->markedPages()->pages(), (QList<int>{3}));
        QTest::qWait(100);
        // The database holds one row for page 3, not two.
        QCOMPARE(awaitTask(getStaredPagesSQLite(*m_sql, "b1", "u1")).size(), 1);
        QCOMPARE(controller->markedPages()->pages(), (QList<int>{3}));

        // Another session marked page 5 meanwhile: marking it here adds no second row.
        awaitTask(insertStaredPageSQLite(*m_sql, "b1", "u1", 5));
        controller->onPageChanged(5);
        // Marking page 5 adds it to the list and finds the existing row instead of writing
        // another.
        awaitTask(controller->mark());
        QCOMPARE(awaitTask(getStaredPagesSQLite(*m_sql, "b1", "u1")).size(), 2);
        QCOMPARE(controller->markedPages()->pages(), (QList<int>{3, 5}));
        // Unmarking still works once the first write is over.
        awaitTask(controller->mark());
        QCOMPARE(controller->markedPages()->pages(), (QList<int>{3}));
    }

    // `total` is the count given to the viewer (0 leaves it unset) and `shown` the page the jump
    // should reach.
    void typedPages_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shown");  // 0: refused
        QTest::newRow("the last page") << "read" << 12 << "12" << 12;
        QTest::newRow("page zero") << "read" << 12 << "0" << 0;
        QTest::newRow("a negative page") << "read" << 12 << "-3" << 0;
        QTest::newRow("past the end") << "read" << 12 << "13" << 0;
        QTest::newRow("not a number") << "read" << 12 << "3a" << 0;
        // Too large for an int, so it is refused, not wrapped around.
        QTest::newRow("too large for a number") << "read" << 12 << "99999999999" << 0;
        // Before the viewer reports a count, the limit is the book's listed 12 pages.
        QTest::newRow("before the viewer counts, the book's count") << "read" << 0 << "12" << 12;
        // A sample stops at page 10 even when the book has 40 pages.
        QTest::newRow("a sample stops at ten") << "sample" << 40 << "11" << 0;
        QTest::newRow("a sample's page ten") << "sample" << 40 << "10" << 10;
        // A sample shorter than ten pages is limited by its own count: with 4 pages, page 5 is
        // refused.
        QTest::newRow("a short sample") << "sample" << 4 << "5" << 0;
    }

    void typedPages() {
        QFETCH(QString, type);
        QFETCH(int, total);
        QFETCH(QString, text);
        QFETCH(int, shown);
        auto controller = session(type);
        // A total of 0 skips the call, leaving the viewer's count unset.
        if (total)
            controller->setTotalPages(total);
        QSignalSpy jumps(controller.get(), &ReadController::jumpRequested);
        // Returns an empty string when the jump is accepted, else the message shown to the reader.
        const QString refusal = controller->goToTypedPage(text);
        if (shown) {
            QCOMPARE(refusal, QString());
            QCOMPARE(jumps.size(), 1);
            QCOMPARE(jumps.at(0).at(0).toInt(), shown);
            QCOMPARE(controller->currentPage(), shown);
            return;
        }
        // The refusal names the limit; for 13 in a 12-page book it contains "12".
        QVERIFY(refusal.contains(QString::number(controller->pageLimit())));
        QCOMPARE(jumps.size(), 0);
        QCOMPARE(controller->currentPage(), 1);
        // A refused entry moves nothing: the current and last-seen pages stay at 1.
        QCOMPARE(controller->lastPageSeen(), std::optional<int>(1));
    }

    void goToPageTakesOnlyPagesOfTheBook() {
        // A raw controller, because `showScreen` makes the window its owner.
        auto *controller = started("read");
        controller->setTotalPages(12);
        QSignalSpy jumps(controller, &ReadController::jumpRequested);
        std::unique_ptr<Screen> screen = showScreen(controller);
        QVERIFY(screen);
        QQuickWindow *window = screen->view.get();

        // Clears the field and then types each character as a key press, so the field's own input
        // handling sees it; a failed check here returns from the lambda only.
        const auto typeAndSearch = [&](const QString &text) {
            QQuickItem *field = named(screen->root(), "kolomHalaman");
            QVERIFY(field);
            field->setProperty("text", QString());
            for (const QChar character : text)
                QTest::keyClick(window, character.toLatin1());
            QCOMPARE(field->property("text").toString(), text);
            click(window, named(screen->root(), "tombolCari"));
        };
        // Both "0" and "00" are refused in the dialog itself, with an error that names 12.
        for (const QString &text : {QStringLiteral("0"), QStringLiteral("00")}) {
            click(window, named(screen->root(), "tombolMenujuHalaman"));
            QTRY_VERIFY(named(screen->root(), "kolomHalaman") &&
                        named(screen->root(), "kolomHalaman")->property("inputFocus").toBool());
            typeAndSearch(text);
            QTest::qWait(300);
            // Refused in place: the dialog stays, says why, and nothing moves.
            QQuickItem *field = named(screen->root(), "kolomHalaman");
            QVERIFY2(field, qPrintable(text));
            QVERIFY(field->property("errorText").toString().contains(QLatin1String("12")));
            // The error is on screen, not only in the field's property.
            QVERIFY(withText(screen->root(), field->property("errorText").toString()));
            QCOMPARE(jumps.size(), 0);
            QCOMPARE(controller->currentPage(), 1);
            // Escape closes the dialog, so the next round opens it afresh.
            QTest::keyClick(window, Qt::Key_Escape);
            QTRY_VERIFY(!named(screen->root(), "kolomHalaman"));
        }
        click(window, named(screen->root(), "tombolMenujuHalaman"));
        QTRY_VERIFY(named(screen->root(), "kolomHalaman") &&
                    named(screen->root(), "kolomHalaman")->property("inputFocus").toBool());
        typeAndSearch(QStringLiteral("12"));
        // An accepted page closes the dialog and asks for exactly one jump.
        QTRY_VERIFY(!named(screen->root(), "kolomHalaman"));
        QCOMPARE(jumps.size(), 1);
        QCOMPARE(jumps.at(0).at(0).toInt(), 12);
        QCOMPARE(controller->currentPage(), 12);
    }

    void aMarkedPageClosesTheSheetAndOpens() {
        auto *controller = started("read");
        controller->onPageChanged(3);
        // Page 3 is marked and the reader returns to page 1, so a jump to 3 can only come from the
        // sheet.
        awaitTask(controller->mark());
        controller->onPageChanged(1);
        QSignalSpy jumps(controller, &ReadController::jumpRequested);
        std::unique_ptr<Screen> screen = showScreen(controller);
        QVERIFY(screen);
        QQuickWindow *window = screen->view.get();

        click(window, named(screen->root(), "tombolDaftarTanda"));
        QTRY_VERIFY(withText(screen->root(), QStringLiteral("Halaman 3")));
        QTest::qWait(300);  // the sheet has risen
        // Clicking the row closes the sheet, whose title then no longer shows, and jumps to its
        // page.
        click(window, withText(screen->root(), QStringLiteral("Halaman 3")));
        QTRY_VERIFY(!withText(screen->root(), QStringLiteral("Halaman Bertanda")));
        QCOMPARE(jumps.size(), 1);
        QCOMPARE(jumps.at(0).at(0).toInt(), 3);
    }

    void serviceTextIsShownAsItIs() {
        // Title and author carry a link in markup; the swapped answer also leaves out the page
        // count.
        m_bookJson = QJsonDocument(QJsonObject{{"result", QJsonObject{{"id", "b1"},
                                                                      {"judul", linkedName},
                                                                      {"penulis", linkedName},
                                                                      {"assetBukuId", "a1"}}}})
                         .toJson();
        auto *controller = started("read");
        std::unique_ptr<Screen> screen = showScreen(controller);
        QVERIFY(screen);
        // The markup is found as the literal text of an item, so it is shown as written.
        QVERIFY(withText(screen->root(), linkedName));
        // No text on the screen carries a link, so the markup was not turned into one.
        QVERIFY(!showsLink(screen->root()));
        click(screen->view.get(), named(screen->root(), "tombolInfo"));
        QTRY_VERIFY(withText(screen->root(), QStringLiteral("Info Buku")));
        QTest::qWait(300);
        // The same holds on the info sheet once it has risen.
        QVERIFY(!showsLink(screen->root()));

        // A rental scheme's name and subtitle in the borrowing options.
        QQmlComponent component(
            screen->view->engine(),
            QUrl(QStringLiteral("qrc:/Halora/presentation/book/widgets/OptionsCard.qml")));
        // The card is created on the reader's engine with the markup in all three texts.
        std::unique_ptr<QObject> card(component.createWithInitialProperties(
            {{"title", linkedName}, {"subtitle", linkedName}, {"note", linkedName}}));
        QVERIFY2(card, qPrintable(component.errorString()));
        auto *cardItem = qobject_cast<QQuickItem *>(card.get());
        // A width of 900 gives the texts room to lay out along the line that `showsLink` probes.
        cardItem->setWidth(900);
        cardItem->setParentItem(screen->root());
        // Drawn above the reader, so its texts are visible and are probed.
        cardItem->setZ(100);
        QTest::qWait(50);
        QVERIFY(!showsLink(cardItem));
    }

    // The text of every page is read once and stored beside the book, sealed; the next session
    // searches it without reading any page of the PDF, and it goes with the book.
    void pageTextsAreStoredOnceBesideTheBook() {
        storeBook(seededBook(12));
        // The page texts sit beside the book, under the book's id with their own suffix.
        const QString stored = m_dir->filePath(QStringLiteral("b1.hlt"));
        {
            auto controller = session("read");
            // A viewer on the session's source reads the text of every page, which the session
            // then stores.
            PdfView view;
            view.setSource(controller->pdf());
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(stored), 20000);
            // Thirteen texts: the title page and the 12 pages.
            QTRY_COMPARE(storedPageTexts(), 13);
        }
        const QByteArray sealed = fileContent(stored);
        const QString line = QString::fromStdString(service::pageSentence(7, 4, 2));
        // The stored file holds the line neither as UTF-8 nor as UTF-16, so it is sealed and not
        // plain text.
        QVERIFY(!sealed.contains(line.toUtf8()));
        QVERIFY(!sealed.contains(
            QByteArray(reinterpret_cast<const char *>(line.utf16()), line.size() * 2)));
        {
            auto controller = session("read");
            // In the second session the texts come from the store, the title page included.
            QTRY_COMPARE(controller->pdf()->pageTexts().size(), 13);
            QVERIFY(controller->pdf()->pageTexts().at(4).contains(line));
            PdfView view;
            QSignalSpy loaded(&view, &PdfView::documentLoaded);
            view.setSource(controller->pdf());
            QVERIFY(loaded.wait(20000));
            // Searches two words from the middle of the known line.
            view.search(line.section(QLatin1Char(' '), 1, 2));
            QTRY_VERIFY(view.searchCompleted());
            QVERIFY(view.searchTotal() >= 1);
            // The search ran on the stored texts; the engine read no page of the PDF.
            QCOMPARE(view.engine()->pagesTextRead(), 0);
            QTest::qWait(300);
        }
        // Not written again: sealing anew would change every byte.
        QCOMPARE(fileContent(stored), sealed);

        // A new copy of the book drops the texts of the old one; removing the book removes
        // them.
        storeBook(seededBook(3));
        QVERIFY(!QFile::exists(stored));
        // With a book stored, texts are written, and `storedPageTexts` counts 4.
        awaitTask(m_files->savePageTexts("b1", {"a", "b", "c", "d"}));
        QCOMPARE(storedPageTexts(), 4);
        // Removing the book removes both the book file and its texts.
        awaitTask(m_files->removeOffline("b1"));
        QVERIFY(!QFile::exists(stored));
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("b1.hlb"))));
        // Without a stored book nothing is kept.
        awaitTask(m_files->savePageTexts("b1", {"a"}));
        QVERIFY(!QFile::exists(stored));
    }

    // Texts that cannot be opened, whether damaged or sealed with another key, must be read again
    // from the PDF and replace the stored file.
    void unreadablePageTextsAreReadAgain_data() {
        QTest::addColumn<bool>("otherKey");
        QTest::newRow("damaged") << false;
        QTest::newRow("sealed with another key") << true;
    }

    void unreadablePageTextsAreReadAgain() {
        QFETCH(bool, otherKey);
        storeBook(seededBook(5));
        const QString stored = m_dir->filePath(QStringLiteral("b1.hlt"));
        // A second store with a different key writes over b1.hlt, so the test's store cannot open
        // it.
        if (otherKey) {
            FixedBookKey other('\x22');
            const QString directory = m_dir->path();
            EncryptedBookStore store(other, [directory] { return directory; });
            awaitTask(store.savePageTexts("b1", QByteArray("teks lama")));
        } else {
            // Six texts are sealed, then one bit of the middle byte is flipped so the seal no
            // longer opens.
            awaitTask(m_files->savePageTexts("b1", {"a", "b", "c", "d", "e", "f"}));
            QByteArray bytes = fileContent(stored);
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
            QFile file(stored);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        bool unreadable = false;
        try {
            // A direct read now throws BookUnreadableException instead of returning texts.
            awaitTask(m_store->readPageTexts("b1"));
        } catch (const BookUnreadableException &) {
            unreadable = true;
        }
        QVERIFY(unreadable);

        auto controller = session("read");
        // Unreadable texts do not stop the session from opening the book.
        QCOMPARE(controller->errorMessage(), QString());
        PdfView view;
        QSignalSpy loaded(&view, &PdfView::documentLoaded);
        view.setSource(controller->pdf());
        QVERIFY(loaded.wait(20000));
        // The viewer reads the five pages and the title page again, and the six texts replace the
        // unreadable file.
        QTRY_COMPARE_WITH_TIMEOUT(storedPageTexts(), 6, 20000);
        // The session kept none of the unreadable texts.
        QVERIFY(controller->pdf()->pageTexts().isEmpty());
    }

    // The search bar fits a narrow window; Enter on the same text moves through the hits
    // (Shift+Enter, F3 and Shift+F3 too), a changed text searches anew.
    void searchBarStepsThroughHitsAtAnyWidth() {
        storeBook(seededBook(6));
        auto *controller = started("read");
        // At 420 wide the bar must still fit the field and both hit buttons.
        std::unique_ptr<Screen> screen = showScreen(controller, QSize(420, 800));
        QVERIFY(screen);
        QQuickWindow *window = screen->view.get();
        PdfView *viewer = openViewer(*screen);
        QVERIFY(viewer);
        // Ctrl+F opens the bar with keyboard focus in the field.
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(named(screen->root(), "kolomPencarian") &&
                    named(screen->root(), "kolomPencarian")->hasActiveFocus());
        QTest::keyClick(window, 'a');
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(viewer->searchCompleted(), 20000);
        // The total for "a" is the reference for every step below.
        const int total = viewer->searchTotal();
        QVERIFY(total > 10);
        QCOMPARE(viewer->searchCurrent(), 1);

        // Each step gives a key, its modifiers and the hit it should land on; for example, Return
        // twice from hit 1 reaches 3, and Shift+Return goes back to 2.
        const QList<std::tuple<int, Qt::KeyboardModifiers, int>> steps{
            {Qt::Key_Return, Qt::NoModifier, 2},    {Qt::Key_Return, Qt::NoModifier, 3},
            {Qt::Key_Return, Qt::ShiftModifier, 2}, {Qt::Key_F3, Qt::NoModifier, 3},
            {Qt::Key_F3, Qt::ShiftModifier, 2},     {Qt::Key_Enter, Qt::NoModifier, 3}};
        for (const auto &[key, modifiers, current] : steps) {
            QTest::keyClick(window, Qt::Key(key), modifiers);
            // Checked at once, with no wait: stepping moves within the found hits without a new
            // search.
            QCOMPARE(viewer->searchCurrent(), current);
            QCOMPARE(viewer->searchTotal(), total);
        }

        // At 420 wide the field keeps room to type and the hit buttons are whole icons.
        QQuickItem *field = named(screen->root(), "kolomPencarian")->parentItem();
        QVERIFY2(field->width() >= 80, qPrintable(QString::number(field->width())));
        QQuickItem *toolbar = named(screen->root(), "searchToolbar");
        for (const char *button : {"hasilSebelumnya", "hasilSelanjutnya"}) {
            QQuickItem *item = named(screen->root(), QLatin1String(button));
            QVERIFY(item);
            // The button's right edge, mapped into the toolbar, lies within the toolbar's width,
            // so the icon is whole.
            QVERIFY(item->mapToItem(toolbar, QPointF(item->width(), 0)).x() <= toolbar->width());
            QVERIFY(!item->property("tip").toString().isEmpty());
        }
        // Wide, they are words, never cut.
        window->resize(1280, 800);
        QTRY_COMPARE(toolbar->width(), 1280.0);
        for (const QString &label : {QStringLiteral("Sebelumnya"), QStringLiteral("Selanjutnya")}) {
            QQuickItem *text = withText(screen->root(), label);
            QVERIFY2(text, qPrintable(label));
            QVERIFY(!text->property("truncated").toBool());
            // The parent is at least as wide as the label wants, so the words are not cut.
            QVERIFY(text->parentItem()->width() >= text->property("implicitWidth").toReal());
        }

        // Another text is another search.
        QTest::keyClick(window, Qt::Key_Backspace);
        QTest::keyClick(window, 'e');
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(viewer->searchCompleted(), 20000);
        const int other = viewer->searchTotal();
        QVERIFY(other != total);
        QCOMPARE(viewer->searchCurrent(), 1);

        // Closed as by Escape, the text stays in the field and Enter searches it again.
        QVariant handled;
        // Acts as Escape does: the search closes and its total goes to 0.
        QMetaObject::invokeMethod(screen->view->rootObject(), "handleBack",
                                  Q_RETURN_ARG(QVariant, handled));
        QVERIFY(handled.toBool());
        QCOMPARE(viewer->searchTotal(), 0);
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(named(screen->root(), "kolomPencarian")->hasActiveFocus());
        // Enter in the reopened field searches the text still there, "e", and gets the same total.
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(viewer->searchCompleted() && viewer->searchTotal() > 0, 20000);
        QCOMPARE(viewer->searchTotal(), other);
        QCOMPARE(viewer->searchCurrent(), 1);
    }

    // The side zones reach the window's edges, the margins beside the page included.
    void tapZonesCoverTheWholeViewerArea() {
        storeBook(seededBook(6));
        auto *controller = started("read");
        std::unique_ptr<Screen> screen = showScreen(controller, QSize(1280, 800));
        QVERIFY(screen);
        PdfView *viewer = openViewer(*screen);
        QVERIFY(viewer);
        viewer->goToPage(3);
        // With the bars hidden, clicks at the far left and far right edges land in the side zones
        // and turn the page back and forward.
        controller->view()->setProperty("chromeHidden", true);
        QTest::qWait(200);
        QTest::mouseClick(screen->view.get(), Qt::LeftButton, {}, QPoint(10, 400));
        QTRY_COMPARE(viewer->currentPage(), 2);
        QTest::mouseClick(screen->view.get(), Qt::LeftButton, {}, QPoint(1270, 400));
        QTRY_COMPARE(viewer->currentPage(), 3);

        // Zoom by keyboard: in, out, and back to the whole page.
        const QList<std::tuple<int, qreal>> keys{
            {Qt::Key_Plus, 1.25}, {Qt::Key_Equal, 1.5}, {Qt::Key_Minus, 1.25}, {Qt::Key_0, 1.0}};
        for (const auto &[key, zoom] : keys) {
            QTest::keyClick(screen->view.get(), Qt::Key(key), Qt::ControlModifier);
            // Checked at once: zooming by key takes effect without waiting.
            QCOMPARE(viewer->zoom(), zoom);
        }
    }

    // The book's outline beside the page on a wide window, in a sheet on a narrow one; a
    // heading opens its page.
    void outlineHeadingsOpenTheirPages() {
        TinyPdf pdf;
        pdf.pages = 6;
        const int o = pdf.firstObject();
        pdf.catalogue = "/Outlines " + TinyPdf::ref(o);
        // Two headings, to page indices 1 and 4, which the viewer shows as pages 2 and 5.
        pdf.objects = {"<< /Type /Outlines /First " + TinyPdf::ref(o + 1) + " /Last " +
                           TinyPdf::ref(o + 2) + " >>",
                       "<< /Title (Pendahuluan) /Parent " + TinyPdf::ref(o) + " /Next " +
                           TinyPdf::ref(o + 2) + " /Dest [" + pdf.pageRef(1) + " /Fit] >>",
                       "<< /Title (Penutup) /Parent " + TinyPdf::ref(o) + " /Prev " +
                           TinyPdf::ref(o + 1) + " /Dest [" + pdf.pageRef(4) + " /Fit] >>"};
        storeBook(pdf.build());
        // Run wide and then narrow. Below 600 wide the outline moves into the "more" menu, and
        // there is no side panel.
        for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
            auto *controller = started("read");
            std::unique_ptr<Screen> screen = showScreen(controller, size);
            QVERIFY(screen);
            PdfView *viewer = openViewer(*screen);
            QVERIFY(viewer);
            QTRY_COMPARE(viewer->outline()->count(), 2);
            QTRY_VERIFY(named(screen->root(),
                              size.width() < 600 ? "tombolMenuLainnya" : "tombolDaftarIsi"));
            if (size.width() < 600) {
                QVERIFY(!named(screen->root(), "panelDaftarIsi"));
                // Narrow, the outline is in the "more" menu: Space opens it on its first entry,
                // the arrows move, Escape closes it and gives the keys back to its button.
                QQuickWindow *window = screen->view.get();
                QQuickItem *more = named(screen->root(), "tombolMenuLainnya");
                QVERIFY(more);
                // Its tools make way for the title.
                QVERIFY(named(screen->root(), "judulBuku")->width() >= 180);
                more->forceActiveFocus();
                QTest::keyClick(window, Qt::Key_Space);
                QTRY_VERIFY(named(screen->root(), "menuLainnya") &&
                            named(screen->root(), "menuLainnya")->hasActiveFocus());
                QQuickItem *menu = named(screen->root(), "menuLainnya");
                QCOMPARE(menu->property("currentIndex").toInt(), 0);
                QTest::keyClick(window, Qt::Key_Down);
                QCOMPARE(menu->property("currentIndex").toInt(), 1);
                QTest::keyClick(window, Qt::Key_Escape);
                QTRY_VERIFY(!named(screen->root(), "menuLainnya"));
                QVERIFY(more->hasActiveFocus());
                QTest::keyClick(window, Qt::Key_Return);
                QTRY_VERIFY(named(screen->root(), "menuLainnya_outline"));
                // Presses Down at most 8 times, until the outline entry is marked as keyed, then
                // opens it with Return.
                for (int step = 0;
                     step < 8 &&
                     !named(screen->root(), "menuLainnya_outline")->property("keyed").toBool();
                     ++step)
                    QTest::keyClick(window, Qt::Key_Down);
                QTest::keyClick(window, Qt::Key_Return);
                QTRY_VERIFY(!named(screen->root(), "menuLainnya"));
                QTest::qWait(300);  // the sheet has risen
            }
            QTRY_VERIFY(named(screen->root(), "judulBagian1"));
            click(screen->view.get(), named(screen->root(), "judulBagian1"));
            // The second heading leads to page index 4, which is page 5.
            QTRY_COMPARE(viewer->currentPage(), 5);
            QTRY_COMPARE(controller->currentPage(), 5);
            // The heading of the page shown becomes the current one.
            QCOMPARE(viewer->outline()->currentIndex(), 1);
            if (size.width() < 600)
                continue;
            // By keyboard: the list is one stop, starting on the current heading; the arrows
            // move, Enter opens.
            QQuickItem *list = named(screen->root(), "daftarIsi");
            list->forceActiveFocus();
            // Keyboard focus lands on the current heading; Up then Return opens the first
            // heading's page, 2.
            QCOMPARE(list->property("currentIndex").toInt(), 1);
            for (const int key : {Qt::Key_Up, Qt::Key_Return})
                QTest::keyClick(screen->view.get(), Qt::Key(key));
            QTRY_COMPARE(viewer->currentPage(), 2);
            // The headings are not tab stops of their own, so the whole list is one stop.
            QVERIFY(!named(screen->root(), "judulBagian0")->property("activeFocusOnTab").toBool());
        }
    }

    // Night or sepia is chosen in the reader and is there again in the next session.
    void thePageModeIsRemembered() {
        storeBook(seededBook(20));
        auto *controller = started("read");
        std::unique_ptr<Screen> screen = showScreen(controller);
        QVERIFY(screen);
        PdfView *viewer = openViewer(*screen);
        QVERIFY(viewer);
        // With the thumbnails open below the menu: the choice does not reach them.
        click(screen->view.get(), named(screen->root(), "tombolGambarMini"));
        QTRY_VERIFY(named(screen->root(), "stripGambarMini"));
        click(screen->view.get(), named(screen->root(), "tombolWarnaHalaman"));
        QTRY_VERIFY(named(screen->root(), "modeHalaman_night"));
        click(screen->view.get(), named(screen->root(), "modeHalaman_night"));
        QTRY_COMPARE(viewer->pageMode(), PdfView::PageMode::Night);
        QTest::qWait(300);
        // The page did not change, which shows the click on the menu did not reach a thumbnail.
        QCOMPARE(viewer->currentPage(), 1);
        QCOMPARE(controller->view()->pageMode(), QStringLiteral("night"));
        // The bars darken with the page.
        QVERIFY(named(screen->root(), "readAppBar")->property("color").value<QColor>().lightness() <
                40);
        // Destroys the window and, with it, the controller, before the next session reads the
        // saved mode.
        screen.reset();

        auto again = session("read");
        QTRY_COMPARE(again->view()->pageMode(), QStringLiteral("night"));
        // An unknown mode name leaves the current mode as it was.
        again->view()->setPageMode(QStringLiteral("biru"));
        QCOMPARE(again->view()->pageMode(), QStringLiteral("night"));
        again->view()->setPageMode(QStringLiteral("sepia"));
        // A fresh session reads back the mode just set.
        QCOMPARE(session("read")->view()->pageMode(), QStringLiteral("sepia"));
    }

    // A narrow window fits the page's width: a page taller than the view starts at its top
    // and is read down a screenful at a time. Fitting the whole page instead is kept for the
    // book and is there when it opens again; another book keeps the default.
    void theFitIsChosenAndKeptForTheBook() {
        // The first round checks the width fit and chooses the page fit; the second reopens and
        // finds the page fit kept.
        storeBook(seededBook(6));
        for (const bool reopened : {false, true}) {
            auto *controller = started("read");
            std::unique_ptr<Screen> screen = showScreen(controller, QSize(420, 560));
            QVERIFY(screen);
            QQuickWindow *window = screen->view.get();
            PdfView *viewer = openViewer(*screen);
            QVERIFY(viewer);
            // Half a pixel of tolerance absorbs rounding in the page's position.
            const auto atTop = [viewer] { return qAbs(viewer->pageArea().top()) < 0.5; };
            const auto atBottom = [viewer] {
                return qAbs(viewer->pageArea().bottom() - viewer->height()) < 0.5;
            };
            if (!reopened) {
                QCOMPARE(viewer->fit(), PdfView::Fit::Width);
                QTRY_COMPARE(viewer->pageArea().width(), viewer->width());
                QVERIFY(viewer->pageArea().height() > viewer->height());
                QVERIFY(atTop());
                QVERIFY(named(screen->root(), "tombolPasLebar")->property("checked").toBool());
                // Space scrolls one screenful; from the top of page 1 that reaches its bottom, and
                // the next press goes to the top of page 2.
                QTest::keyClick(window, Qt::Key_Space);
                QCOMPARE(viewer->currentPage(), 1);
                QVERIFY(atBottom());
                QTest::keyClick(window, Qt::Key_Space);
                QCOMPARE(viewer->currentPage(), 2);
                QVERIFY(atTop());
                // Back a screenful from a page's top is the end of the page before.
                QTest::keyClick(window, Qt::Key_Space, Qt::ShiftModifier);
                QCOMPARE(viewer->currentPage(), 1);
                QVERIFY(atBottom());
                // Choosing the page fit saves it for b1.
                click(window, named(screen->root(), "tombolPasHalaman"));
            }
            QTRY_COMPARE(viewer->fit(), PdfView::Fit::Page);
            QTRY_COMPARE(viewer->pageArea().height(), viewer->height());
            QVERIFY(viewer->pageArea().width() < viewer->width());
            QVERIFY(named(screen->root(), "tombolPasHalaman")->property("checked").toBool());
            QVERIFY(!named(screen->root(), "tombolPasLebar")->property("checked").toBool());
        }
        // A book never opened reads the default, automatic fit.
        ReaderViewState other(m_preferences.get(), QStringLiteral("b9"));
        awaitTask(other.load());
        QCOMPARE(other.fit(), ReaderViewState::Fit::Automatic);
    }

    // The bar's zoom control steps by 25 % between 100 % and 300 % of the fitted size and
    // shows where it is; the zoom stays as pages turn, and the percentage goes back to 100 %.
    void theZoomControlShowsThePercentage() {
        storeBook(seededBook(6));
        auto *controller = started("read");
        std::unique_ptr<Screen> screen = showScreen(controller, QSize(1280, 800));
        QVERIFY(screen);
        QQuickWindow *window = screen->view.get();
        PdfView *viewer = openViewer(*screen);
        QVERIFY(viewer);
        QQuickItem *smaller = named(screen->root(), "tombolPerkecil");
        QQuickItem *larger = named(screen->root(), "tombolPerbesar");
        QQuickItem *percent = named(screen->root(), "persenPerbesaran");
        QVERIFY(smaller && larger && percent);
        const auto shown = [percent] { return percent->property("label").toString(); };
        QCOMPARE(shown(), QStringLiteral("100%"));
        // At 100 % the button for a smaller zoom is disabled.
        QVERIFY(!smaller->isEnabled());

        // Two clicks step the zoom from 1.0 through 1.25 to 1.5.
        click(window, larger);
        click(window, larger);
        QCOMPARE(viewer->zoom(), 1.5);
        QCOMPARE(shown(), QStringLiteral("150%"));
        QVERIFY(percent->property("tip").toString().contains(QStringLiteral("150%")));
        viewer->goToPage(2);
        QCOMPARE(viewer->zoom(), 1.5);
        // By keyboard.
        smaller->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(shown(), QStringLiteral("125%"));
        // Clicking the percentage returns the zoom to 1.0.
        click(window, percent);
        QCOMPARE(viewer->zoom(), 1.0);
        QCOMPARE(shown(), QStringLiteral("100%"));
        // Ten steps of 0.25 from 1.0 would come to 3.5, but the label reads 300%, and the button
        // for a larger zoom is disabled.
        for (int i = 0; i < 10; ++i)
            viewer->setZoom(viewer->zoom() + 0.25);
        QCOMPARE(shown(), QStringLiteral("300%"));
        QVERIFY(!larger->isEnabled());
    }

    // A banner rests below the reader's bar, so its buttons stay free; the first Escape is
    // the banner's, a click closes one too, and a screen reader reads it as one alert.
    void bannersLeaveTheBarFreeAndClose() {
        storeBook(seededBook(3));
        auto *controller = started("read");
        std::unique_ptr<Screen> screen = showScreen(controller, QSize(420, 800));
        QVERIFY(screen);
        QQuickWindow *window = screen->view.get();
        QVERIFY(openViewer(*screen));
        // Texts are accessible only while a screen reader is on.
        QAccessible::setActive(true);
        // The window's message layer, as the application lays it over every screen.
        QQmlComponent host(screen->view->engine(),
                           QUrl(QStringLiteral("qrc:/Halora/shared/MessageHost.qml")));
        auto *layer = qobject_cast<QQuickItem *>(host.create());
        QVERIFY2(layer, qPrintable(host.errorString()));
        layer->setParent(screen->view.get());
        layer->setParentItem(screen->root());
        layer->setSize(screen->root()->size());
        layer->setZ(1000);
        Messages *messages = Messages::instance();
        QVERIFY(messages);

        messages->showSnackbarSukses(QStringLiteral("Buku berhasil dipinjam"));
        QTRY_VERIFY(named(screen->root(), "messageCard"));
        QQuickItem *card = named(screen->root(), "messageCard");
        // The card is measured once its showing animation is done.
        QTRY_COMPARE(card->property("progress").toReal(), 1.0);
        QQuickItem *close = named(screen->root(), "tombolTutup");
        // The card's top is at or below the bottom of the bar's close button, so the button stays
        // free.
        QVERIFY(card->mapToScene(QPointF(0, 0)).y() >=
                close->mapToScene(QPointF(0, close->height())).y());
        QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(card);
        QVERIFY(alert);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("Buku berhasil dipinjam"));
        // One alert with no children, so a screen reader reads it once.
        QCOMPARE(alert->childCount(), 0);

        controller->view()->setProperty("chromeHidden", true);
        // With the bars hidden, the first Escape closes only the banner; the second shows the bars
        // again.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!messages->isVisible());
        QVERIFY(controller->view()->chromeHidden());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!controller->view()->chromeHidden());

        messages->showSnackbarGagal(QStringLiteral("Halaman terakhir tidak dapat disimpan"));
        QTRY_COMPARE(card->property("progress").toReal(), 1.0);
        // A click on the card closes it too.
        click(window, card);
        QTRY_VERIFY(!messages->isVisible());
        QAccessible::setActive(false);
    }

    // Review writing is enabled only above 80 %; exactly 80 is not enough.
    void reviewGate_data() {
        QTest::addColumn<double>("percent");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("exactly 80") << 80.0 << false;
        QTest::newRow("above 80") << 80.5 << true;
        QTest::newRow("nothing read") << 0.0 << false;
    }

    void reviewGate() {
        QFETCH(double, percent);
        QFETCH(bool, enabled);
        m_percent = percent;
        auto controller = session("read");
        // Waits for the load, so `loading`, `enabled` and the text are final when they are
        // checked.
        awaitTask(controller->review()->load());
        QVERIFY(!controller->review()->loading());
        QCOMPARE(controller->review()->enabled(), enabled);
        QCOMPARE(controller->review()->percent(), percent);
        QCOMPARE(controller->review()->text(), QStringLiteral("Bagus"));
    }

    void captureNotificationsCoverThePage() {
        LocalMessenger messenger;
        ScreenGuard guard(&messenger, QStringLiteral("test/aman"));
        QList<bool> secure;
        messenger.setHandler(
            ChannelEnd::Host, QStringLiteral("test/aman"),
            [&secure](const MethodCall &call, const ChannelMessenger::Reply &reply) {
                secure.append(call.argument.toMap().value("isSecure").toBool());
                reply(MethodResult::success());
            });
        // Two screens: one set up, the next set up before the first is torn down.
        guard.enable();
        guard.enable();
        guard.disable();
        QTRY_COMPARE(secure, (QList<bool>{true, true, false}));

        // The answer of the first call is checked; the calls that follow are recorded as events.
        QCOMPARE(guard.dariNative({"onScreenRecordingChanged", true}).kind,
                 MethodResult::Kind::Success);
        QSignalSpy events(&guard, &ScreenGuard::events);
        guard.dariNative({"onScreenRecordingChanged", true});
        guard.dariNative({"onScreenRecordingChanged", false});
        // A value that is not true counts as stopped.
        guard.dariNative({"onScreenRecordingChanged", "ya"});
        guard.dariNative({"onScreenshotTaken", {}});
        // An unknown method is answered as not implemented and adds no event.
        QCOMPARE(guard.dariNative({"lainnya", {}}).kind, MethodResult::Kind::NotImplemented);
        QList<int> kinds;
        for (const QList<QVariant> &event : events)
            kinds.append(event.at(0).toInt());
        QCOMPARE(kinds,
                 (QList<int>{CaptureEvent::recordingStarted, CaptureEvent::recordingStopped,
                             CaptureEvent::recordingStopped, CaptureEvent::screenshotTaken}));
        QCOMPARE(CaptureEvent::toString(CaptureEvent::screenshotTaken),
                 QStringLiteral("CaptureEvent.screenshotTaken"));

        // A host without the channel: nothing happens, nothing fails.
        LocalMessenger bare;
        ScreenGuard quiet(&bare, QStringLiteral("test/aman"));
        QSignalSpy failures(&quiet, &ScreenGuard::failed);
        quiet.enable();
        QTest::qWait(50);
        QCOMPARE(failures.size(), 0);

        // A screenshot covers the page for a second; a recording until it stops.
        auto controller = session("read");
        // A screenshot covers the page at once, and the cover is gone again within 2 s.
        controller->capture(CaptureEvent::screenshotTaken);
        QVERIFY(controller->screenshotOverlay());
        QTRY_VERIFY_WITH_TIMEOUT(!controller->screenshotOverlay(), 2000);
        // A recording covers the page until the event that stops it.
        controller->capture(CaptureEvent::recordingStarted);
        QVERIFY(controller->recordingActive());
        controller->capture(CaptureEvent::recordingStopped);
        QVERIFY(!controller->recordingActive());
    }
};

QTEST_MAIN(TestReadController)
#include "test_read_controller.moc"
