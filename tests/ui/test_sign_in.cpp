// Start-up and sign-in through the real screens, against the substitute service.

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>

#include "app_bootstrap.h"
#include "channel/local_messenger.h"
#include "constants/app_settings.h"
#include "core/messages.h"
#include "core/router.h"
#include "presentation/book/controller/book_controller.h"
#include "presentation/index/controller/index_controller.h"
#include "presentation/offline/controller/offline_page_controller.h"
#include "presentation/read/controller/read_controller.h"
#include "presentation/wishlist/controller/wishlist_controller.h"
#include "routes/app_routes.h"
#include "session/library.h"
#include "session/session.h"
#include "shared/ui_states.h"
#include "sql/buku_queries.h"
#include "sql/sql_helper.h"
#include "storage/shared_preferences_manager.h"
#include "support/app_window_test.h"
#include "support/await_task.h"
#include "support/keyring.h"
#include "support/service_process.h"

using namespace halora;

class TestSignIn : public AppWindowTest {
    Q_OBJECT

    QString readText(const QString &key) {
        return awaitTask(m_app->preferences().readPref<QString>(key)).value_or(QString());
    }

    QVariant pref(const QString &key) const {
        QSettings settings(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        return settings.value(key);
    }

    // The book screen has its detail and its rental schemes.
    bool bookLoaded() const {
        auto *book = controllerOf<BookController>("bookPage");
        return book && book->detailLoaded() && book->schemesLoaded() &&
               m_app->router().currentRoute() == Routes::book;
    }

    // The host end of the secure-display channel: what the reader asked for, in order.
    QList<bool> m_secure;
    void listenAsHost() {
        m_secure.clear();
        m_messenger.setHandler(
            ChannelEnd::Host, AppSettings::secureChannelName(),
            [this](const MethodCall &call, const ChannelMessenger::Reply &reply) {
                m_secure.append(call.argument.toMap().value(QStringLiteral("isSecure")).toBool());
                reply(MethodResult::success());
            });
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_view.get(), Qt::Key(key), modifiers);
    }

    void clickAt(const char *objectName, qreal fraction) {
        QQuickItem *target = item(objectName);
        QVERIFY(target);
        QQuickItem *stack = item("routeStack");
        QTRY_VERIFY(stack && !stack->property("busy").toBool());
        const QPointF point =
            target->mapToScene(QPointF(target->width() * fraction, target->height() / 2));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, point.toPoint());
    }

    QString readerState() const {
        auto *reader = controllerOf<ReadController>("readPage");
        if (!reader)
            return QStringLiteral("no reader on ") + route();
        return QStringLiteral("book %1 pdf %2 downloading %3 error '%4' page %5 of %6")
            .arg(reader->bookLoaded())
            .arg(reader->pdfReady())
            .arg(reader->downloading())
            .arg(reader->errorMessage())
            .arg(reader->currentPage())
            .arg(reader->totalPages());
    }

    // The reader on the book just borrowed: pages, chrome, search and the secure display.
    void readTheBorrowedBook() {
        QTRY_COMPARE(m_secure, QList<bool>{true});
        QTRY_VERIFY2_WITH_TIMEOUT(text("indikatorHalaman").startsWith(QLatin1String("1 / ")),
                                  qPrintable(readerState()), 60000);
        QQuickItem *viewer = item("pdfView");
        QVERIFY(viewer);
        // With the chrome shown a side tap only hides it; then side taps turn pages.
        clickAt("pdfView", 0.9);
        QTRY_VERIFY(!item("readAppBar") || item("readAppBar")->height() == 0);
        QCOMPARE(viewer->property("currentPage").toInt(), 1);
        QTest::qWait(400);
        clickAt("pdfView", 0.9);
        QTRY_COMPARE(viewer->property("currentPage").toInt(), 2);
        clickAt("pdfView", 0.1);
        QTRY_COMPARE(viewer->property("currentPage").toInt(), 1);
        // The loan's banner, while it shows, takes the first Escape.
        if (m_app->messages().isVisible()) {
            key(Qt::Key_Escape);
            QTRY_VERIFY(!m_app->messages().isVisible());
        }
        key(Qt::Key_Escape);
        QTRY_COMPARE(item("readAppBar")->height(), 56.0);
        key(Qt::Key_Right);
        QTRY_COMPARE(viewer->property("currentPage").toInt(), 2);

        // Ctrl+F searches; a word that is there is found, one that is not covers the page.
        key(Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(item("kolomPencarian"));
        QTRY_VERIFY(item("kolomPencarian")->hasActiveFocus());
        for (const char character : QByteArray("halaman"))
            QTest::keyClick(m_view.get(), character);
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(text("hasilPencarian").startsWith(QLatin1String("1 / ")), 10000);
        QVERIFY(!item("kataTidakDitemukan"));
        for (int i = 0; i < 7; ++i)
            key(Qt::Key_Backspace);
        for (const char character : QByteArray("zzqx"))
            QTest::keyClick(m_view.get(), character);
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(item("kataTidakDitemukan"), 10000);
        // Escape leaves the search and shows the chrome again.
        key(Qt::Key_Escape);
        QTRY_VERIFY(!item("searchToolbar"));
        QVERIFY(!item("kataTidakDitemukan"));
        QTRY_COMPARE(item("readAppBar")->height(), 56.0);
    }

private slots:
    void initTestCase() {
        // Signing in keeps the tokens in the keyring.
        SKIP_WITHOUT_KEYRING();
        useOwnDataAndKeyring();
    }

    void init() { beginCase(); }

    void cleanup() { endCase(); }

    void firstStartSignsInToTheShell() {
        m_service = std::make_unique<ServiceProcess>();
        QVERIFY(m_service->isRunning());
        launch(m_service->baseUrl());
        QTRY_COMPARE(route(), Routes::authLibrary);
        QCOMPARE(buttonState("tombolLanjut"), int(ButtonState::Disable));

        type("kodeField", QStringLiteral("unhal"));
        QCOMPARE(buttonState("tombolLanjut"), int(ButtonState::Enable));
        click("tombolLanjut");
        QTRY_COMPARE(route(), Routes::authUser);
        QTRY_COMPARE(text("namaKampus"), QStringLiteral("Perpustakaan Universitas Halora"));

        type("usernameField", QStringLiteral("ani"));
        QCOMPARE(buttonState("tombolMasuk"), int(ButtonState::Disable));
        type("passwordField", QStringLiteral("halora123"));
        QCOMPARE(buttonState("tombolMasuk"), int(ButtonState::Enable));
        click("tombolMasuk");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);

        // The home fills in: the greeting and the shelves from the service.
        QTRY_COMPARE_WITH_TIMEOUT(text("sapaan"), QStringLiteral("Hai Ani Rahmawati"), 10000);
        IndexController *home = nullptr;
        QTRY_VERIFY((home = controllerOf<IndexController>("tab0", "home")));
        QTRY_COMPARE(home->terbaru()->rowCount(), 10);
        QCOMPARE(m_app->session()->campusName(), QStringLiteral("Perpustakaan Universitas Halora"));
        // Three default banners and the campus's three.
        QCOMPARE(home->bannerIds().size(), 6);

        // The session batch: the campus chosen on the first screen, the library of the user.
        const Tokens tokens = awaitTask(m_app->preferences().getTokens());
        QVERIFY(tokens.access.value_or(QString()).size() > 10);
        QVERIFY(tokens.refresh.value_or(QString()).size() > 10);
        QVERIFY(!pref(QStringLiteral("access")).isValid());
        QCOMPARE(readText(QStringLiteral("kodePerpustakaan")), QStringLiteral("UNHAL"));
        QCOMPARE(readText(QStringLiteral("idPerpustakaan")), QStringLiteral("p-unhal"));
        QCOMPARE(readText(QStringLiteral("color")), QStringLiteral("#1E6FD9"));
        const QString isLogin = QStringLiteral("isLogin");
        QCOMPARE(awaitTask(m_app->preferences().readPref<bool>(isLogin)).value_or(false), true);

        // The next start skips sign-in.
        m_view.reset();
        launch(m_service->baseUrl());
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);
    }

    void theProfileShowsTheMemberAndSignsOut() {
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

        m_app->router().push(Routes::profile);
        QTRY_COMPARE(text("namaProfil"), QStringLiteral("Ani Rahmawati"));
        QCOMPARE(text("chipStatus"), QStringLiteral("Aktif"));
        click("tombolKeluar");
        click("tombolKeluarAplikasi");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::authLibrary, 10000);
        const QString isLogin = QStringLiteral("isLogin");
        QCOMPARE(awaitTask(m_app->preferences().readPref<bool>(isLogin)), std::optional(false));
        QVERIFY(awaitTask(m_app->preferences().getTokens()).access.value_or(QString()).isEmpty());
        // The code of the last sign-in stays for the next one.
        QTRY_COMPARE(text("kodeField"), QStringLiteral("UNHAL"));
    }

    // Whatever the service answers the sign-out with, the device forgets the session: the flag,
    // both tokens and the member's id (and with it the member's books offline) are gone before
    // the campus screen shows, and the next start asks to sign in.
    void signingOutEndsTheSessionWhateverTheServiceAnswers_data() {
        QTest::addColumn<QByteArray>("fault");
        QTest::newRow("a web page") << QByteArray(R"({"path":"/auth/logout","html":true})");
        QTest::newRow("a server error") << QByteArray(R"({"path":"/auth/logout","status":502})");
        QTest::newRow("a cut reply") << QByteArray(R"({"path":"/auth/logout","cut":true})");
        QTest::newRow("no service") << QByteArray();
    }

    void signingOutEndsTheSessionWhateverTheServiceAnswers() {
        SKIP_WITHOUT_KEYRING();
        QFETCH(QByteArray, fault);
        m_service = std::make_unique<ServiceProcess>();
        const QString url = m_service->baseUrl();
        launch(url);
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        QVERIFY(!readText(QStringLiteral("idUser")).isEmpty());
        m_app->router().push(Routes::profile);
        QTRY_VERIFY(item("tombolKeluar"));
        if (fault.isEmpty()) {
            m_service->process().kill();
            m_service->process().waitForFinished(5000);
        } else {
            QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/fault"), fault), 200);
        }
        click("tombolKeluar");
        click("tombolKeluarAplikasi");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::authLibrary, 40000);
        const QString isLogin = QStringLiteral("isLogin");
        QCOMPARE(awaitTask(m_app->preferences().readPref<bool>(isLogin)), std::optional(false));
        const Tokens tokens = awaitTask(m_app->preferences().getTokens());
        QVERIFY(tokens.access.value_or(QString()).isEmpty());
        QVERIFY(tokens.refresh.value_or(QString()).isEmpty());
        QVERIFY(readText(QStringLiteral("idUser")).isEmpty());

        // The next start does not open the member's home, nor the member's books offline.
        m_view.reset();
        launch(url);
        if (!fault.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::authLibrary, 10000);
            return;
        }
        const auto dialogShown = [this] {
            QObject *dialog = m_view->rootObject()->findChild<QObject *>("splashErrorDialog");
            return dialog && dialog->property("visible").toBool();
        };
        QTRY_VERIFY_WITH_TIMEOUT(dialogShown(), 20000);
        QVERIFY(route() != Routes::navigator);
        m_app->router().offAllNamed(Routes::offline);
        OfflinePageController *offline = nullptr;
        QTRY_VERIFY((offline = controllerOf<OfflinePageController>("offlinePage")));
        QTRY_VERIFY(!offline->state()->loading());
        QCOMPARE(offline->books()->rowCount(), 0);
    }

    void borrowingFromTheBookScreen() {
        m_service = std::make_unique<ServiceProcess>();
        listenAsHost();
        launch(m_service->baseUrl());
        signIn(QStringLiteral("UNHAL"), QStringLiteral("dewi"));
        IndexController *home = nullptr;
        QTRY_VERIFY((home = controllerOf<IndexController>("tab0", "home")));
        QTRY_COMPARE(home->terbaru()->rowCount(), 10);
        QVariantMap lendable;
        QVariantMap lentOut;  // any other book, to rent
        for (const BookCard &card : home->terbaru()->cards()) {
            const QVariantMap entry = card.record.toVariantMap();
            if (entry.value(QStringLiteral("jumlahSiapPinjam")).toInt() > 0 && lendable.isEmpty())
                lendable = entry;
        }
        QVERIFY(!lendable.isEmpty());
        for (const BookCard &card : home->terbaru()->cards()) {
            const QVariantMap entry = card.record.toVariantMap();
            if (entry.value(QStringLiteral("id")) != lendable.value(QStringLiteral("id")))
                lentOut = entry;
        }

        m_app->router().push(Routes::book,
                             QVariantMap{{"holdingId", lendable.value(QStringLiteral("id"))}});
        QTRY_VERIFY_WITH_TIMEOUT(bookLoaded(), 15000);
        QCOMPARE(text("tombolPinjamSewa"), QStringLiteral("Pinjam / Sewa Buku"));
        click("tombolPinjamSewa");
        QTRY_VERIFY(item("opsiSewa0"));
        // "Kirim" waits for a choice.
        QCOMPARE(buttonState("tombolKirim"), int(ButtonState::Disable));
        click("opsiPinjam");
        QCOMPARE(buttonState("tombolKirim"), int(ButtonState::Enable));
        click("tombolKirim");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::read, 10000);
        QTRY_VERIFY(item("readPage"));
        QCOMPARE(item("readPage")->property("sample"), QVariant(false));
        readTheBorrowedBook();
        m_app->router().back();
        QTRY_COMPARE(route(), Routes::book);
        QTRY_COMPARE(m_secure, (QList<bool>{true, false}));
        QTRY_COMPARE(text("tombolPinjamSewa"), QStringLiteral("Baca Buku"));
        // The collection is mirrored into the local database: one unread row, also after a
        // second synchronisation on top of the one the loan started.
        awaitTask(m_app->library()->loadCollection());
        const QList<ModelBukuSql> rows =
            awaitTask(getBukuSQLite(SQLHelper::instance(), QStringLiteral("u-dewi")));
        // One row for the book, found by the reader and the collection alike, with the page
        // reached (2) and the loan's end.
        const QString bookId =
            lendable.value(QStringLiteral("buku")).toMap().value("id").toString();
        QStringList seen;
        for (const ModelBukuSql &row : rows)
            seen.append(row.idBuku + "/" + QString::number(row.lastPageSeen));
        QVERIFY2(rows.size() == 1, qPrintable(seen.join(' ') + " for " + bookId));
        QCOMPARE(rows[0].idBuku, bookId);
        QCOMPARE(rows[0].lastPageSeen, 2);
        QCOMPARE(rows[0].status, QStringLiteral("Belum Selesai"));
        QCOMPARE(rows[0].tipe, QStringLiteral("Pinjam"));

        // The book is on the member's shelf in the my-books tab.
        m_app->router().back();
        QTRY_COMPARE(route(), Routes::navigator);

        // With a slow service, the borrowed book's screen stays busy until it knows the book is
        // the member's, instead of offering a loan or rental meanwhile.
        QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/fault"),
                                  R"({"path":"/koleksi/check/","delayMs":1500,"times":1})"),
                 200);
        m_app->router().push(Routes::book,
                             QVariantMap{{"holdingId", lendable.value(QStringLiteral("id"))}});
        // The new screen's button, not the one of the screen that just left.
        QTRY_VERIFY(!item("routeStack")->property("busy").toBool() && item("tombolPinjamSewa"));
        QCOMPARE(buttonState("tombolPinjamSewa"), int(ButtonState::Loading));
        QTRY_COMPARE_WITH_TIMEOUT(text("tombolPinjamSewa"), QStringLiteral("Baca Buku"), 10000);
        QCOMPARE(buttonState("tombolPinjamSewa"), int(ButtonState::Enable));
        m_app->router().back();
        QTRY_COMPARE(route(), Routes::navigator);
        tabs()->jumpTo(2);
        QTRY_COMPARE(text("literaturNama"), QStringLiteral("Literatur Dewi Anggraini"));
        // Read to page 2, the book is on the shelf of books being read, and there only.
        QTRY_COMPARE(item("lanjutkanBacaDaftar")
                         ? item("lanjutkanBacaDaftar")->property("count").toInt()
                         : 0,
                     1);
        QVERIFY(!item("lemariBukuDaftar"));
        m_app->router().push(Routes::book,
                             QVariantMap{{"holdingId", lentOut.value(QStringLiteral("id"))}});

        // Renting with no tokens: the rental says so before anything is sent, and its action
        // leads to buying tokens.
        QTRY_COMPARE(text("tombolPinjamSewa"), QStringLiteral("Pinjam / Sewa Buku"));
        QTRY_VERIFY_WITH_TIMEOUT(bookLoaded(), 15000);
        click("tombolPinjamSewa");
        QTRY_VERIFY2(
            item("opsiSewa0"),
            qPrintable(
                QString::number(controllerOf<BookController>("bookPage")->schemes()->rowCount()) +
                lentOut.value("id").toString()));
        QCOMPARE(text("opsiSewa0", "note"), QStringLiteral("Token kurang"));
        QCOMPARE(text("tombolKirim"), QStringLiteral("Pilih Opsi"));
        click("opsiSewa0");
        QCOMPARE(text("tombolKirim"), QStringLiteral("Beli Token"));
        click("tombolKirim");
        QTRY_COMPARE(route(), Routes::buyToken);
        m_app->router().back();
        QTRY_COMPARE(route(), Routes::book);
        QTRY_VERIFY(!item("opsiSewa0"));
        // A message while the sheet is open is drawn above its dimming, in its own colour.
        click("tombolPinjamSewa");
        QTRY_VERIFY(item("tombolKirim"));
        m_app->messages().showSnackbarGagal(QStringLiteral("Saldo token Anda tidak cukup"));
        {
            QQuickItem *card = item("messageCard");
            QVERIFY(card);
            const QColor colour = card->property("color").value<QColor>();
            QTRY_COMPARE(card->property("progress").toReal(), 1.0);
            const QPointF inside = card->mapToScene(QPointF(4, card->height() / 2));
            const QImage frame = m_view->grabWindow();
            const qreal scale = frame.width() / qreal(m_view->width());
            const QColor drawn = frame.pixelColor((inside * scale).toPoint());
            QVERIFY2(qAbs(drawn.red() - colour.red()) + qAbs(drawn.green() - colour.green()) +
                             qAbs(drawn.blue() - colour.blue()) <
                         12,
                     qPrintable(drawn.name() + " drawn for " + colour.name()));
        }

        // A loan answered after the member left the book screen still reaches the collection.
        QVariantMap another;
        for (const BookCard &card : home->terbaru()->cards()) {
            const QVariantMap entry = card.record.toVariantMap();
            const QVariant id = entry.value(QStringLiteral("id"));
            if (entry.value(QStringLiteral("jumlahSiapPinjam")).toInt() > 0 &&
                id != lendable.value(QStringLiteral("id")) &&
                id != lentOut.value(QStringLiteral("id")))
                another = entry;
        }
        QVERIFY(!another.isEmpty());
        while (route() != Routes::navigator)
            m_app->router().back();
        m_app->router().push(Routes::book,
                             QVariantMap{{"holdingId", another.value(QStringLiteral("id"))}});
        QTRY_VERIFY_WITH_TIMEOUT(bookLoaded(), 15000);
        QTRY_COMPARE(text("tombolPinjamSewa"), QStringLiteral("Pinjam / Sewa Buku"));
        click("tombolPinjamSewa");
        click("opsiPinjam");
        QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/fault"),
                                  R"({"path":"/pinjam","delayMs":2500,"times":1})"),
                 200);
        click("tombolKirim");
        // The loan goes out after the button's one-second pause; the member leaves while the
        // service takes its time to answer.
        QTest::qWait(1500);
        while (route() != Routes::navigator)
            m_app->router().back();
        QTRY_VERIFY(!item("bookPage"));
        QTRY_COMPARE_WITH_TIMEOUT(m_app->messages().text(),
                                  QStringLiteral("Buku berhasil ditambahkan ke Koleksi!"), 15000);
        // Its mirrored row arrives beside the rows that were there.
        QTRY_COMPARE_WITH_TIMEOUT(
            awaitTask(getBukuSQLite(SQLHelper::instance(), QStringLiteral("u-dewi"))).size(),
            rows.size() + 1, 15000);
    }

    void highlightPagesPromotionsAndWishlist() {
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        IndexController *home = nullptr;
        QTRY_VERIFY((home = controllerOf<IndexController>("tab0", "home")));
        QTRY_COMPARE_WITH_TIMEOUT(home->promo()->rowCount(), 12, 10000);
        QCOMPARE(home->nextPromoPage(), 2);

        // The first scroll to the very end asks for page 2; a page past the end adds nothing.
        m_app->router().push(Routes::highlight);
        QQuickItem *list = nullptr;
        QTRY_VERIFY((list = item("highlightList")));
        // The highlight screen pages the promotions with a controller of its own.
        home = controllerOf<IndexController>("highlightPage", "home");
        QVERIFY(home);
        QTRY_COMPARE_WITH_TIMEOUT(home->promo()->rowCount(), 12, 10000);
        const auto scrollToEnd = [&] {
            QTRY_VERIFY(list->property("contentHeight").toReal() > list->height());
            list->setProperty("contentY", list->property("contentHeight").toReal() -
                                              list->height() + list->property("originY").toReal());
        };
        scrollToEnd();
        QTRY_COMPARE_WITH_TIMEOUT(home->promo()->rowCount(), 16, 10000);
        QCOMPARE(home->nextPromoPage(), 3);
        QTRY_VERIFY(!home->promoLoading());
        scrollToEnd();
        QTRY_VERIFY(!home->promoLoading());
        QTest::qWait(300);
        QCOMPARE(home->promo()->rowCount(), 16);
        QCOMPARE(home->nextPromoPage(), 3);

        // A banner opens the viewer at that banner; its close button closes it.
        list->setProperty("contentY", 0);
        click("highlightBanner");
        QTRY_VERIFY(item("bannerPages"));
        click("tutupBanner");
        QTRY_VERIFY(!item("bannerPages"));

        // On the book screen the wish shows before the service has answered.
        const QVariantMap entry = home->promo()->cards().at(1).record.toVariantMap();
        m_app->router().push(Routes::book,
                             QVariantMap{{"holdingId", entry.value(QStringLiteral("id"))}});
        QTRY_VERIFY_WITH_TIMEOUT(bookLoaded(), 15000);
        Library *wishlist = m_app->library();
        QTRY_VERIFY(wishlist->wishlistLoaded());
        QTRY_COMPARE(text("tombolWishlist", "wished"), QStringLiteral("false"));
        m_service->admin("POST", QStringLiteral("/__admin/fault"),
                         R"({"path":"/wishlist","delayMs":1500,"times":1})");
        click("tombolWishlist");
        QTRY_COMPARE(text("tombolWishlist", "wished"), QStringLiteral("true"));
        QCOMPARE(wishlist->wishlist().size(), 1);
        QVERIFY(!wishlist->wishlist().at(0).has(QStringLiteral("id")));
        // ...and then settles to the service's list, which names the entry.
        QTRY_VERIFY_WITH_TIMEOUT(wishlist->wishlist().size() == 1 &&
                                     wishlist->wishlist().at(0).has(QStringLiteral("id")),
                                 10000);

        // The wishlist screen: a search without hits, then removal asks first.
        m_app->router().push(Routes::wishlist);
        QTRY_COMPARE(item("wishlistGrid") ? item("wishlistGrid")->property("count").toInt() : 0, 1);
        type("cariWishlist", QStringLiteral("zzz"));
        QTRY_VERIFY(!item("wishlistGrid"));
        // Two reloads on top of each other: both end, and the list stays filtered by the text the
        // field still shows.
        {
            halora::Task<void> first = wishlist->loadWishlist();
            awaitTask(wishlist->loadWishlist());
            awaitTask(std::move(first));
        }
        QVERIFY(wishlist->wishlistLoaded());
        QVERIFY(!item("wishlistGrid"));
        type("cariWishlist", QStringLiteral("\b\b\b"));
        QTRY_VERIFY(item("wishlistGrid"));
        click("wishlistToggle");
        click("tombolBatal");
        QTRY_VERIFY(!item("tombolBatal"));
        QCOMPARE(wishlist->wishlist().size(), 1);
        click("wishlistToggle");
        click("tombolHapus");
        QTRY_VERIFY(!item("wishlistGrid"));
        QTRY_COMPARE(text("wishlistKosong", "message"),
                     QStringLiteral("Anda belum mempunyai wishlist buku"));
        // The service agrees after the reload.
        awaitTask(wishlist->loadWishlist());
        QVERIFY(wishlist->wishlist().isEmpty());

        // A sample: no search and no review, and the page field stops at 10.
        const QString bukuId = entry.value(QStringLiteral("buku")).toMap().value("id").toString();
        m_app->router().push(Routes::read, QVariantMap{{"bookId", bukuId}, {"sample", true}});
        QTRY_VERIFY2_WITH_TIMEOUT(text("indikatorHalaman").startsWith(QLatin1String("1 / ")),
                                  qPrintable(readerState()), 60000);
        QVERIFY(!item("tombolCariBuku"));
        // A narrow window lists the page dialog in the "more" menu, where a sample has no review.
        click("tombolMenuLainnya");
        QTRY_VERIFY(item("menuLainnya_goto"));
        QVERIFY(!item("menuLainnya_review"));
        click("menuLainnya_goto");
        type("kolomHalaman", QStringLiteral("99"));
        QCOMPARE(text("kolomHalaman"), QStringLiteral("10"));
        key(Qt::Key_Return);
        QTRY_COMPARE(item("pdfView")->property("currentPage").toInt(), 10);
    }

    void storedCodeAndUsernamePrefill() {
        m_service = std::make_unique<ServiceProcess>();
        {
            SharedPreferencesManager preferences(m_dir.filePath(QStringLiteral("prefs.ini")));
            awaitTask(preferences.writePrefs({{QStringLiteral("kodePerpustakaan"), "ITNUS"},
                                              {QStringLiteral("username"), "budi"}}));
        }
        launch(m_service->baseUrl());
        QTRY_COMPARE(route(), Routes::authLibrary);
        QTRY_COMPARE(text("kodeField"), QStringLiteral("ITNUS"));
        QCOMPARE(buttonState("tombolLanjut"), int(ButtonState::Enable));
        click("tombolLanjut");
        QTRY_COMPARE(route(), Routes::authUser);
        QTRY_COMPARE(text("usernameField"), QStringLiteral("budi"));
        QCOMPARE(buttonState("tombolMasuk"), int(ButtonState::Disable));
    }

    void refusalsStayOnTheLoginScreen() {
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
        QTRY_COMPARE(route(), Routes::authLibrary);
        type("kodeField", QStringLiteral("TIDAKADA"));
        click("tombolLanjut");
        QTRY_VERIFY(!text("kodeField", "errorText").isEmpty());
        QCOMPARE(buttonState("tombolLanjut"), int(ButtonState::Disable));
        type("kodeField", QStringLiteral("\b\b\b\b\b\b\b\bunhal"));
        QCOMPARE(buttonState("tombolLanjut"), int(ButtonState::Enable));
        click("tombolLanjut");
        QTRY_COMPARE(route(), Routes::authUser);

        // A wrong password: the service's message, "Masuk" off until the next edit.
        type("usernameField", QStringLiteral("ani"));
        type("passwordField", QStringLiteral("salah"));
        click("tombolMasuk");
        QTRY_COMPARE(text("passwordField", "errorText"),
                     QStringLiteral("Username atau password salah"));
        QCOMPARE(buttonState("tombolMasuk"), int(ButtonState::Disable));
        type("passwordField", QStringLiteral("x"));
        QCOMPARE(buttonState("tombolMasuk"), int(ButtonState::Enable));

        // An account of another role gets the member-only message and stores nothing.
        type("usernameField", QStringLiteral("\b\b\bpustakawan"));
        type("passwordField", QStringLiteral("\b\b\b\b\b\bhalora123"));
        click("tombolMasuk");
        QTRY_COMPARE(text("passwordField", "errorText"),
                     QStringLiteral("Aplikasi ini khusus untuk Anggota"));
        QCOMPARE(route(), Routes::authUser);
        QVERIFY(!pref(QStringLiteral("isLogin")).isValid());
        QVERIFY(awaitTask(m_app->preferences().getTokens()).access.value_or(QString()).isEmpty());
    }

    void theServiceDownShowsTheDialogUntilItIsBack() {
        m_service = std::make_unique<ServiceProcess>();
        const QString url = m_service->baseUrl();
        const QString port = url.section(QLatin1Char(':'), -1);
        m_service.reset();
        launch(url);
        QTRY_VERIFY(item("splashErrorContent"));
        // Neither the back key nor a click outside closes it.
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::qWait(100);
        QVERIFY(item("splashErrorContent"));
        QCOMPARE(route(), Routes::splash);

        // Still down: the dialog comes back after the next failure.
        click("tombolMuatUlang");
        QTRY_VERIFY(item("splashErrorContent"));

        m_service = std::make_unique<ServiceProcess>(QStringList{QStringLiteral("--port"), port});
        QVERIFY(m_service->isRunning());
        click("tombolMuatUlang");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::authLibrary, 10000);
        QVERIFY(!item("splashErrorContent"));
    }

    void aNewerBuildOpensTheUpdatePage() {
        m_service = std::make_unique<ServiceProcess>(
            QStringList{QStringLiteral("--windows-version"), QStringLiteral("2")});
        launch(m_service->baseUrl());
        QTRY_COMPARE(route(), Routes::update);
        click("tombolPerbaruiNanti");
        QTRY_COMPARE(route(), Routes::authLibrary);
    }

    void theCampusListFiltersAndChoosingSubmits() {
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
        QTRY_COMPARE(route(), Routes::authLibrary);
        click("tombolCariKode");
        QTRY_COMPARE(route(), Routes::authCariKode);
        QTRY_VERIFY(item("barisKampus1"));
        type("queryField", QStringLiteral("  NUSANTARA"));
        QTRY_VERIFY(!item("barisKampus1"));
        QVERIFY(item("barisKampus0"));
        type("queryField", QStringLiteral("zzz"));
        QTRY_VERIFY(
            text("pesanDaftarTeks").startsWith(QStringLiteral("Perguruan tinggi tidak ditemukan")));
        type("queryField", QStringLiteral("\b\b\b"));
        click("barisKampus0");
        // Choosing fills the code and resolves it at once.
        QTRY_COMPARE(route(), Routes::authUser);
        QTRY_COMPARE(text("namaKampus"),
                     QStringLiteral("Perpustakaan Institut Teknologi Nusantara"));
    }
};

QTEST_MAIN(TestSignIn)
#include "test_sign_in.moc"
