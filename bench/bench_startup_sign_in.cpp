/*
 * Drives one sign-in through the real application inside a QQuickView and times it from the click
 * on the sign-in button. SignInRound::run launches the app with a temporary directory, an
 * in-memory keyring and a local messenger. It types the campus code and credentials into items
 * found by objectName, then clicks. A 1 ms timer polls the router and the home controller for the
 * shell and filled moments, while afterAnimating and frameSwapped handlers mark the first frame
 * showing the filled home and the first with every visible cover loaded. The four times are
 * printed in milliseconds after the press, followed by the graphics API.
 */
#include "bench_startup_sign_in.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>

#include "app_bootstrap.h"
#include "channel/local_messenger.h"
#include "core/router.h"
#include "platform/window_metrics.h"
#include "presentation/index/controller/index_controller.h"
#include "routes/app_routes.h"
#include "session/session.h"
#include "support/memory_secure_store.h"

using namespace halora;

namespace {

// Polls `done` every 5 ms through QTest::qWait, which keeps processing events so timers, signals
// and rendering go on meanwhile. It returns true at once if `done` already holds, and false once
// more than timeoutMs has passed without it.
bool waitFor(const std::function<bool()> &done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Depth-first search in child order that returns the first visible item carrying the name; a
// hidden match is passed over and the search continues below it and in later siblings.
QQuickItem *find(QQuickItem *root, const QString &objectName) {
    if (root->objectName() == objectName && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = find(child, objectName))
            return found;
    return nullptr;
}

// Images inside `root` that are on screen: how many are still loading and how many are in.
void countImages(QQuickItem *root, const QRectF &window, int &loading, int &ready) {
    // A hidden or fully transparent subtree is not walked at all, so its images count as neither
    // loading nor ready.
    if (!root->isVisible() || root->opacity() <= 0)
        return;
    if (root->inherits("QQuickImageBase") && !root->property("source").toUrl().isEmpty() &&
        root->mapRectToScene(QRectF(0, 0, root->width(), root->height())).intersects(window)) {
        // QQuickImageBase::Status: Null, Ready, Loading, Error.
        const int status = root->property("status").toInt();
        // With the order above, 2 is Loading and 1 is Ready; Null and Error images are counted in
        // neither.
        if (status == 2)
            ++loading;
        else if (status == 1)
            ++ready;
    }
    for (QQuickItem *child : root->childItems())
        countImages(child, window, loading, ready);
}

class SignInRound {
public:
    int run() {
        launch();
        if (!reachSignInForm())
            return fail(QStringLiteral("the sign-in form did not open"));
        // reachSignInForm ended with settled on this button, so it exists and stands still. Its
        // centre is therefore taken before any timing starts.
        QQuickItem *button = find(m_view->contentItem(), QStringLiteral("tombolMasuk"));
        const QPointF centre =
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2));

        // What a frame shows is settled as it starts (after the animations, before it is
        // synchronised to the renderer); it is on screen when it is swapped, which may happen
        // on the render thread.
        std::atomic<bool> filledInFrame = false, coversInFrame = false;
        // -1 means not yet seen. The values shared with the frameSwapped handler are atomic
        // because that handler may run on the render thread.
        std::atomic<qint64> shownNs = -1, coversNs = -1;
        qint64 shellNs = -1, filledNs = -1;
        QObject::connect(
            m_view.get(), &QQuickWindow::afterAnimating, m_view.get(),
            [&] {
                // Once the home is filled, the next frame to start carries it; the flag then waits
                // for that frame's swap.
                if (filledNs >= 0 && !filledInFrame)
                    filledInFrame = true;
                if (filledNs >= 0 && !coversInFrame && coversIn())
                    coversInFrame = true;
            },
            Qt::DirectConnection);
        QObject::connect(
            m_view.get(), &QQuickWindow::frameSwapped, m_view.get(),
            [&] {
                // Only the first swap after each flag is recorded, because later swaps find the
                // time already set.
                if (filledInFrame && shownNs < 0)
                    shownNs = m_clock.nsecsElapsed();
                if (coversInFrame && coversNs < 0)
                    coversNs = m_clock.nsecsElapsed();
            },
            Qt::DirectConnection);
        // Polls every 1 ms. The navigator route is checked before filled(), which itself requires
        // that route, so shellNs is never later than filledNs.
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (shellNs < 0 && m_app->router().currentRoute() == Routes::navigator)
                shellNs = m_clock.nsecsElapsed();
            if (filledNs < 0 && filled())
                filledNs = m_clock.nsecsElapsed();
        });
        check.start(1);

        // Every printed time is relative to this. For example, a shell seen at 2,500,000,000 ns on
        // the clock after a press at 2,000,000,000 ns prints 500.0.
        const qint64 pressedNs = m_clock.nsecsElapsed();
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre.toPoint());
        // Only the covers are awaited, since coversInFrame can only be set after filledNs. On a
        // timeout, the message says whether the home never filled or only the covers were late.
        if (!waitFor([&] { return coversNs >= 0; }, 30000))
            return fail(filledNs < 0
                            ? QStringLiteral("the home screen was never filled: no ") + missing()
                            : QStringLiteral("the covers in view never all arrived"));
        const auto ms = [pressedNs](qint64 at) { return (at - pressedNs) / 1e6; };
        std::printf("sign-in %.1f %.1f %.1f %.1f %s\n", ms(shellNs), ms(filledNs), ms(shownNs),
                    ms(coversNs), graphicsApi());
        std::fflush(stdout);
        return 0;
    }

private:
    // The clock starts before anything is built, so it also covers the application's start-up.
    // Preferences and books live in the temporary directory, which is why every round starts
    // without stored state.
    void launch() {
        m_clock.start();
        m_view = std::make_unique<QQuickView>();
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        AppBootstrap::Options options;
        options.dataDir = qEnvironmentVariable("HALORA_DATA_DIR");
        options.messenger = &m_messenger;
        options.preferencesFile = m_dir.filePath(QStringLiteral("prefs.ini"));
        options.booksDirectory = m_dir.filePath(QStringLiteral("books"));
        options.secureStore = &m_keyring;
        m_app = new AppBootstrap(options, m_view->engine());
        m_app->attach(m_view->engine());
        m_view->setGeometry(QRect(host::WindowMetrics::originX, host::WindowMetrics::originY,
                                  host::WindowMetrics::width, host::WindowMetrics::height));
        m_view->setSource(AppBootstrap::rootUrl());
        m_view->show();
    }

    // The campus code, then the member's name and password, as a member types them.
    bool reachSignInForm() {
        // setSource in launch must already have left the view Ready; a loading or failed root
        // fails the round here.
        if (m_view->status() != QQuickView::Ready || !QTest::qWaitForWindowExposed(m_view.get()))
            return false;
        // Campus code first, then the continue button, then the member's form; each route change
        // gets up to 15 s.
        if (!waitFor([&] { return m_app->router().currentRoute() == Routes::authLibrary; }, 15000))
            return false;
        if (!type("kodeField", QStringLiteral("UNHAL")) || !click("tombolLanjut"))
            return false;
        if (!waitFor([&] { return m_app->router().currentRoute() == Routes::authUser; }, 15000))
            return false;
        return type("usernameField", QStringLiteral("ani")) &&
               type("passwordField", QStringLiteral("halora123")) && settled("tombolMasuk");
    }

    QQuickItem *item(const char *objectName) const {
        return find(m_view->contentItem(), QLatin1String(objectName));
    }

    // Waits up to 10 s for the field, then types into the item behind its "input" property. Focus
    // must be forced first, because key clicks go to the window's focused item.
    bool type(const char *objectName, const QString &text) {
        QQuickItem *field = nullptr;
        if (!waitFor([&] { return (field = item(objectName)) != nullptr; }, 10000))
            return false;
        auto *input = field->property("input").value<QQuickItem *>();
        if (!input)
            return false;
        input->forceActiveFocus();
        for (const QChar character : text)
            QTest::keyClick(m_view.get(), character.toLatin1());
        return true;
    }

    // The route stack idle and the target standing still: a click now reaches it.
    bool settled(const char *objectName) {
        // The stack must be idle and the target present before its motion is checked, since a page
        // still sliding in would take the click at the wrong place.
        if (!waitFor(
                [&] {
                    QQuickItem *stack = item("routeStack");
                    return stack && !stack->property("busy").toBool() && item(objectName);
                },
                10000))
            return false;
        QPointer<QQuickItem> target = item(objectName);
        QPointF before(-1, -1);
        // Samples the scene position every 50 ms until two samples match, for at most 40 samples
        // (about 2 s). The start value of (-1, -1) forces at least one sample.
        for (int i = 0; i < 40 && target && before != target->mapToScene(QPointF()); ++i) {
            before = target->mapToScene(QPointF());
            QTest::qWait(50);
        }
        // False only if the target was destroyed meanwhile, which QPointer detects.
        return target;
    }

    bool click(const char *objectName) {
        if (!settled(objectName))
            return false;
        QQuickItem *target = item(objectName);
        QTest::mouseClick(
            m_view.get(), Qt::LeftButton, {},
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        return true;
    }

    // Cached in a QPointer: if the controller is destroyed the cache turns null and the page is
    // asked again.
    IndexController *home() {
        if (!m_home) {
            // The tab stack names each page after its tab.
            QQuickItem *page = item("tab0");
            m_home =
                page ? qobject_cast<IndexController *>(page->property("home").value<QObject *>())
                     : nullptr;
        }
        return m_home;
    }

    // The greeting's campus and member, the banners and the five shelves, each answered: what
    // is still missing, or nothing.
    QString missing() {
        // The checks run in the order of what the home needs, and the first gap is reported; an
        // empty string means everything is in.
        if (m_app->router().currentRoute() != Routes::navigator)
            return QStringLiteral("the shell");
        if (!home())
            return QStringLiteral("the home page");
        const Session *session = m_app->session();
        if (!session->campusLoaded() || session->nama().isEmpty())
            return QStringLiteral("the campus or the member's name");
        if (m_home->bannerIds().isEmpty())
            return QStringLiteral("the banners");
        const struct {
            BookCardModel *model;
            const char *name;
        } shelves[] = {{m_home->baruDibaca(), "baruDibaca"},
                       {m_home->sepuluhTeratas(), "sepuluhTeratas"},
                       {m_home->rekomendasi(), "rekomendasi"},
                       {m_home->terbaru(), "terbaru"},
                       {m_home->populerMingguIni(), "populerMingguIni"}};
        // The shelves are checked in the listed order, and the first one not yet loaded is named.
        for (const auto &shelf : shelves)
            if (!shelf.model->loaded())
                return QStringLiteral("the shelf ") + QLatin1String(shelf.name);
        return QString();
    }
    bool filled() { return missing().isEmpty(); }

    bool coversIn() {
        QQuickItem *page = item("tab0");
        if (!page)
            return false;
        int loading = 0, ready = 0;
        countImages(page, QRectF(0, 0, m_view->width(), m_view->height()), loading, ready);
        // Needs at least one ready image, so a page with no images on screen never counts as
        // having its covers in.
        return loading == 0 && ready > 0;
    }

    const char *graphicsApi() const {
        // Only Software and OpenGL are named; every other backend prints "other".
        switch (m_view->rendererInterface()->graphicsApi()) {
            case QSGRendererInterface::Software:
                return "software";
            case QSGRendererInterface::OpenGL:
                return "OpenGL";
            default:
                return "other";
        }
    }

    // Returned as the process's exit status, so the parent sees 1 on any stuck step.
    static int fail(const QString &what) {
        std::fprintf(stderr, "sign-in round: %s\n", qPrintable(what));
        return 1;
    }

    QElapsedTimer m_clock;
    // Holds prefs.ini and the books directory; it is deleted together with the round.
    QTemporaryDir m_dir;
    LocalMessenger m_messenger;
    MemorySecureStore m_keyring;
    // Declared after the messenger and keyring, so it is destroyed before the objects the
    // application was given.
    std::unique_ptr<QQuickView> m_view;
    AppBootstrap *m_app = nullptr;
    QPointer<IndexController> m_home;
};

}  // namespace

int runSignInRound(int argc, char **argv) {
    // The QGuiApplication must exist before the round builds its view; declared first, it also
    // outlives the round.
    QGuiApplication application(argc, argv);
    SignInRound round;
    return round.run();
}
