// The sign-in screens and the start-up way out, through the real screens against the
// substitute service: changing campus, Enter in an empty code field, a code screen replaced by
// another, the help messages' campus and the way back from the offline mode.

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>

#include "app_bootstrap.h"
#include "channel/local_messenger.h"
#include "core/router.h"
#include "core/service_registry.h"
#include "presentation/auth/controller/auth_user_controller.h"
#include "presentation/index/controller/index_controller.h"
#include "routes/app_routes.h"
#include "session/shared_preferences_manager.h"
#include "shared/ui_states.h"
#include "support/app_window_test.h"
#include "support/await_task.h"
#include "support/keyring.h"
#include "support/service_process.h"
#include "utils/pesan_bantuan.h"

using namespace halora;

class TestShellFaults : public AppWindowTest {
    Q_OBJECT

    void storePrefs(const QList<QPair<QString, QVariant>> &values) {
        SharedPreferencesManager preferences(m_dir.filePath(QStringLiteral("prefs.ini")));
        awaitTask(preferences.writePrefs(values));
    }

private slots:
    void initTestCase() { useOwnDataAndKeyring(); }

    void init() { beginCase(); }

    void cleanup() { endCase(!keyringUnavailable()); }

    // "Ganti Perguruan Tinggi" starts the sign-in over: the stored code and username come back,
    // and nothing typed for the other campus (least of all its password) is left to submit.
    void changingCampusStartsTheSignInOver() {
        m_service = std::make_unique<ServiceProcess>();
        QVERIFY(m_service->isRunning());
        storePrefs(
            {{QStringLiteral("kodePerpustakaan"), "ITNUS"}, {QStringLiteral("username"), "budi"}});
        launch(m_service->baseUrl());
        QTRY_COMPARE(route(), Routes::authLibrary);
        QTRY_COMPARE(text("kodeField"), QStringLiteral("ITNUS"));
        type("kodeField", QStringLiteral("\b\b\b\b\bUNHAL"));
        click("tombolLanjut");
        QTRY_COMPARE(route(), Routes::authUser);
        QTRY_COMPARE(text("usernameField"), QStringLiteral("budi"));
        type("usernameField", QStringLiteral("\b\b\b\bani"));
        type("passwordField", QStringLiteral("halora123"));
        QCOMPARE(buttonState("tombolMasuk"), int(ButtonState::Enable));

        click("tombolGantiKampus");
        QTRY_COMPARE(route(), Routes::authLibrary);
        QCOMPARE(m_app->router().depth(), 1);
        QTRY_COMPARE(text("kodeField"), QStringLiteral("ITNUS"));
        QCOMPARE(buttonState("tombolLanjut"), int(ButtonState::Enable));

        click("tombolLanjut");
        QTRY_COMPARE(route(), Routes::authUser);
        QTRY_COMPARE(text("namaKampus"),
                     QStringLiteral("Perpustakaan Institut Teknologi Nusantara"));
        QTRY_COMPARE(text("usernameField"), QStringLiteral("budi"));
        auto *login = controllerOf<AuthUserController>("authUserPage");
        QVERIFY(login);
        QVERIFY(login->password().isEmpty());
        QCOMPARE(buttonState("tombolMasuk"), int(ButtonState::Disable));
    }

    // Enter in an empty code field sends nothing; "Lanjut" stays off and no error shows.
    void enterInAnEmptyCodeFieldSendsNothing() {
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
        QTRY_COMPARE(route(), Routes::authLibrary);
        type("kodeField", QString());
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        // The service answers on loopback within this time: an error would show by then.
        QTest::qWait(1000);
        QCOMPARE(buttonState("tombolLanjut"), int(ButtonState::Disable));
        QCOMPARE(text("kodeField", "errorText"), QString());
        QCOMPARE(route(), Routes::authLibrary);

        // A code of spaces is still a code: it is sent as typed.
        type("kodeField", QStringLiteral(" "));
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        QTRY_VERIFY(!text("kodeField", "errorText").isEmpty());
    }

    // A code screen replaced by another one (a sign-out landing there twice) hands its
    // controller on; the campus list from the new screen then works without touching the old.
    void aReplacedCodeScreenLeavesTheListWorking() {
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
        QTRY_COMPARE(route(), Routes::authLibrary);
        QTRY_VERIFY(!item("routeStack")->property("busy").toBool());
        m_app->router().offAllNamed(Routes::authLibrary);
        QTRY_VERIFY(!item("routeStack")->property("busy").toBool());
        QTest::qWait(100);

        click("tombolCariKode");
        QTRY_COMPARE(route(), Routes::authCariKode);
        expectNoQmlWarnings();
        click("barisKampus0");
        QTRY_COMPARE(route(), Routes::authUser);
        QTRY_VERIFY(text("namaKampus") != QStringLiteral("-"));
    }

    // The help messages name the campus the member signed in to.
    void helpMessagesNameTheActiveCampus() {
        SKIP_WITHOUT_KEYRING();
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
        QTRY_COMPARE(route(), Routes::authLibrary);
        type("kodeField", QStringLiteral("UNHAL"));
        click("tombolLanjut");
        QTRY_COMPARE(route(), Routes::authUser);
        type("usernameField", QStringLiteral("ani"));
        type("passwordField", QStringLiteral("halora123"));
        click("tombolMasuk");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_app->session()->campusName(),
                                  QStringLiteral("Perpustakaan Universitas Halora"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            PesanBantuan::pembuka(),
            QStringLiteral("Halo! Saya Ani Rahmawati dari Perpustakaan Universitas Halora."),
            10000);
    }

    // "Mode Offline" while the offline screens are not there yet: its page leads back to the
    // start-up check, which goes on to sign-in once the service answers.
    void theOfflineModeLeadsBackToTheStartUpCheck() {
        m_service = std::make_unique<ServiceProcess>();
        const QString url = m_service->baseUrl();
        const QString port = url.section(QLatin1Char(':'), -1);
        m_service.reset();
        launch(url);
        QTRY_VERIFY(item("splashErrorContent"));
        click("tombolModeOffline");
        QTRY_COMPARE(route(), Routes::offline);
        QCOMPARE(m_app->router().depth(), 1);

        m_service = std::make_unique<ServiceProcess>(QStringList{QStringLiteral("--port"), port});
        QVERIFY(m_service->isRunning());
        click("tombolMulaiUlang");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::authLibrary, 10000);
        QCOMPARE(m_app->router().stack(), QStringList{Routes::authLibrary});
    }
};

QTEST_MAIN(TestShellFaults)
#include "test_shell_faults.moc"
