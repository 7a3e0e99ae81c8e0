#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QTest>

#include "api/endpoints.h"
#include "presentation/buku_saya/controller/buku_saya_controller.h"
#include "presentation/offline/controller/offline_page_controller.h"
#include "presentation/read/controller/read_controller.h"
#include "routes/app_routes.h"
#include "session/library.h"
#include "shared/ui_states.h"
#include "sql/buku_queries.h"
#include "sql/sql_helper.h"
#include "storage/book_file_service.h"
#include "support/app_window_test.h"
#include "support/keyring.h"

using namespace halora;
namespace ep = halora::endpoints;

// Reading without the service: books read online are kept on the device, open offline at the
// page where the member stopped, and the app goes back online without a restart.
class TestOffline : public AppWindowTest {
    Q_OBJECT

    const QString member = QStringLiteral("u-ani");

    // Borrows a holding and reads it to `page` online (the viewer may settle a page further on
    // a short page); returns the book id.
    QString borrowAndRead(const QString &holding, int page) {
        const auto loan = awaitTask(ep::pinjamCreateOne(m_app->apiClient(), holding));
        if (!loan.data)
            return {};
        const QString bookId = loan.data->bukuPerpust()->buku()->id();
        m_app->router().push(Routes::read, QVariantMap{{QStringLiteral("bookId"), bookId}});
        ReadController *reader = nullptr;
        [&] {
            QTRY_VERIFY((reader = controllerOf<ReadController>("readPage")));
            QTRY_VERIFY_WITH_TIMEOUT(reader->pdfReady() && reader->totalPages() > page, 20000);
            QCOMPARE(reader->goToTypedPage(QString::number(page)), QString());
        }();
        m_app->router().back();
        // Leaving the reader saves the page at once.
        [&] {
            QTRY_VERIFY(!item("readPage"));
            QTRY_VERIFY(awaitTask(getOneBukuSQLite(SQLHelper::instance(), bookId, member))
                            .value_or(ModelBukuSql())
                            .lastPageSeen >= page);
        }();
        // The save reloads the collection: its synchronisation writes the dates the service
        // gave, so a case that changes them waits for it to end first.
        awaitTask(m_app->library()->whenSettled());
        return bookId;
    }

    int rowOf(OfflineBookModel *books, const QString &bookId) {
        for (int row = 0; row < books->rowCount(); ++row)
            if (books->index(row, 0).data(OfflineBookModel::IdBukuRole).toString() == bookId)
                return row;
        return -1;
    }

private slots:
    void initTestCase() { useOwnDataAndKeyring(); }
    void init() {
        beginCase();
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
    }
    // Every case here stops the service on the way: pictures still loading then fail.
    void cleanup() {
        if (m_app)
            awaitTask(m_app->preferences().clearAuthStorage());
        m_view.reset();
        m_app = nullptr;
        forgiveFailedPictures();
        endCase();
    }

    void readsStoredBooksOfflineAndComesBackOnline() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        const QString good = borrowAndRead(QStringLiteral("h-p-unhal-b01"), 3);
        const QString damaged = borrowAndRead(QStringLiteral("h-p-unhal-b02"), 2);
        QVERIFY(!good.isEmpty() && !damaged.isEmpty());
        const int stopped =
            awaitTask(getOneBukuSQLite(SQLHelper::instance(), good, member))->lastPageSeen;

        // Its cover arrives beside it while the service is there.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(awaitTask(getOneBukuSQLite(SQLHelper::instance(), good, member))
                              ->assetSampulPath.value_or(QString())),
            10000);

        // The second copy is damaged on the disk.
        {
            QFile file(m_app->bookFiles().fileFor(damaged));
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.seek(file.size() / 2);
            file.write(QByteArray(64, 'x'));
        }

        // The service goes away; the app starts again and cannot reach it.
        const QString url = m_service->baseUrl();
        m_service->process().kill();
        m_service->process().waitForFinished(5000);
        m_view.reset();
        m_app = nullptr;
        launch(url);
        click("tombolModeOffline");
        QTRY_COMPARE(route(), Routes::offline);
        OfflinePageController *list = nullptr;
        QTRY_VERIFY((list = controllerOf<OfflinePageController>("offlinePage")));
        QTRY_VERIFY(!list->state()->loading());
        QCOMPARE(list->books()->rowCount(), 2);
        QVERIFY(list->books()
                    ->index(rowOf(list->books(), good), 0)
                    .data(OfflineBookModel::MasaBacaRole)
                    .toString()
                    .startsWith(QStringLiteral("Dapat dibaca hingga ")));
        // The cover kept when the book was stored shows without the service.
        const QUrl cover = list->books()
                               ->index(rowOf(list->books(), good), 0)
                               .data(OfflineBookModel::SampulRole)
                               .toUrl();
        QVERIFY(cover.isLocalFile());
        QVERIFY(!QImage(cover.toLocalFile()).isNull());

        // The good copy opens where the member stopped, and a page is marked.
        click(qPrintable(QStringLiteral("bukuOffline%1").arg(rowOf(list->books(), good))));
        click("tombolBaca");
        QTRY_COMPARE(route(), Routes::offlineRead);
        ReadController *reader = nullptr;
        QTRY_VERIFY((reader = controllerOf<ReadController>("offlineReadPage")));
        QTRY_VERIFY_WITH_TIMEOUT(reader->pdfReady(), 10000);
        QVERIFY(reader->errorMessage().isEmpty());
        QTRY_COMPARE(reader->currentPage(), stopped);
        QVERIFY(!reader->reviewOffered());
        click("tombolTandai");
        QTRY_VERIFY(reader->currentMarked());
        click("tombolTutup");
        QTRY_COMPARE(route(), Routes::offline);
        QTRY_VERIFY(!item("offlineReadPage"));

        // The damaged copy alone says so; it is dropped, and the list no longer offers it.
        click(qPrintable(QStringLiteral("bukuOffline%1").arg(rowOf(list->books(), damaged))));
        click("tombolBaca");
        QTRY_VERIFY((reader = controllerOf<ReadController>("offlineReadPage")));
        QTRY_COMPARE(reader->errorMessage(), BookFileService::belumTersimpan);
        click("tombolTutup");
        QTRY_COMPARE(route(), Routes::offline);
        QTRY_COMPARE(list->books()->rowCount(), 1);
        QCOMPARE(rowOf(list->books(), good), 0);

        // Still out of reach: the member is told and stays with the books.
        click("tombolSambungkan");
        QTRY_VERIFY_WITH_TIMEOUT(!list->checking() && !list->checkMessage().isEmpty(), 15000);
        QCOMPARE(route(), Routes::offline);

        // The service is back: one more try leads home, without a restart.
        ServiceProcess again({QStringLiteral("--data"), m_service->dataDir(),
                              QStringLiteral("--port"), url.section(QLatin1Char(':'), -1)});
        QVERIFY(again.isRunning());
        click("tombolSambungkan");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 15000);
        const QList<ModelStaredPagesSql> marks =
            awaitTask(getStaredPagesSQLite(SQLHelper::instance(), good, member));
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first().halaman, stopped);
        // Signed out while this service still runs.
        endCase();
    }

    void anExpiredCopyStaysClosedAndSaysWhy() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        const QString book = borrowAndRead(QStringLiteral("h-p-unhal-b04"), 2);
        QVERIFY(!book.isEmpty());
        // The service goes away (no synchronisation brings newer dates); the loan ended yesterday
        // by the dates last synchronised.
        m_service->process().kill();
        m_service->process().waitForFinished(5000);
        const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
        const QList<QPair<QString, QVariant>> values{
            {QStringLiteral("expired"), ModelBukuSql::formatDateTime(yesterday)}};
        awaitTask(updateBukuSQLite(SQLHelper::instance(), book, member, values));

        m_app->router().offAllNamed(Routes::offline);
        OfflinePageController *list = nullptr;
        QTRY_VERIFY((list = controllerOf<OfflinePageController>("offlinePage")));
        QTRY_VERIFY(!list->state()->loading());
        // Rows of earlier cases stay on this device.
        QTRY_VERIFY(rowOf(list->books(), book) >= 0);
        const int row = rowOf(list->books(), book);
        QVERIFY(list->books()->index(row, 0).data(OfflineBookModel::BerakhirRole).toBool());
        click(qPrintable(QStringLiteral("bukuOffline%1").arg(row)));
        QTRY_VERIFY(item("tombolBaca"));
        QCOMPARE(buttonState("tombolBaca"), int(ButtonState::Disable));
        click("tombolBatal");

        // Opened by its route all the same, the reader refuses it.
        m_app->router().push(Routes::offlineRead, QVariantMap{{QStringLiteral("bookId"), book}});
        ReadController *reader = nullptr;
        QTRY_VERIFY((reader = controllerOf<ReadController>("offlineReadPage")));
        QTRY_VERIFY(reader->errorMessage().startsWith(QStringLiteral("Masa baca berakhir ")));
        QVERIFY(!reader->pdfReady());
    }

    // A copy on the device is the member's who borrowed it: another member of the same campus
    // who opens it by its route reads the service's answer, not the book, and no row is kept
    // for her.
    void anotherMembersCopyStaysClosed() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        const QString book = borrowAndRead(QStringLiteral("h-p-unhal-b08"), 2);
        QVERIFY(!book.isEmpty());
        QVERIFY(awaitTask(m_app->bookFiles().isAvailableOffline(book)));
        awaitTask(m_app->preferences().clearAuthStorage());
        const QString url = m_service->baseUrl();
        m_view.reset();
        m_app = nullptr;
        launch(url);
        // The fields keep what was typed last on this device.
        const QString clear(12, QLatin1Char('\b'));
        QTRY_COMPARE(route(), Routes::authLibrary);
        type("kodeField", clear + QStringLiteral("UNHAL"));
        click("tombolLanjut");
        QTRY_COMPARE(route(), Routes::authUser);
        type("usernameField", clear + QStringLiteral("dewi"));
        type("passwordField", QStringLiteral("halora123"));
        click("tombolMasuk");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);

        m_app->router().push(Routes::read, QVariantMap{{QStringLiteral("bookId"), book}});
        ReadController *reader = nullptr;
        QTRY_VERIFY((reader = controllerOf<ReadController>("readPage")));
        QTRY_VERIFY_WITH_TIMEOUT(
            reader->errorMessage().startsWith(QStringLiteral("Buku ini tidak ada di koleksi Anda")),
            15000);
        QVERIFY(!reader->pdfReady());
        awaitTask(m_app->library()->whenSettled());
        QVERIFY(
            !awaitTask(getOneBukuSQLite(SQLHelper::instance(), book, QStringLiteral("u-dewi"))));
        // Ani's copy stays for her next sign-in.
        QVERIFY(awaitTask(m_app->bookFiles().isAvailableOffline(book)));
    }

    void myBooksShowWhatTheDeviceKeepsWhenTheServiceIsAway() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        const QString book = borrowAndRead(QStringLiteral("h-p-unhal-b07"), 2);
        QVERIFY(!book.isEmpty());
        // The service goes away before the member's data could be loaded again.
        m_service->process().kill();
        m_service->process().waitForFinished(5000);
        m_app->session()->clear();
        m_app->router().push(Routes::bukuSaya);
        BukuSayaController *shelves = nullptr;
        QTRY_VERIFY((shelves = controllerOf<BukuSayaController>("bukuSayaPage")));
        QTRY_VERIFY_WITH_TIMEOUT(shelves->offline() && !shelves->state()->loading(), 15000);
        // Read to page 2, the book is offered to go on with, from the device's row.
        QTRY_COMPARE(shelves->lanjutkanBaca()->rowCount(), 1);
        QCOMPARE(shelves->lanjutkanBaca()->index(0, 0).data(LoanModel::BukuIdRole).toString(),
                 book);
        QVERIFY(shelves->lanjutkanBaca()
                    ->index(0, 0)
                    .data(LoanModel::HalamanRole)
                    .toString()
                    .startsWith(QStringLiteral("Hal. ")));
        QVERIFY(item("pemberitahuanOffline")->isVisible());
        click("tombolKoleksiOffline");
        QTRY_COMPARE(route(), Routes::offline);
        OfflinePageController *list = nullptr;
        QTRY_VERIFY((list = controllerOf<OfflinePageController>("offlinePage")));
        QTRY_VERIFY(rowOf(list->books(), book) >= 0);
        // Back to where the member came from, not to the start.
        click("tombolKembali");
        QTRY_COMPARE(route(), Routes::bukuSaya);
    }

    void theCollectionReaderOpensAMembersBookByItsRoute() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        QVERIFY(awaitTask(ep::pinjamCreateOne(m_app->apiClient(), QStringLiteral("h-p-unhal-b06")))
                    .data);
        awaitTask(m_app->library()->loadCollection());
        QString asset;
        QString bukuId;
        for (const Payload &entry : m_app->library()->collection().value_or(QList<Payload>()))
            if (entry.bukuAnggota() && !entry.bukuId().isEmpty()) {
                asset = entry.bukuAnggota()->id();
                bukuId = entry.bukuId();
            }
        QVERIFY(!asset.isEmpty());

        m_app->router().push(
            Routes::readCollection,
            QVariantMap{{QStringLiteral("asset"), asset}, {QStringLiteral("bukuId"), bukuId}});
        ReadController *reader = nullptr;
        QTRY_VERIFY((reader = controllerOf<ReadController>("readCollectionPage")));
        QTRY_VERIFY2_WITH_TIMEOUT(reader->pdfReady(), qPrintable(reader->errorMessage()), 20000);
        QVERIFY(reader->errorMessage().isEmpty());
        QVERIFY(reader->reviewOffered());
        QVERIFY(!reader->infoOffered());
        QVERIFY(!reader->judul().isEmpty());
        // Progress is kept under the catalogue book, as the main reader keeps it.
        QCOMPARE(reader->goToTypedPage(QStringLiteral("2")), QString());
        m_app->router().back();
        QTRY_COMPARE(awaitTask(getOneBukuSQLite(SQLHelper::instance(), bukuId, member))
                         .value_or(ModelBukuSql())
                         .lastPageSeen,
                     2);
        QTRY_VERIFY(!item("readCollectionPage"));

        // An unknown member's book says so instead of loading for ever.
        m_app->router().push(Routes::readCollection,
                             QVariantMap{{QStringLiteral("asset"), QStringLiteral("tidak-ada")}});
        QTRY_VERIFY((reader = controllerOf<ReadController>("readCollectionPage")));
        QTRY_VERIFY_WITH_TIMEOUT(!reader->errorMessage().isEmpty(), 10000);
        QVERIFY(!reader->bookLoaded());
    }
};

QTEST_MAIN(TestOffline)
#include "test_offline.moc"
