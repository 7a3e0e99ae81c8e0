#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "api/api_client.h"
#include "api/shared_preferences_manager.h"
#include "channel/local_messenger.h"
#include "core/messages.h"
#include "presentation/read/controller/read_controller.h"
#include "reader/pdf_view.h"
#include "reader/screen_guard.h"
#include "sql/buku_queries.h"
#include "sql/sql_helper.h"
#include "storage/book_file_service.h"
#include "storage/book_key_provider.h"
#include "storage/byte_source.h"
#include "storage/encrypted_book_store.h"
#include "support/await_task.h"
#include "support/fixed_book_key.h"
#include "support/test_http_server.h"

using namespace halora;

namespace {

const QByteArray bookJson =
    R"({"result":{"id":"b1","judul":"Laut","penulis":"Sari","jumlahHalaman":12,"assetBukuId":"a1"}})";

}  // namespace

// The reading session against a local HTTP server, a real SQLite file and a clock of its own.
class TestReadController : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    FixedBookKey m_keys;
    std::unique_ptr<EncryptedBookStore> m_store;
    std::unique_ptr<TestHttpServer> m_server;
    QNetworkAccessManager m_network;
    std::unique_ptr<BookFileService> m_files;
    std::unique_ptr<SharedPreferencesManager> m_preferences;
    std::unique_ptr<APIClient> m_client;
    std::unique_ptr<SQLHelper> m_sql;
    Messages m_messages{nullptr};
    QDateTime m_now;
    int m_collectionReloads = 0;
    double m_percent = 0;

    std::unique_ptr<ReadController> session(const QString &type, const QString &serviceUrl = {}) {
        m_client = std::make_unique<APIClient>(
            serviceUrl.isEmpty() ? m_server->baseUrl().toString() : serviceUrl, *m_preferences);
        ReadController::Hooks hooks;
        hooks.memberId = [] { return QStringLiteral("u1"); };
        hooks.reloadCollections = [this] { ++m_collectionReloads; };
        hooks.now = [this] { return m_now; };
        hooks.supportDirectory = [this] { return m_dir->path(); };
        auto controller =
            std::make_unique<ReadController>(*m_client, *m_files, *m_sql, m_messages, nullptr,
                                             hooks, QVariantMap{{"asset", "b1"}, {"type", type}});
        awaitTask(controller->mulai());
        return controller;
    }

    std::optional<ModelBukuSql> row() { return awaitTask(getOneBukuSQLite(*m_sql, "b1", "u1")); }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        const QString directory = m_dir->path();
        m_store = std::make_unique<EncryptedBookStore>(m_keys, [directory] { return directory; });
        m_server = std::make_unique<TestHttpServer>();
        m_server->setHandler([this](const QByteArray &method, const QByteArray &path,
                                    const QHash<QByteArray, QByteArray> &) {
            if (path == "/buku/b1")
                return TestHttpServer::Reply{200, bookJson, "application/json"};
            if (path.startsWith("/poin-membaca/cek-status/"))
                return TestHttpServer::Reply{200,
                                             QByteArray(R"({"result":{"persentaseBacaBuku":)") +
                                                 QByteArray::number(m_percent) + "}}",
                                             "application/json"};
            if (path.startsWith("/poin-membaca/resensi/"))
                return TestHttpServer::Reply{200, R"({"result":{"resensi":"Bagus"}})",
                                             "application/json"};
            if (method == "POST")
                return TestHttpServer::Reply{200, R"({"result":{}})", "application/json"};
            return TestHttpServer::Reply{404, R"({"message":"Tidak ada"})", "application/json"};
        });
        m_files = std::make_unique<BookFileService>(
            *m_store, m_server->baseUrl().toString(),
            [this](QUrl url, StreamProgress progress) {
                return openReplyStream(m_network, QNetworkRequest(url), progress);
            },
            [directory] { return directory; });
        m_preferences = std::make_unique<SharedPreferencesManager>(m_dir->filePath("p.ini"));
        m_sql = std::make_unique<SQLHelper>([directory] { return directory; });
        m_now = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
        m_collectionReloads = 0;
    }

    void cleanup() {
        m_client.reset();
        m_files.reset();
        m_store.reset();
        m_sql.reset();
    }

    void pageTiming_data() {
        QTest::addColumn<int>("millis");
        QTest::addColumn<int>("reported");
        QTest::newRow("5.5 s reports 5") << 5500 << 5;
        QTest::newRow("4.9 s reports nothing") << 4900 << 0;
        QTest::newRow("a quick turn reports nothing") << 800 << 0;
    }

    void pageTiming() {
        QFETCH(int, millis);
        QFETCH(int, reported);
        auto controller = session("read");
        controller->onPageChanged(3);
        m_now = m_now.addMSecs(millis);
        controller->tickPageTimer();
        controller->onPageChanged(4);
        const QByteArray path = "/laporan-literasi/durasi-membaca";
        if (!reported) {
            QTest::qWait(200);
            QCOMPARE(m_server->hits(path), 0);
            return;
        }
        QTRY_COMPARE(m_server->hits(path), 1);
        const QJsonObject body = QJsonDocument::fromJson(m_server->lastBody()).object();
        QCOMPARE(body.value("bukuId").toString(), QStringLiteral("b1"));
        const QJsonObject page = body.value("durasiHalaman").toArray().at(0).toObject();
        QCOMPARE(page.value("halaman").toInt(), 3);
        QCOMPARE(page.value("durasi").toInt(), reported);
    }

    void progressOnlyRisesAndIsSavedOnClose() {
        auto controller = session("read");
        QCOMPARE(row()->status, QStringLiteral("Belum Dibaca"));
        // The info sheet leaves out what the book does not have (here the ISBN).
        QStringList labels;
        for (const QVariant &info : controller->info())
            labels.append(info.toMap().value("label").toString());
        QCOMPARE(labels, (QStringList{"Judul", "Penulis", "Jumlah Halaman"}));
        controller->onPageChanged(5);
        QVERIFY(controller->saveTimerActive());
        controller->onPageChanged(2);
        QCOMPARE(controller->lastPageSeen(), 5);
        // Closed before the two seconds are up: saved all the same.
        controller->onClose();
        QTRY_COMPARE(row()->lastPageSeen, 5);
        QCOMPARE(row()->status, QStringLiteral("Belum Selesai"));

        // The last page finishes the book; going back to page 1 in a new session keeps it.
        auto again = session("read");
        QCOMPARE(again->lastPageSeen(), 5);
        again->setTotalPages(12);
        again->onPageChanged(12);
        again->onPageChanged(1);
        QVERIFY(again->saveTimerActive());
        again->onClose();
        QTRY_COMPARE(row()->status, QStringLiteral("Selesai Dibaca"));
        QCOMPARE(row()->lastPageSeen, 12);
    }

    void aSampleStopsAtPageTenAndSavesNothing() {
        auto controller = session("sample");
        QSignalSpy jumps(controller.get(), &ReadController::jumpRequested);
        controller->onPageChanged(11);
        QCOMPARE(jumps.size(), 1);
        QCOMPARE(jumps.at(0).at(0).toInt(), 10);
        QVERIFY(!controller->saveTimerActive());
        controller->onClose();
        QTest::qWait(100);
        QVERIFY(!row());
    }

    void offlineReadsTheStoredCopy() {
        // First a session online leaves the row; then the book is stored on the device.
        session("read")->onClose();
        QVERIFY(row());
        awaitTask(
            m_store->save("b1", std::make_shared<BufferByteSource>(QByteArray("%PDF-1.4 x"))));
        m_collectionReloads = 0;

        auto controller = session("read", QStringLiteral("http://127.0.0.1:9"));
        QVERIFY(controller->offline());
        QVERIFY(controller->pdfReady());
        QCOMPARE(controller->errorMessage(), QString());
        controller->onPageChanged(3);
        controller->onClose();
        QTRY_COMPARE(row()->lastPageSeen, 3);
        QCOMPARE(m_collectionReloads, 0);
    }

    void offlineWithoutAStoredCopy() {
        auto controller = session("read", QStringLiteral("http://127.0.0.1:9"));
        QVERIFY(!controller->offline());
        QCOMPARE(controller->errorMessage(), BookFileService::belumTersimpan);
    }

    void anUnreadableBookFailsInTheViewer() {
        PdfSource source;
        PdfView view;
        QSignalSpy loaded(&view, &PdfView::documentLoaded);
        view.setSource(&source);
        source.setBytes(QByteArrayLiteral("%PDF-1.4 but nothing after"));
        QTRY_VERIFY(view.failed());
        QCOMPARE(loaded.size(), 0);
    }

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
        awaitTask(controller->resensi());
        QVERIFY(!controller->reviewLoading());
        QCOMPARE(controller->reviewEnabled(), enabled);
        QCOMPARE(controller->reviewPercent(), percent);
        QCOMPARE(controller->reviewText(), QStringLiteral("Bagus"));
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

        QCOMPARE(guard.dariNative({"onScreenRecordingChanged", true}).kind,
                 MethodResult::Kind::Success);
        QSignalSpy events(&guard, &ScreenGuard::events);
        guard.dariNative({"onScreenRecordingChanged", true});
        guard.dariNative({"onScreenRecordingChanged", false});
        guard.dariNative({"onScreenRecordingChanged", "ya"});
        guard.dariNative({"onScreenshotTaken", {}});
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
        controller->capture(CaptureEvent::screenshotTaken);
        QVERIFY(controller->screenshotOverlay());
        QTRY_VERIFY_WITH_TIMEOUT(!controller->screenshotOverlay(), 2000);
        controller->capture(CaptureEvent::recordingStarted);
        QVERIFY(controller->recordingActive());
        controller->capture(CaptureEvent::recordingStopped);
        QVERIFY(!controller->recordingActive());
    }
};

QTEST_MAIN(TestReadController)
#include "test_read_controller.moc"
