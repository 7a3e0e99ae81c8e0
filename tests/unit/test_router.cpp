/*
 * Drives Router through a table of six routes, checking its stack operations, guard redirects,
 * awaited back results, the token purchase guard and the application's route table. Each test gets
 * a fresh router from init, already reset to "/", and cleanup destroys it, so no stack state
 * carries from one test to the next. Pages are qrc URLs built by page(), and push requests are
 * observed through a QSignalSpy on pushRequested.
 */
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include "core/task.h"

#include "core/router.h"
#include "routes/app_routes.h"
#include "routes/token_purchase_guard.h"

using namespace halora;

namespace {

// Guard that always redirects to the one route given at construction, whatever route is asked for;
// two of them pointing at each other form the "/loop" cycle used below.
class RedirectTo : public RouteGuard {
public:
    explicit RedirectTo(QString target) : m_target(std::move(target)) {}
    std::optional<QString> redirect(const QString &) const override { return m_target; }

private:
    QString m_target;
};

// Maps a short name to the qrc QML URL the route table uses, e.g. "home" gives qrc:/home.qml, so
// tests can compare it against what pushRequested carries.
QUrl page(const char *name) {
    return QUrl(QStringLiteral("qrc:/%1.qml").arg(QLatin1String(name)));
}

}  // namespace

class TestRouter : public QObject {
    Q_OBJECT

    std::unique_ptr<Router> m_router;

private slots:
    // Runs before each test: "/locked" redirects to "/login", while "/loop" and "/loop2" redirect
    // to each other.
    void init() {
        m_router = std::make_unique<Router>(QList<RouteDefinition>{
            {QStringLiteral("/"), page("home"), {}},
            {QStringLiteral("/detail"), page("detail"), {}},
            {QStringLiteral("/login"), page("login"), {}},
            {QStringLiteral("/locked"), page("locked"),
             std::make_shared<RedirectTo>(QStringLiteral("/login"))},
            {QStringLiteral("/loop"), page("loop"),
             std::make_shared<RedirectTo>(QStringLiteral("/loop2"))},
            {QStringLiteral("/loop2"), page("loop"),
             std::make_shared<RedirectTo>(QStringLiteral("/loop"))},
        });
        // Leaves "/" alone on the stack so every test starts from a known stack of one entry.
        m_router->offAllNamed(QStringLiteral("/"));
    }

    void cleanup() {
        m_router.reset();
        // Delivers pending deferred deletions at once, so anything scheduled with deleteLater is
        // gone before the next test's init runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void stackOperations() {
        QSignalSpy pushes(m_router.get(), &Router::pushRequested);
        m_router->push(QStringLiteral("/detail"), QVariantMap{{"bookId", "b7"}, {"sample", true}});
        QCOMPARE(m_router->currentRoute(), QStringLiteral("/detail"));
        QCOMPARE(pushes.size(), 1);
        // The first signal argument is the page URL and the second is the property map.
        QCOMPARE(pushes[0][0].toUrl(), page("detail"));
        // The page receives each argument as the property of its name, and its route's name.
        const QVariantMap properties = pushes[0][1].toMap();
        QCOMPARE(properties.value("bookId"), QVariant("b7"));
        QCOMPARE(properties.value("sample"), QVariant(true));
        QCOMPARE(properties.value("routeName"), QVariant("/detail"));

        // offNamed replaces only the top entry: "/detail" on top of "/" becomes "/login", and "/"
        // stays below it.
        m_router->offNamed(QStringLiteral("/login"));
        QCOMPARE(m_router->stack(), QStringList({"/", "/login"}));

        m_router->offAllNamed(QStringLiteral("/detail"));
        QCOMPARE(m_router->stack(), QStringList({"/detail"}));
        // The last route cannot be popped.
        QVERIFY(!m_router->back());

        // A name that is not in the table leaves the stack unchanged.
        m_router->push(QStringLiteral("/nowhere"));
        QCOMPARE(m_router->stack(), QStringList({"/detail"}));
    }

    void guardsRedirect() {
        // The guard on "/locked" sends the push on to "/login".
        m_router->push(QStringLiteral("/locked"));
        QCOMPARE(m_router->currentRoute(), QStringLiteral("/login"));

        // A guard loop is refused rather than followed for ever.
        m_router->push(QStringLiteral("/loop"));
        // The top is still "/login", so the push into the loop was dropped without changing the
        // stack.
        QCOMPARE(m_router->currentRoute(), QStringLiteral("/login"));
    }

    void backResultsAreAwaited() {
        std::optional<QVariant> received;
        auto waiting = [&]() -> halora::Task<void> {
            // toNamed pushes "/detail", and the coroutine stays suspended until that route leaves
            // the stack, then receives the value given to back.
            received = co_await m_router->toNamed(QStringLiteral("/detail"));
        };
        auto task = waiting();
        // Nothing has arrived yet because the coroutine is still suspended.
        QVERIFY(!received);
        QVERIFY(m_router->back(QStringLiteral("chosen")));
        // QTRY_VERIFY spins the event loop, because the result may be delivered after back has
        // returned.
        QTRY_VERIFY(received.has_value());
        QCOMPARE(*received, QVariant(QStringLiteral("chosen")));

        // A route removed by a replacement completes with no result.
        received.reset();
        auto replaced = waiting();
        // Resetting to "/" removes "/detail" without a back call, so the waiting coroutine resumes
        // with a null QVariant.
        m_router->offAllNamed(QStringLiteral("/"));
        QTRY_VERIFY(received.has_value());
        QVERIFY(received->isNull());
    }

    void tokenPurchaseGuard() {
        // A default-constructed guard lets buyToken through; given a check that returns false, it
        // redirects to the token route.
        QCOMPARE(TokenPurchaseGuard().redirect(Routes::buyToken), std::nullopt);
        QCOMPARE(TokenPurchaseGuard([] { return false; }).redirect(Routes::buyToken),
                 std::optional<QString>(Routes::token));
    }

    void routeTableIsComplete() {
        const auto &routes = AppRoutes::pages();
        // 36 routes and, below, 36 distinct names together mean that no name is repeated.
        QCOMPARE(routes.size(), 36);
        QSet<QString> names;
        for (const auto &route : routes) {
            QVERIFY2(route.page.isValid(), qPrintable(route.name));
            names.insert(route.name);
            // Only buyToken and topupDetail may carry a guard; a guard on any other route, or a
            // missing one on these two, fails the test.
            const bool guarded =
                route.name == Routes::buyToken || route.name == Routes::topupDetail;
            QCOMPARE(bool(route.guard), guarded);
        }
        QCOMPARE(names.size(), 36);
        // The order of the table is pinned at both ends: splash comes first and transaksiFisik
        // comes last.
        QCOMPARE(routes.first().name, Routes::splash);
        QCOMPARE(routes.last().name, Routes::transaksiFisik);
    }
};

// Runs with a QCoreApplication only, with no GUI application object.
QTEST_GUILESS_MAIN(TestRouter)
#include "test_router.moc"
