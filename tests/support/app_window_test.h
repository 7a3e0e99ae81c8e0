#pragma once

#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>

#include "app_bootstrap.h"
#include "channel/local_messenger.h"
#include "core/router.h"
#include "core/tab_controller.h"
#include "routes/app_routes.h"
#include "storage/shared_preferences_manager.h"
#include "support/await_task.h"
#include "support/service_process.h"

// The application in a real window, as a member meets it, for the screen tests: preferences,
// a data folder and keyring entries of its own, the substitute service when a test starts one,
// and the look-ups and input of a member. Every case fails on a QML warning of the app.
class AppWindowTest : public QObject {
protected:
    QTemporaryDir m_dir;
    halora::LocalMessenger m_messenger;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<QQuickView> m_view;
    halora::AppBootstrap *m_app = nullptr;
    QString m_keyringService;
    // Milliseconds between checks of a waiting payment in the app under test.
    int m_paymentPollInterval = 5000;

    // The local database and the keyring entries of this run are its own: a developer's
    // session and books stay untouched.
    void useOwnDataAndKeyring() {
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        m_keyringService =
            QStringLiteral("halora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

    void beginCase() {
        qmlWarnings().clear();
        previousHandler() = qInstallMessageHandler(collectQmlWarnings);
        QFile::remove(m_dir.filePath(QStringLiteral("prefs.ini")));
    }

    // Signs out (the keyring entries go), closes the window and the service.
    void endCase(bool signOut = true) {
        if (m_app && signOut)
            awaitTask(m_app->preferences().clearAuthStorage());
        m_view.reset();
        m_app = nullptr;
        m_service.reset();
        qInstallMessageHandler(previousHandler());
        expectNoQmlWarnings();
    }

    // Pictures still on their way when a test stops the service fail, and Qt says so: that is
    // the test's doing, not a fault of the screens.
    static void forgiveFailedPictures() {
        qmlWarnings().removeIf([](const QString &warning) {
            return warning.contains(QLatin1String("QML QQuickImage: Connection"));
        });
    }

    static void expectNoQmlWarnings() {
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join(QLatin1Char('\n'))));
    }

    static QQuickItem *find(QQuickItem *root, const QString &objectName) {
        if (root->objectName() == objectName && root->isVisible())
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = find(child, objectName))
                return found;
        }
        return nullptr;
    }
    QQuickItem *item(const char *objectName) const {
        // Popups live in the window's overlay, which is also under the content item.
        return find(m_view->contentItem(), QLatin1String(objectName));
    }
    QString route() const { return m_app->router().currentRoute(); }
    // The controller a shown page made for itself (its `property` of that name), or null.
    template <class T>
    T *controllerOf(const char *pageObjectName, const char *property = "controller") const {
        QQuickItem *page = item(pageObjectName);
        return page ? qobject_cast<T *>(page->property(property).value<QObject *>()) : nullptr;
    }
    halora::TabController *tabs() const {
        QQuickItem *shell = item("navigatorPage");
        return shell ? qobject_cast<halora::TabController *>(
                           shell->property("tabs").value<QObject *>())
                     : nullptr;
    }

    // Starts the application as a member would: the window, then the splash decision.
    void launch(const QString &serviceUrl, halora::SecureStore *keyring = nullptr) {
        qputenv("HALORA_SERVICE_URL", serviceUrl.toUtf8());
        m_view = std::make_unique<QQuickView>();
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        halora::AppBootstrap::Options options;
        options.dataDir = qEnvironmentVariable("HALORA_DATA_DIR");
        options.messenger = &m_messenger;
        options.preferencesFile = m_dir.filePath(QStringLiteral("prefs.ini"));
        options.booksDirectory = m_dir.filePath(QStringLiteral("books"));
        options.keyringService = m_keyringService;
        options.secureStore = keyring;
        options.paymentPollInterval = m_paymentPollInterval;
        m_app = new halora::AppBootstrap(options, m_view->engine());
        m_app->attach(m_view->engine());
        m_view->resize(420, 820);
        m_view->setSource(halora::AppBootstrap::rootUrl());
        QCOMPARE(m_view->status(), QQuickView::Ready);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    // Signs in as a member would, from the campus code screen to the shell.
    void signIn(const QString &kode, const QString &username) {
        QTRY_COMPARE(route(), halora::Routes::authLibrary);
        type("kodeField", kode);
        click("tombolLanjut");
        QTRY_COMPARE(route(), halora::Routes::authUser);
        type("usernameField", username);
        type("passwordField", QStringLiteral("halora123"));
        click("tombolMasuk");
        QTRY_COMPARE_WITH_TIMEOUT(route(), halora::Routes::navigator, 10000);
    }

    void click(const char *objectName) {
        // The stack ignores input while a page slides in.
        QQuickItem *stack = item("routeStack");
        QTRY_VERIFY(stack && !stack->property("busy").toBool());
        QPointer<QQuickItem> target;
        QTRY_VERIFY2((target = item(objectName)), objectName);
        // A target below the fold of a scrolling page is scrolled to, as a member would.
        for (QQuickItem *parent = target->parentItem(); parent; parent = parent->parentItem()) {
            if (!parent->inherits("QQuickFlickable"))
                continue;
            const qreal below =
                target->mapToItem(parent, QPointF(0, target->height())).y() - parent->height();
            if (below > 0)
                parent->setProperty("contentY", parent->property("contentY").toReal() + below + 16);
            break;
        }
        // Sheets slide in from below the window: wait until the target is inside the window,
        // then until it stands still.
        const auto centreOf = [&target] {
            return target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        };
        QTRY_VERIFY2(
            !target || QRectF(0, 0, m_view->width(), m_view->height()).contains(centreOf()),
            objectName);
        QVERIFY2(target, objectName);
        QPointF before;
        QPointF now = target->mapToScene(QPointF());
        for (int i = 0; i < 40 && before != now; ++i) {
            before = now;
            QTest::qWait(50);
            QVERIFY2(
                target,
                qPrintable(
                    QStringLiteral("%1 went away on %2").arg(QLatin1String(objectName), route())));
            now = target->mapToScene(QPointF());
        }
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    // Types into an AppTextField as a keyboard would.
    void type(const char *objectName, const QString &text) {
        QQuickItem *field = nullptr;
        QTRY_VERIFY2((field = item(objectName)), objectName);
        auto *input = field->property("input").value<QQuickItem *>();
        QVERIFY(input);
        input->forceActiveFocus();
        for (const QChar character : text) {
            if (character == QLatin1Char('\b'))
                QTest::keyClick(m_view.get(), Qt::Key_Backspace);
            else
                QTest::keyClick(m_view.get(), character.toLatin1());
        }
    }

    QString text(const char *objectName, const char *property = "text") const {
        QQuickItem *found = item(objectName);
        return found ? found->property(property).toString() : QString();
    }

    int buttonState(const char *objectName) const {
        QQuickItem *found = item(objectName);
        return found ? found->property("buttonState").toInt() : -1;
    }

private:
    static QStringList &qmlWarnings() {
        static QStringList warnings;
        return warnings;
    }
    static QtMessageHandler &previousHandler() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void collectQmlWarnings(QtMsgType type, const QMessageLogContext &context,
                                   const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String("qrc:/")))
            qmlWarnings().append(message);
        previousHandler()(type, context, message);
    }
};
