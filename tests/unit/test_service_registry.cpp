/*
 * Exercises the life cycle in ServiceRegistry through ProbeController, which records its
 * construction, onInit, onClose and destruction in a Counters struct owned by each test. Tests
 * register eagerly with put or lazily with lazyPut, look up with find, and end instances with
 * remove or disposeScope. Disposed instances are deleted through deferred deletion, so tests flush
 * DeferredDelete events before they read the destroyed and close counts. Scopes are integers
 * chosen with setCurrentScope, and a name registered in several scopes keeps its instance until
 * the last of those scopes is disposed.
 */
#include <QCoreApplication>
#include <QTest>

#include "core/controller.h"
#include "core/service_registry.h"

using namespace halora;

namespace {

// Counts the life-cycle calls of every instance it creates.
struct Counters {
    int created = 0;
    int inits = 0;
    int closes = 0;
    int destroyed = 0;
};

// Holds a reference to counters owned by the test, so the Counters must outlive every instance,
// including those that flushDeletes deletes later.
class ProbeController : public Controller {
    Q_OBJECT
public:
    explicit ProbeController(Counters &counters) : m_counters(counters) { ++m_counters.created; }
    ~ProbeController() override { ++m_counters.destroyed; }
    void onInit() override { ++m_counters.inits; }
    void onClose() override { ++m_counters.closes; }

private:
    Counters &m_counters;
};

// Delivers pending deleteLater events now; without this call the destroyed counts would still read
// zero when they are checked.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestServiceRegistry : public QObject {
    Q_OBJECT
private slots:
    void lazyRegistrationCreatesOnFirstLookupOnly() {
        ServiceRegistry registry(nullptr);
        Counters counters;
        registry.lazyPut<ProbeController>([&] { return new ProbeController(counters); });

        QVERIFY(registry.isRegistered<ProbeController>());
        // lazyPut only stores the factory, so the registration is visible but nothing has been
        // built yet.
        QCOMPARE(counters.created, 0);
        ProbeController *first = registry.find<ProbeController>();
        QVERIFY(first);
        // The second find returns the cached instance, so the created and init counts stay at 1.
        QCOMPARE(registry.find<ProbeController>(), first);
        QCOMPARE(counters.created, 1);
        QCOMPARE(counters.inits, 1);
    }

    void removeClosesAndForgets() {
        ServiceRegistry registry(nullptr);
        Counters counters;
        registry.put(new ProbeController(counters));
        // put calls onInit on the instance straight away.
        QCOMPARE(counters.inits, 1);

        QVERIFY(registry.remove<ProbeController>());
        flushDeletes();
        QCOMPARE(counters.closes, 1);
        QCOMPARE(counters.destroyed, 1);
        QVERIFY(!registry.isRegistered<ProbeController>());
        QVERIFY(!registry.find<ProbeController>());
        // A second remove finds nothing and returns false.
        QVERIFY(!registry.remove<ProbeController>());
    }

    void recreatableRegistrationBuildsAnewAfterDisposal() {
        ServiceRegistry registry(nullptr);
        Counters counters;
        // The trailing true makes the registration re-creatable: removal disposes of the instance
        // but keeps the factory.
        registry.lazyPut<ProbeController>([&] { return new ProbeController(counters); }, true);

        QVERIFY(registry.find<ProbeController>());
        registry.remove<ProbeController>();
        flushDeletes();
        // The name is still registered after disposal because the factory is kept.
        QVERIFY(registry.isRegistered<ProbeController>());
        QCOMPARE(counters.destroyed, 1);

        QVERIFY(registry.find<ProbeController>());
        QCOMPARE(counters.created, 2);
        QCOMPARE(counters.inits, 2);
    }

    void disposingAScopeClosesWhatItCreated() {
        ServiceRegistry registry(nullptr);
        Counters routeScoped;
        Counters appWide;
        // Application-wide and re-creatable, like the home controller.
        registry.lazyPut<ProbeController>([&] { return new ProbeController(appWide); }, true);

        // Instances first built from here on are tied to scope 7, whatever scope their
        // registration was made in.
        registry.setCurrentScope(7);
        registry.lazyPut(QStringLiteral("RouteController"),
                         [&] { return new ProbeController(routeScoped); });
        QVERIFY(registry.find(QStringLiteral("RouteController")));
        QVERIFY(registry.find<ProbeController>());

        registry.disposeScope(7);
        flushDeletes();
        QCOMPARE(routeScoped.closes, 1);
        QVERIFY(!registry.isRegistered(QStringLiteral("RouteController")));
        // The application-wide one went with the route it was created on, and comes back.
        QCOMPARE(appWide.closes, 1);
        QVERIFY(registry.isRegistered<ProbeController>());
        // A later scope looks the name up again, and the kept factory builds a second instance, so
        // created reaches 2.
        registry.setCurrentScope(8);
        QVERIFY(registry.find<ProbeController>());
        QCOMPARE(appWide.created, 2);
    }

    void sharedRegistrationLivesWhileAnyScopeClaimsIt() {
        ServiceRegistry registry(nullptr);
        Counters counters;
        const QString name = QStringLiteral("Shared");
        registry.setCurrentScope(1);
        registry.lazyPut(name, [&] { return new ProbeController(counters); });
        QObject *first = registry.find(name);
        registry.setCurrentScope(2);
        // Registering the same name again in scope 2 adds a claim rather than replacing the
        // registration, so find still yields the first instance.
        registry.lazyPut(name, [&] { return new ProbeController(counters); });
        QCOMPARE(registry.find(name), first);

        // The newer route leaving keeps the instance its predecessor still uses.
        registry.disposeScope(2);
        flushDeletes();
        QCOMPARE(registry.find(name), first);
        QCOMPARE(counters.closes, 0);

        // Once the last claim is gone, the instance is closed and the name is unregistered.
        registry.disposeScope(1);
        flushDeletes();
        QCOMPARE(counters.closes, 1);
        QVERIFY(!registry.isRegistered(name));
    }

    void aRouteReplacedByOneOfTheSameBindingHandsItsInstanceOn() {
        ServiceRegistry registry(nullptr);
        Counters counters;
        const QString name = QStringLiteral("Shared");
        registry.setCurrentScope(1);
        registry.lazyPut(name, [&] { return new ProbeController(counters); });
        QObject *first = registry.find(name);
        // The new screen is built, and has taken the instance, before the old route closes.
        registry.setCurrentScope(2);
        registry.lazyPut(name, [&] { return new ProbeController(counters); });
        QCOMPARE(registry.find(name), first);
        registry.disposeScope(1);
        flushDeletes();
        QCOMPARE(registry.find(name), first);
        QCOMPARE(counters.closes, 0);

        registry.disposeScope(2);
        flushDeletes();
        QCOMPARE(counters.closes, 1);
        // Only one instance was ever built, even though two factories were registered.
        QCOMPARE(counters.created, 1);
    }

    void permanentInstancesSurviveTheirScope() {
        ServiceRegistry registry(nullptr);
        Counters counters;
        registry.setCurrentScope(3);
        // true marks the instance permanent, so disposing of the scope it was put in neither
        // closes it nor removes it.
        registry.put(new ProbeController(counters), true);
        registry.disposeScope(3);
        flushDeletes();
        QCOMPARE(counters.closes, 0);
        QVERIFY(registry.find<ProbeController>());
    }
};

QTEST_GUILESS_MAIN(TestServiceRegistry)
#include "test_service_registry.moc"
