/*
 * Runs the about screens against a substitute service process started afresh for each case, with
 * the app launched on its URL. One case checks the library controller's static display helpers on
 * records parsed from JSON, without the UI. The others sign in, push a route, and read the page's
 * items and its controller. The failure case kills the service before the library page opens, so
 * the load cannot succeed.
 */
#include <QJsonDocument>
#include <QQuickItem>
#include <QTest>

#include "constants/app_info.h"
#include "presentation/about/controller/about_library_controller.h"
#include "presentation/about/controller/document_controller.h"
#include "routes/app_routes.h"
#include "support/app_window_test.h"
#include "support/keyring.h"

using namespace halora;

// The about screens against the substitute service: this build's version and the service's
// update date, the campus library with its contacts, and its rules read in the app's viewer.
class TestAbout : public AppWindowTest {
    Q_OBJECT

    static Perpustakaan library(const char *json) {
        // Lets each case be written as the JSON the service would send, read into a Perpustakaan
        // record.
        return readRecord<Perpustakaan>(QJsonDocument::fromJson(json).object());
    }

private slots:
    void initTestCase() { useOwnDataAndKeyring(); }
    void init() {
        beginCase();
        // A new service per case, so a service killed in one case does not carry over to the next.
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
    }
    void cleanup() { endCase(); }

    void libraryNameAndContactLines() {
        const struct {
            const char *json;
            const char *nama;
            QStringList kontak;
        } cases[] = {
            {R"({"nama":"Perpus A","namaPerguruanTinggi":"Universitas A"})", "Universitas A", {}},
            {R"({"nama":"Perpus B","namaPerguruanTinggi":"  ","email":"b@x.id"})",
             "Perpus B",
             {"b@x.id"}},
            {R"({"nama":"","email":" ","tahunBerdiri":"1998"})", "-", {"Berdiri 1998"}},
            {R"({"nama":"C","alamat":{"detailAlamat":"Jl. Satu"},"noTelepon":"0274","tahunBerdiri":"1987"})",
             "C",
             {"Jl. Satu", "0274", "Berdiri 1987"}},
        };
        // The cases expect the campus name first, then the library's name when the campus name is
        // blank, then "-". Blank e-mails are dropped. Contact lines come in the order address,
        // phone, then "Berdiri" with the year.
        for (const auto &c : cases) {
            const Perpustakaan record = library(c.json);
            QCOMPARE(AboutLibraryController::namaTampil(record), QString::fromUtf8(c.nama));
            QCOMPARE(AboutLibraryController::kontak(record), c.kontak);
        }
    }

    void aboutAppShowsTheBuildAndTheServiceDate() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        m_app->router().push(Routes::aboutApp);
        QTRY_VERIFY(item("aboutAppPage"));
        QCOMPARE(text("versiAplikasi"), QStringLiteral("v") + QStringLiteral(HALORA_VERSION));
        // The shown version must agree in both the build macro and AppInfo.
        QCOMPARE(text("versiAplikasi"), QStringLiteral("v") + AppInfo::current().versionName);
        // The start-up check's date for this platform, as the service sent it.
        QCOMPARE(text("tanggalUpdate"), QStringLiteral("2024-06-01"));
    }

    void aboutLibraryAndItsRulesInTheViewer() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        m_app->router().push(Routes::aboutLibrary);
        AboutLibraryController *about = nullptr;
        QTRY_VERIFY((about = controllerOf<AboutLibraryController>("aboutLibraryPage")));
        // Loading goes over the network to the service, hence the longer wait.
        QTRY_VERIFY_WITH_TIMEOUT(about->loaded(), 10000);
        QVERIFY(!about->namaTampil().isEmpty());
        QVERIFY(text("kalimatPengelola").contains(about->namaTampil()));
        QVERIFY(!about->kontak().isEmpty());
        // The failure case expects 0 here, so opacity is what tells loaded content from a failed
        // load.
        QCOMPARE(item("isiPengelola")->opacity(), 1.0);

        click("tombolTataTertib");
        QTRY_COMPARE(route(), Routes::tataTertib);
        DocumentController *rules = nullptr;
        QTRY_VERIFY((rules = controllerOf<DocumentController>("tataTertibPage")));
        QTRY_VERIFY_WITH_TIMEOUT(rules->ready(), 10000);
        // A page count above zero shows the rules document actually opened in the viewer, not just
        // that the controller reported ready.
        QTRY_VERIFY(item("pdfView")->property("pageCount").toInt() > 0);
    }

    void aFailedLibraryLoadOffersAnotherTry() {
        SKIP_WITHOUT_KEYRING();
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        // Waits up to 5 s for the process to end, so the page's request meets no service.
        m_service->process().kill();
        m_service->process().waitForFinished(5000);
        m_app->router().push(Routes::aboutLibrary);
        AboutLibraryController *about = nullptr;
        QTRY_VERIFY((about = controllerOf<AboutLibraryController>("aboutLibraryPage")));
        // Waits for loading to end rather than for loaded(), which never turns true once the
        // service is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!about->state()->loading(), 15000);
        QVERIFY(!about->loaded());
        QCOMPARE(item("isiPengelola")->opacity(), 0.0);
        QTRY_VERIFY(item("loadStateRetry"));
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
