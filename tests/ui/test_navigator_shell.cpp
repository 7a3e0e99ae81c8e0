// Drives the real screens in an offscreen window.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app_bootstrap.h"
#include "channel/local_messenger.h"
#include "core/exit_confirmation.h"
#include "core/messages.h"
#include "core/router.h"
#include "core/tab_controller.h"
#include "presentation/buku_saya/controller/buku_saya_controller.h"
#include "presentation/index/controller/index_controller.h"
#include "routes/app_routes.h"

using namespace halora;

namespace {

// Warnings from the screens' QML, collected so that a test fails on them.
QStringList qmlWarnings;
// The handler that was active before, saved so each message still reaches it. `cleanup` reinstalls
// it.
QtMessageHandler previousHandler = nullptr;

void collectQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    // Keeps only warnings and worse whose text names a `qrc:/` resource, i.e. the app's own QML;
    // debug and info messages are ignored.
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String("qrc:/")))
        qmlWarnings.append(message);
    previousHandler(type, context, message);
}

}  // namespace

// Runs the app's bootstrap inside a QQuickView with no service, checking the navigator shell's
// layout, tabs, back key handling and routes.
class TestNavigatorShell : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Handed to the bootstrap through its options in each `init`.
    LocalMessenger m_messenger;
    // Owns the window and its QML engine; `cleanup` resets it so every case starts with a new
    // tree.
    std::unique_ptr<QQuickView> m_view;
    AppBootstrap *m_app = nullptr;

    // Walks the visual tree: items made by a Repeater have no QObject parent to search.
    static QQuickItem *find(QQuickItem *root, const QString &objectName) {
        if (root->objectName() == objectName)
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = find(child, objectName))
                return found;
        }
        return nullptr;
    }

    // Searches from the content item on every call, so the result follows the current tree and is
    // null when the item is absent.
    QQuickItem *item(const char *objectName) const {
        return find(m_view->contentItem(), QLatin1String(objectName));
    }

    // An item that is absent counts as not shown.
    bool shown(const char *objectName) const {
        QQuickItem *found = item(objectName);
        return found && found->isVisible();
    }

    // Reads the shell's `tabs` property. The result is null while the navigator page does not
    // exist.
    TabController *tabs() const {
        QQuickItem *shell = item("navigatorPage");
        return shell ? qobject_cast<TabController *>(shell->property("tabs").value<QObject *>())
                     : nullptr;
    }

    // The view is resized before the shell opens. `offAllNamed` replaces the whole route stack,
    // and the wait on the width makes the layout checks run only after the shell has taken the
    // requested size.
    void openShell(const QSize &size) {
        m_view->resize(size);
        m_app->router().offAllNamed(Routes::navigator);
        QTRY_VERIFY(item("navigatorPage"));
        QTRY_COMPARE(item("navigatorPage")->width(), qreal(size.width()));
    }

private slots:
    // The handler is installed before the view exists, so warnings raised while the QML loads are
    // collected too.
    void init() {
        qmlWarnings.clear();
        previousHandler = qInstallMessageHandler(collectQmlWarnings);
        m_view = std::make_unique<QQuickView>();
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        AppBootstrap::Options options;
        options.dataDir = qEnvironmentVariable("HALORA_DATA_DIR");
        options.messenger = &m_messenger;
        // Preferences and books go into the temporary directory, which lives as long as the test
        // object and is therefore shared by all cases.
        options.preferencesFile = m_dir.filePath(QStringLiteral("prefs.ini"));
        options.booksDirectory = m_dir.filePath(QStringLiteral("books"));
        m_app = new AppBootstrap(options, m_view->engine());
        // Attached to the engine before `setSource`, so the root QML loads with the app's objects
        // available.
        m_app->attach(m_view->engine());
        m_view->resize(1280, 800);
        m_view->setSource(AppBootstrap::rootUrl());
        QCOMPARE(m_view->status(), QQuickView::Ready);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    // The view is destroyed before the handler is restored, so warnings emitted during teardown
    // also fail the case.
    void cleanup() {
        m_view.reset();
        qInstallMessageHandler(previousHandler);
        QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join(QLatin1Char('\n'))));
    }

    void startsOnTheSplash() {
        QCOMPARE(m_app->router().currentRoute(), Routes::splash);
        QTRY_VERIFY(item("splashVersion"));
        QCOMPARE(item("splashVersion")->property("text").toString(), QStringLiteral("Versi 1.0.0"));
        QTRY_COMPARE(item("splashLogo")->property("status").toInt(), 1 /* Image.Ready */);
    }

    // Width alone does not decide the layout. At 1200x470 the bottom bar shows despite the width,
    // and of these sizes only 1024x800 shows the rail logo; 600x480 shows the rail without it.
    void layoutFollowsTheWindowSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("bottomBar");
        QTest::addColumn<bool>("logo");
        QTest::newRow("599x800") << QSize(599, 800) << true << false;
        QTest::newRow("600x480") << QSize(600, 480) << false << false;
        QTest::newRow("1024x800") << QSize(1024, 800) << false << true;
        QTest::newRow("1200x470") << QSize(1200, 470) << true << false;
    }

    void layoutFollowsTheWindowSize() {
        QFETCH(QSize, size);
        QFETCH(bool, bottomBar);
        QFETCH(bool, logo);
        openShell(size);
        QTRY_COMPARE(shown("bottomNavBar"), bottomBar);
        QCOMPARE(shown("navigationRail"), !bottomBar);
        QCOMPARE(shown("railLogo"), logo);
    }

    // One window is resized without reopening the shell: at 500 wide the bar replaces the rail,
    // and at 800 wide the rail returns without its logo.
    void resizingSwitchesLayoutsLive() {
        openShell(QSize(1280, 800));
        QTRY_VERIFY(shown("navigationRail"));
        m_view->resize(500, 800);
        QTRY_VERIFY(shown("bottomNavBar"));
        QVERIFY(!shown("navigationRail"));
        m_view->resize(800, 800);
        QTRY_VERIFY(shown("navigationRail"));
        QVERIFY(!shown("railLogo"));
    }

    // `tab0` is built when the shell opens and `tab2` only after the jump. A tab left behind stays
    // built but hidden, and `tab1`, never visited, is never built.
    void tabsAreBuiltOnFirstVisitAndKept() {
        openShell(QSize(1280, 800));
        QTRY_VERIFY(item("tab0"));
        QVERIFY(!item("tab2"));

        tabs()->jumpTo(2);
        QTRY_VERIFY(item("tab2"));
        QVERIFY(item("tab2")->isVisible());
        QVERIFY(!item("tab0")->isVisible());

        tabs()->jumpTo(0);
        QTRY_VERIFY(item("tab0")->isVisible());
        QVERIFY(item("tab2"));
        QVERIFY(!item("tab1"));
    }

    // On the wide shell, the first Escape only changes tab, with no message shown.
    void backOnTheWideShellReturnsToTheFirstTab() {
        openShell(QSize(1280, 800));
        tabs()->jumpTo(3);
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_COMPARE(tabs()->index(), 0);
        QVERIFY(!Messages::instance()->isVisible());

        // On the first tab it asks for a second press.
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(Messages::instance()->isVisible());
        QCOMPARE(Messages::instance()->kind(), Messages::Kind::Toast);
        QCOMPARE(m_app->router().currentRoute(), Routes::navigator);
    }

    // On the compact shell, Escape asks at once for a second press and stays on tab 3.
    void backOnTheCompactShellAsksBeforeLeaving() {
        openShell(QSize(400, 700));
        tabs()->jumpTo(3);
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(Messages::instance()->isVisible());
        QCOMPARE(Messages::instance()->text(), QStringLiteral("Tekan sekali lagi untuk keluar"));
        QCOMPARE(tabs()->index(), 3);
    }

    // Escape while typing leaves the field; only the presses after it count toward leaving.
    void escapeInAFieldOnlyLeavesTheField_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("rail") << QSize(1280, 800);
        QTest::newRow("bottom bar") << QSize(400, 700);
    }

    void escapeInAFieldOnlyLeavesTheField() {
        QFETCH(QSize, size);
        openShell(size);
        QTRY_VERIFY(item("tab0"));
        // A text field on the first tab, as a search field would be.
        QQmlComponent component(m_view->engine());
        // An inline component in the same engine imports the app's QML module. The unique pointer
        // deletes the field when the case ends.
        component.setData("import Halora\nAppTextField { width: 200; label: \"Cari\" }", QUrl());
        std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(field, qPrintable(component.errorString()));
        field->setParentItem(item("tab0"));
        auto *input = field->property("input").value<QQuickItem *>();
        QVERIFY(input);
        // Spies on the engine's quit and the exit hint, so counts of zero show that no step
        // reached leaving.
        QSignalSpy quit(m_view->engine(), &QQmlEngine::quit);
        auto *exit = item("navigatorPage")->findChild<ExitConfirmation *>();
        QVERIFY(exit);
        QSignalSpy hint(exit, &ExitConfirmation::hintShown);

        // No exit hint (the home screen may show its own connection failure: no service runs).
        const auto noExitHint = [] {
            return !Messages::instance()->isVisible() ||
                   Messages::instance()->text() != QStringLiteral("Tekan sekali lagi untuk keluar");
        };

        input->forceActiveFocus();
        QVERIFY(input->hasActiveFocus());
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!input->hasActiveFocus());
        // A short wait lets a hint that was wrongly raised appear before its absence is checked.
        QTest::qWait(50);
        QVERIFY(noExitHint());
        QCOMPARE(hint.count(), 0);

        // Back in the field, the same again: still no hint and no exit.
        input->forceActiveFocus();
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!input->hasActiveFocus());
        QTest::qWait(50);
        QVERIFY(noExitHint());
        QCOMPARE(hint.count(), 0);
        QCOMPARE(quit.count(), 0);

        // Outside the field the key asks for the second press as before.
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        // With focus already gone from the field, the third Escape raises exactly one hint, and
        // still no quit.
        QTRY_COMPARE(hint.count(), 1);
        QTRY_VERIFY(Messages::instance()->isVisible());
        QCOMPARE(Messages::instance()->text(), QStringLiteral("Tekan sekali lagi untuk keluar"));
        QCOMPARE(quit.count(), 0);
        QCOMPARE(m_app->router().currentRoute(), Routes::navigator);
    }

    // Pushing a route on top of the shell gives depth 2; Escape pops back to the navigator rather
    // than asking to leave.
    void pushedRoutesGoBackWithTheKey() {
        openShell(QSize(1280, 800));
        m_app->router().push(Routes::wishlist);
        QCOMPARE(m_app->router().depth(), 2);
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_COMPARE(m_app->router().depth(), 1);
        QCOMPARE(m_app->router().currentRoute(), Routes::navigator);
    }

    // A QPointer turns null when the controller is destroyed, which shows that leaving the shell
    // disposes of it. Reopening the shell starts on tab 0 even though tab 1 was chosen before.
    void leavingTheShellDisposesItsControllers() {
        openShell(QSize(1280, 800));
        QTRY_VERIFY(item("tab0"));
        QPointer<QObject> index = item("tab0")->property("home").value<QObject *>();
        QVERIFY(qobject_cast<IndexController *>(index));
        tabs()->jumpTo(1);

        m_app->router().offAllNamed(Routes::authLibrary);
        QTRY_VERIFY(index.isNull());
        // Coming back builds a fresh one, starting on the first tab.
        openShell(QSize(1280, 800));
        QTRY_VERIFY(item("tab0"));
        QVERIFY(item("tab0")->property("home").value<QObject *>() != index.data());
        QCOMPARE(tabs()->index(), 0);
    }

    // The home and my-books routes open the real screens, with their controllers.
    void tabRoutesOpenTheirScreens_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::newRow("/index") << Routes::index << QStringLiteral("indexPage");
        QTest::newRow("/buku-saya") << Routes::bukuSaya << QStringLiteral("bukuSayaPage");
    }

    // Waits for the route stack's transition to finish before checking visibility. The two pages
    // expose their controller under different property names.
    void tabRoutesOpenTheirScreens() {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        m_app->router().offAllNamed(route);
        QTRY_COMPARE(item("routeStack")->property("busy").toBool(), false);
        QTRY_VERIFY(shown(qPrintable(screen)));
        const char *property = route == Routes::bukuSaya ? "controller" : "home";
        QVERIFY(item(qPrintable(screen))->property(property).value<QObject *>());
    }

    void everyRouteOpensWithoutWarnings() {
        // The routes that open on something say what.
        const QHash<QString, QVariantMap> arguments{
            {Routes::authUser, {}},
            {Routes::book, {{"holdingId", QString()}}},
            {Routes::category, {{"kategoriId", QString()}}},
            {Routes::read, {{"bookId", QString()}}},
            {Routes::offlineRead, {{"bookId", QString()}}},
            {Routes::readCollection, {{"asset", QString()}}},
            {Routes::tataTertib, {{"assetId", QString()}}},
            {Routes::topupDetail, {{"topupId", QString()}}}};
        // Each page is opened as the only route. Routes missing from `arguments` get an empty map,
        // and `cleanup` then fails the case on any QML warning raised while loading.
        for (const auto &route : AppRoutes::pages()) {
            m_app->router().offAllNamed(route.name, arguments.value(route.name));
            QCOMPARE(m_app->router().currentRoute(), route.name);
            QTRY_COMPARE(item("routeStack")->property("busy").toBool(), false);
            auto *page = qvariant_cast<QQuickItem *>(item("routeStack")->property("currentItem"));
            QVERIFY2(page, qPrintable(route.name));
            QCOMPARE(page->property("routeName").toString(), route.name);
        }
    }
};

QTEST_MAIN(TestNavigatorShell)
#include "test_navigator_shell.moc"
