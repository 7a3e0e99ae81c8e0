#include <QQuickItem>
#include <QTest>
#include <functional>

#include "core/messages.h"
#include "presentation/shared/book_card_model.h"
#include "routes/app_routes.h"
#include "shared/ui_states.h"
#include "support/app_window_test.h"
#include "support/keyring.h"
#include "support/memory_secure_store.h"

using namespace halora;

// Every screen meets a reply that is not the service's JSON (a captive portal's web page
// answered with 200, a body cut off half way) on its first call, the screens behind the sign-in
// meet a session the service ended, and the application meets a keyring that cannot be read at
// start-up (the only read of it: the tokens are kept in memory after it): none may stay
// loading, and each tells the member.
class TestScreenFailures : public AppWindowTest {
    Q_OBJECT

    struct Screen {
        const char *name;
        // The first call the screen makes, as a path prefix; the fault hits every request to it.
        const char *path;
        std::function<void(TestScreenFailures &)> open;
        // What the screen told the member, empty while it told nothing.
        std::function<QString(TestScreenFailures &)> told;
    };

    static QList<Screen> screens() {
        return {
            {"daftar kampus", "/perpustakaan/publik",
             [](TestScreenFailures &t) { t.click("tombolCariKode"); },
             [](TestScreenFailures &t) {
                 QObject *list = t.controllerOf<QObject>("authCariKodePage");
                 return list ? list->property("state")
                                   .value<QObject *>()
                                   ->property("errorMessage")
                                   .toString()
                             : QString();
             }},
            {"kode kampus", "/perpustakaan/UNHAL",
             [](TestScreenFailures &t) {
                 t.type("kodeField", QStringLiteral("UNHAL"));
                 t.click("tombolLanjut");
             },
             [](TestScreenFailures &t) { return t.text("kodeField", "errorText"); }},
            {"masuk", "/auth/login",
             [](TestScreenFailures &t) {
                 t.type("kodeField", QStringLiteral("UNHAL"));
                 t.click("tombolLanjut");
                 QTRY_COMPARE(t.route(), Routes::authUser);
                 t.type("usernameField", QStringLiteral("ani"));
                 t.type("passwordField", QStringLiteral("halora123"));
                 t.click("tombolMasuk");
             },
             [](TestScreenFailures &t) {
                 QObject *login = t.controllerOf<QObject>("authUserPage");
                 return login ? login->property("loginErrorMessage").toString() : QString();
             }},
        };
    }

    // The screens behind the sign-in: the member is signed in, then the fault is set and the
    // screen opened (or reloaded, for the shell's tabs, as a pull to refresh would).
    static QList<Screen> signedInScreens() {
        return {
            {"beranda", "/hak-akses/last-access",
             [](TestScreenFailures &t) {
                 t.invoke(t.controllerOf<QObject>("tab0", "home"), "reload");
             },
             &TestScreenFailures::banner},
            {"sorotan", "/perpustakaan/default/banner",
             [](TestScreenFailures &t) {
                 t.m_app->router().push(Routes::highlight);
                 QObject *home = nullptr;
                 QTRY_VERIFY((home = t.controllerOf<QObject>("highlightPage", "home")));
                 t.invoke(home, "reloadHighlight");
             },
             &TestScreenFailures::banner},
            // A collection reply it cannot read at all leaves the shelves with nothing to show:
            // the tab says why in place and offers another try; other failures come as a banner.
            {"buku saya", "/koleksi/", [](TestScreenFailures &t) { t.tabs()->jumpTo(2); },
             [](TestScreenFailures &t) {
                 if (!t.banner().isEmpty())
                     return t.banner();
                 QObject *shelves = t.controllerOf<QObject>("tab2");
                 return shelves ? shelves->property("state")
                                      .value<QObject *>()
                                      ->property("errorMessage")
                                      .toString()
                                : QString();
             }},
            {"profil", "/auth/profile",
             [](TestScreenFailures &t) {
                 t.tabs()->jumpTo(3);
                 QObject *profile = nullptr;
                 QTRY_VERIFY((profile = t.controllerOf<QObject>("tab3")));
                 t.invoke(profile, "reload");
             },
             &TestScreenFailures::banner},
            {"wishlist", "/wishlist/",
             [](TestScreenFailures &t) { t.m_app->router().push(Routes::wishlist); },
             [](TestScreenFailures &t) {
                 QObject *wishlist = t.controllerOf<QObject>("wishlistPage");
                 return wishlist ? wishlist->property("state")
                                       .value<QObject *>()
                                       ->property("errorMessage")
                                       .toString()
                                 : QString();
             }},
            {"paket token", "/paket-token",
             [](TestScreenFailures &t) { t.m_app->router().push(Routes::buyToken); },
             [](TestScreenFailures &t) {
                 QObject *purchase = t.controllerOf<QObject>("buyTokenPage");
                 return purchase ? purchase->property("packagesState")
                                       .value<QObject *>()
                                       ->property("errorMessage")
                                       .toString()
                                 : QString();
             }},
            {"buku", "/buku-perpustakaan/",
             [](TestScreenFailures &t) {
                 t.m_app->router().push(Routes::book,
                                        QVariantMap{{QStringLiteral("holdingId"),
                                                     t.m_entry.value(QStringLiteral("id"))}});
             },
             &TestScreenFailures::banner},
            {"baca", "/buku/",
             [](TestScreenFailures &t) {
                 t.m_app->router().push(Routes::read,
                                        QVariantMap{{QStringLiteral("bookId"), t.m_bookId}});
             },
             // The reader says it on its own screen, with a way to try again: a banner that
             // fades while the page keeps loading would leave the member waiting.
             [](TestScreenFailures &t) {
                 QObject *reader = t.controllerOf<QObject>("readPage");
                 const QString shown =
                     reader ? reader->property("errorMessage").toString() : QString();
                 QQuickItem *retry = t.item("tombolCobaLagiBaca");
                 return retry && retry->isVisible() ? shown : QString();
             }},
        };
    }

    QString banner() const { return m_told.join(QLatin1Char('\n')); }

    void invoke(QObject *target, const char *method) {
        QVERIFY2(target, method);
        QVERIFY(QMetaObject::invokeMethod(target, method));
    }

    // A book of the campus, as the home shelves list it.
    void pickBook() {
        QAbstractItemModel *shelf = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (shelf = qobject_cast<QAbstractItemModel *>(
                 controllerOf<QObject>("tab0", "home")
                     ? controllerOf<QObject>("tab0", "home")->property("terbaru").value<QObject *>()
                     : nullptr)) &&
                shelf->rowCount() > 0,
            10000);
        m_entry = qobject_cast<BookCardModel *>(shelf)->cards().first().record.toVariantMap();
        m_bookId = m_entry.value(QStringLiteral("bukuId")).toString();
        if (m_bookId.isEmpty())
            m_bookId = m_entry.value(QStringLiteral("buku"))
                           .toMap()
                           .value(QStringLiteral("id"))
                           .toString();
        QVERIFY2(!m_bookId.isEmpty(), qPrintable(QStringList(m_entry.keys()).join(u',')));
    }

    // Something on screen still says "wait": a spinning indicator or a button in its loading
    // state.
    static QString stillLoading(QQuickItem *root) {
        if (!root->isVisible())
            return {};
        const QMetaObject *meta = root->metaObject();
        if (QByteArray(meta->className()).contains("BusyIndicator") &&
            root->property("running").toBool())
            return QStringLiteral("a busy indicator");
        if (meta->indexOfProperty("buttonState") >= 0 &&
            root->property("buttonState").toInt() == ButtonState::Loading)
            return QStringLiteral("the button ") + root->objectName();
        for (QQuickItem *child : root->childItems())
            if (const QString found = stillLoading(child); !found.isEmpty())
                return found;
        return {};
    }

    void fault(const char *path, const char *kind) {
        const QByteArray body = QStringLiteral(R"({"path":"%1","%2":true})")
                                    .arg(QLatin1String(path), QLatin1String(kind))
                                    .toUtf8();
        QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/fault"), body), 200);
    }

    // The failure banners shown since the case began; a banner closes after a few seconds.
    void recordBanners() {
        m_told.clear();
        connect(Messages::instance(), &Messages::changed, this, [this] {
            if (Messages::instance()->isVisible())
                m_told.append(Messages::instance()->text());
        });
    }

    void expectToldAndSettled(const Screen &chosen, const QString &kind) {
        QString told;
        QTRY_VERIFY2_WITH_TIMEOUT(!(told = chosen.told(*this)).isEmpty(), chosen.name, 15000);
        QString waiting;
        QTRY_VERIFY2((waiting = stillLoading(m_view->contentItem())).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(chosen.name, waiting)));
        // A web page is not the service's answer, and says so in the member's words.
        if (kind == QLatin1String("html"))
            QVERIFY2(!told.contains(QLatin1String("<")), qPrintable(told));
    }

    QStringList m_told;
    QVariantMap m_entry;
    QString m_bookId;

private slots:
    void initTestCase() { useOwnDataAndKeyring(); }
    void init() { beginCase(); }
    void cleanup() {
        disconnect(Messages::instance(), nullptr, this, nullptr);
        endCase(QByteArray(QTest::currentTestFunction()) == "signedInFirstCallFails");
    }

    void firstCallFails_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("kind");
        const QList<Screen> all = screens();
        for (int i = 0; i < all.size(); ++i)
            for (const char *kind : {"html", "cut"})
                QTest::addRow("%s, %s", all[i].name, kind) << i << QString::fromLatin1(kind);
    }

    void firstCallFails() {
        SKIP_WITHOUT_KEYRING();
        QFETCH(int, screen);
        QFETCH(QString, kind);
        const Screen chosen = screens().at(screen);
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
        QTRY_COMPARE(route(), Routes::authLibrary);
        fault(chosen.path, qPrintable(kind));
        chosen.open(*this);
        expectToldAndSettled(chosen, kind);
    }

    void signedInFirstCallFails_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("kind");
        const QList<Screen> all = signedInScreens();
        for (int i = 0; i < all.size(); ++i)
            for (const char *kind : {"html", "cut", "session"})
                QTest::addRow("%s, %s", all[i].name, kind) << i << QString::fromLatin1(kind);
    }

    void signedInFirstCallFails() {
        SKIP_WITHOUT_KEYRING();
        QFETCH(int, screen);
        QFETCH(QString, kind);
        const Screen chosen = signedInScreens().at(screen);
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
        signIn(QStringLiteral("UNHAL"), QStringLiteral("ani"));
        pickBook();
        // Whatever the sign-in left showing is not the screen's answer.
        QTRY_VERIFY_WITH_TIMEOUT(!Messages::instance()->isVisible(), 8000);
        recordBanners();
        if (kind == QLatin1String("session")) {
            // The service ended the session and refuses to renew it.
            QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/expire-tokens")), 200);
            QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/fault"),
                                      R"({"path":"/auth/refresh","status":401})"),
                     200);
        } else {
            fault(chosen.path, qPrintable(kind));
        }
        chosen.open(*this);
        if (kind == QLatin1String("session")) {
            // The member is sent to sign in again, and told why.
            QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::authLibrary, 15000);
            QTRY_VERIFY(banner().contains(QLatin1String("Sesi Anda telah berakhir")));
            QString waiting;
            QTRY_VERIFY2((waiting = stillLoading(m_view->contentItem())).isEmpty(),
                         qPrintable(waiting));
            return;
        }
        expectToldAndSettled(chosen, kind);
    }

    // A keyring that cannot be read when the application starts: the start-up decision still
    // ends, on a screen the member can go on from, and nothing stays loading.
    void aKeyringThatCannotBeReadAtStartUp() {
        MemorySecureStore keyring;
        keyring.failReads = true;
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl(), &keyring);
        QTRY_VERIFY_WITH_TIMEOUT(route() != Routes::splash || item("splashErrorDialog"), 15000);
        QString waiting;
        QTRY_VERIFY2((waiting = stillLoading(m_view->contentItem())).isEmpty(),
                     qPrintable(waiting));
    }
};

QTEST_MAIN(TestScreenFailures)
#include "test_screen_failures.moc"
