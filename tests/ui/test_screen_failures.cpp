#include <QQuickItem>
#include <QTest>
#include <functional>

#include "core/messages.h"
#include "routes/app_routes.h"
#include "shared/ui_states.h"
#include "support/app_window_test.h"
#include "support/keyring.h"
#include "support/memory_secure_store.h"

using namespace halora;

// The sign-in screens meet a reply that is not the service's JSON (a captive portal's web page
// answered with 200, a body cut off half way) on their first call, and the application meets a
// keyring that cannot be read at start-up: none may stay loading, and each tells the member.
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
                 return list ? list->property("loadError").toString() : QString();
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

private slots:
    void initTestCase() { useOwnDataAndKeyring(); }
    void init() { beginCase(); }
    void cleanup() { endCase(false); }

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

        QString told;
        QTRY_VERIFY2_WITH_TIMEOUT(!(told = chosen.told(*this)).isEmpty(), chosen.name, 15000);
        QString waiting;
        QTRY_VERIFY2((waiting = stillLoading(m_view->contentItem())).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(chosen.name, waiting)));
        // A web page is not the service's answer, and says so in the member's words.
        if (kind == QLatin1String("html"))
            QVERIFY2(!told.contains(QLatin1String("<")), qPrintable(told));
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
