// The sign-in screens, the start-up way out and the home and book screens, through the real
// screens against the substitute service: changing campus, Enter in an empty code field, a code
// screen replaced by another, the help messages' campus, the way back from the offline mode, the
// banner dots and the options sheet in a low window.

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
#include "presentation/auth/controller/auth_user_controller.h"
#include "presentation/book/controller/book_controller.h"
#include "presentation/index/controller/index_controller.h"
#include "routes/app_routes.h"
#include "shared/ui_states.h"
#include "storage/shared_preferences_manager.h"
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

    // A pointer dragged in steps a finger or mouse would take, with the button held.
    void drag(const QPointF &from, const QPointF &to) {
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, from.toPoint());
        constexpr int steps = 12;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(m_view.get(), (from + (to - from) * i / steps).toPoint(), 16);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, to.toPoint(), 16);
    }

    // The whole item is in sight: inside the viewport that clips it and inside the window.
    bool wholeInView(QQuickItem *target, QQuickItem *viewport) const {
        const QRectF box = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
        const QRectF shown =
            viewport->mapRectToScene(QRectF(0, 0, viewport->width(), viewport->height()))
                .intersected(QRectF(0, 0, m_view->width(), m_view->height()))
                .adjusted(-0.5, -0.5, 0.5, 0.5);
        return shown.contains(box);
    }

    // The book screen has its detail and its rental schemes.
    bool bookLoaded() const {
        auto *book = controllerOf<BookController>("bookPage");
        return book && book->detailLoaded() && book->schemesLoaded() && route() == Routes::book;
    }

    static qreal real(QQuickItem *target, const char *property) {
        return target->property(property).toReal();
    }

    // Waits until a list or flickable stands still: its content stays put for a tenth of a second.
    void waitStill(QQuickItem *view) {
        QPointF before(-1e9, -1e9);
        for (int i = 0; i < 50; ++i) {
            const QPointF now(real(view, "contentX"), real(view, "contentY"));
            if (now == before)
                return;
            before = now;
            QTest::qWait(100);
        }
        QFAIL("the view kept moving");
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
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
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
        click("tombolKembali");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::authLibrary, 10000);
        QCOMPARE(m_app->router().stack(), QStringList{Routes::authLibrary});
    }

    // The banner dots follow the strip however it moves: a tapped dot brings its banner, and a
    // swipe of the strip afterwards still moves the mark along.
    void theBannerDotsFollowTheStrip() {
        SKIP_WITHOUT_KEYRING();
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        IndexController *home = nullptr;
        QTRY_VERIFY((home = controllerOf<IndexController>("tab0", "home")));
        QTRY_VERIFY_WITH_TIMEOUT(home->campusLoaded(), 10000);
        QTRY_COMPARE(home->bannerIds().size(), 6);
        QTRY_VERIFY(item("bannerDot5"));
        // The home fades in once the campus is there.
        QTest::qWait(200);
        QQuickItem *strip = item("bannerStrip");
        QQuickItem *dots = item("bannerDots");
        QVERIFY(strip && dots);
        QCOMPARE(text("bannerDot1"), QStringLiteral("Banner 2 dari 6"));

        click("bannerDot1");
        QTRY_COMPARE(strip->property("currentIndex").toInt(), 1);
        QCOMPARE(dots->property("currentIndex").toInt(), 1);
        waitStill(strip);

        // Right to left over most of a banner: the next one comes in, and so does its mark.
        const QPointF centre = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2));
        drag(centre + QPointF(strip->width() * 0.3, 0), centre - QPointF(strip->width() * 0.3, 0));
        QTRY_VERIFY(strip->property("currentIndex").toInt() > 1);
        QVERIFY2(!item("bannerPages"), "a swipe opened the banner viewer");
        waitStill(strip);
        QCOMPARE(dots->property("currentIndex").toInt(), strip->property("currentIndex").toInt());

        // The strip moved by the program, as its autoplay does, carries the mark too.
        strip->setProperty("currentIndex", 0);
        QCOMPARE(dots->property("currentIndex").toInt(), 0);
    }

    // The options sheet takes the height its content needs within the window: 800 px show it
    // all; in a lower window it stops short of the top and the rest, down to "Tutup", comes in
    // by drag and by keys.
    void theOptionsSheetFitsTheWindowAndScrolls() {
        SKIP_WITHOUT_KEYRING();
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
        m_view->resize(420, 800);
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        IndexController *home = nullptr;
        QTRY_VERIFY((home = controllerOf<IndexController>("tab0", "home")));
        QTRY_COMPARE_WITH_TIMEOUT(home->terbaru()->rowCount(), 10, 10000);
        const QVariantMap entry = home->terbaru()->cards().first().record.toVariantMap();
        m_app->router().push(Routes::book,
                             QVariantMap{{"holdingId", entry.value(QStringLiteral("id"))}});
        QTRY_VERIFY_WITH_TIMEOUT(bookLoaded(), 15000);
        QTRY_COMPARE(text("tombolPinjamSewa"), QStringLiteral("Pinjam / Sewa Buku"));
        click("tombolPinjamSewa");
        QTRY_VERIFY(item("opsiSewa1"));
        QQuickItem *options = item("isiOpsi");
        QQuickItem *tutup = item("tombolTutupOpsi");
        QVERIFY(options && tutup);
        constexpr qreal topClearance = 48;

        QTRY_VERIFY(wholeInView(tutup, options));
        QCOMPARE(real(options, "contentY"), 0.0);
        QVERIFY(real(options, "contentHeight") <= options->height());
        QVERIFY(options->mapToScene(QPointF()).y() >= topClearance);

        m_view->resize(420, 480);
        QTRY_VERIFY(real(options, "contentHeight") > options->height());
        QVERIFY(options->mapToScene(QPointF()).y() >= topClearance);
        QVERIFY(!wholeInView(tutup, options));

        // A drag up from the lower part of the sheet scrolls it; enough of them bring "Tutup".
        const QPointF low =
            options->mapToScene(QPointF(options->width() / 2, options->height() * 0.8));
        for (int i = 0; i < 5 && !wholeInView(tutup, options); ++i) {
            drag(low, low - QPointF(0, options->height() * 0.6));
            waitStill(options);
        }
        QVERIFY(real(options, "contentY") > 0);
        QVERIFY(wholeInView(tutup, options));

        // The keys, with the sheet holding them since it opened.
        QVERIFY(options->hasActiveFocus());
        QTest::keyClick(m_view.get(), Qt::Key_Home);
        QTRY_COMPARE(real(options, "contentY"), 0.0);
        QVERIFY(!wholeInView(tutup, options));
        QTest::keyClick(m_view.get(), Qt::Key_Down);
        QTRY_VERIFY(real(options, "contentY") > 0);
        const qreal afterArrow = real(options, "contentY");
        QTest::keyClick(m_view.get(), Qt::Key_PageDown);
        QTRY_VERIFY(real(options, "contentY") > afterArrow);
        QTest::keyClick(m_view.get(), Qt::Key_End);
        QTRY_VERIFY(wholeInView(tutup, options));
        QTest::keyClick(m_view.get(), Qt::Key_PageUp);
        QTRY_VERIFY(!wholeInView(tutup, options));
        QTest::keyClick(m_view.get(), Qt::Key_End);
        QTRY_VERIFY(wholeInView(tutup, options));

        // "Tutup" closes the sheet, and the back key works on the book screen again.
        click("tombolTutupOpsi");
        QTRY_VERIFY(!item("isiOpsi"));
        QCOMPARE(route(), Routes::book);
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_COMPARE(route(), Routes::navigator);
    }
};

QTEST_MAIN(TestShellFaults)
#include "test_shell_faults.moc"
