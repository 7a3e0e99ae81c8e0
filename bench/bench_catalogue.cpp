// Measures the catalogue screens in a real window on the offscreen platform, signed in to a
// campus of 10,000 generated books on the substitute service: the time from the last keystroke
// of a query in the search tab to its first page on screen, the frames of scrolling the
// all-books grid from its top to its 1,000th book, and the resident memory before that scroll,
// at the 1,000th book, back at the top and once the screen is closed. Figures only. The keyring is
// one in memory, so it runs without a Secret Service.

#include <malloc.h>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "app_bootstrap.h"
#include "channel/local_messenger.h"
#include "core/router.h"
#include "core/tab_controller.h"
#include "presentation/catalogue/controller/books_controller.h"
#include "presentation/catalogue/controller/search_page_controller.h"
#include "routes/app_routes.h"
#include "support/memory_secure_store.h"
#include "support/service_process.h"

using namespace halora;

namespace {

constexpr int catalogueSize = 10000;
// The book the grid is scrolled to, counted from 1.
constexpr int targetBook = 1000;
// Per frame: 50 px is 3,000 px a second at 60 frames a second, a quick flick held all the way.
constexpr qreal scrollStep = 50;
constexpr qreal scrollBackStep = 600;
// Each query is typed whole; the time runs from its last keystroke.
const char *const queries[] = {"fisika",   "hukum", "senja",     "batik",
                               "robotika", "gizi",  "majapahit", "kota"};

QElapsedTimer monotonic;
qint64 now() {
    return monotonic.nsecsElapsed();
}
// The CPU time of the calling thread: a frame far longer than this was waiting for a core.
qint64 threadCpu() {
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return qint64(spent.tv_sec) * 1000000000 + spent.tv_nsec;
}
double ms(qint64 nanoseconds) {
    return nanoseconds / 1e6;
}

[[noreturn]] void fail(const char *what) {
    std::fprintf(stderr, "bench_catalogue: %s\n", what);
    std::fflush(stdout);
    std::_Exit(1);
}

bool waitFor(const std::function<bool()> &done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = size_t(std::max(1.0, std::ceil(fraction * double(values.size()))));
    return values[std::min(rank, values.size()) - 1];
}
double maximum(const std::vector<double> &values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

long vmRssKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// VmRSS as it is, then once the allocator has handed its free pages back: memory freed but kept
// by malloc for reuse shows as the difference, memory still held does not.
struct Resident {
    double mib = 0;
    double trimmedMib = 0;
};
Resident resident() {
    Resident r;
    r.mib = vmRssKiB() / 1024.0;
    malloc_trim(0);
    r.trimmedMib = vmRssKiB() / 1024.0;
    return r;
}

// The window's frames: `onBegin` runs as a frame starts (its update request, before the items are
// polished), `onPolished` once they are, `onSwapped` when the frame is on screen. `begunNs` is
// when the current frame started.
class FrameHooks : public QObject {
public:
    std::function<void()> onBegin, onPolished, onSwapped;
    qint64 begunNs = -1;
    qint64 begunCpu = -1;

    explicit FrameHooks(QQuickWindow *window) : m_window(window) {
        window->installEventFilter(this);
        connect(
            window, &QQuickWindow::afterAnimating, this,
            [this] {
                if (onPolished)
                    onPolished();
            },
            Qt::DirectConnection);
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] {
                if (onSwapped)
                    onSwapped();
            },
            Qt::DirectConnection);
    }
    void clear() { onBegin = onPolished = onSwapped = nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_window && event->type() == QEvent::UpdateRequest) {
            begunNs = now();
            begunCpu = threadCpu();
            if (onBegin)
                onBegin();
        }
        return false;
    }

private:
    QQuickWindow *m_window;
};

// The application as a member starts it, with its own preferences, data folder and keyring.
class Client {
public:
    QTemporaryDir dir;
    LocalMessenger messenger;
    MemorySecureStore keyring;
    std::unique_ptr<QQuickView> view;
    AppBootstrap *app = nullptr;

    void launch(const QString &serviceUrl) {
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("HALORA_SERVICE_URL", serviceUrl.toUtf8());
        view = std::make_unique<QQuickView>();
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        AppBootstrap::Options options;
        options.dataDir = qEnvironmentVariable("HALORA_DATA_DIR");
        options.messenger = &messenger;
        options.preferencesFile = dir.filePath(QStringLiteral("prefs.ini"));
        options.booksDirectory = dir.filePath(QStringLiteral("books"));
        options.secureStore = &keyring;
        app = new AppBootstrap(options, view->engine());
        app->attach(view->engine());
        view->resize(420, 820);
        view->setSource(AppBootstrap::rootUrl());
        if (view->status() != QQuickView::Ready)
            fail("the root screen did not load");
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            fail("the window was never exposed");
    }

    void signIn() {
        if (!waitFor([&] { return route() == Routes::authLibrary; }, 10000))
            fail("no campus code screen");
        type("kodeField", QStringLiteral("UNHAL"));
        click("tombolLanjut");
        if (!waitFor([&] { return route() == Routes::authUser; }, 10000))
            fail("no sign-in screen");
        type("usernameField", QStringLiteral("ani"));
        type("passwordField", QStringLiteral("halora123"));
        click("tombolMasuk");
        if (!waitFor([&] { return route() == Routes::navigator; }, 20000))
            fail("the sign-in did not reach the shell");
    }

    QString route() const { return app->router().currentRoute(); }

    static QQuickItem *find(QQuickItem *root, const QString &objectName) {
        if (root->objectName() == objectName && root->isVisible())
            return root;
        for (QQuickItem *child : root->childItems())
            if (QQuickItem *found = find(child, objectName))
                return found;
        return nullptr;
    }
    QQuickItem *item(const char *objectName) const {
        return find(view->contentItem(), QLatin1String(objectName));
    }
    QQuickItem *awaitItem(const char *objectName) const {
        QQuickItem *found = nullptr;
        if (!waitFor([&] { return (found = item(objectName)) != nullptr; }, 10000))
            fail(objectName);
        return found;
    }
    template <class T>
    T *awaitController(const char *pageObjectName) const {
        T *controller = nullptr;
        waitFor(
            [&] {
                QQuickItem *page = item(pageObjectName);
                controller =
                    page ? qobject_cast<T *>(page->property("controller").value<QObject *>())
                         : nullptr;
                return controller != nullptr;
            },
            10000);
        if (!controller)
            fail(pageObjectName);
        return controller;
    }

    void click(const char *objectName) {
        // The route stack ignores input while a page slides in.
        if (!waitFor(
                [&] {
                    QQuickItem *stack = item("routeStack");
                    return stack && !stack->property("busy").toBool();
                },
                10000))
            fail("the route stack stayed busy");
        QPointer<QQuickItem> target = awaitItem(objectName);
        QTest::qWait(300);  // a sheet or page may still be moving
        if (!target)
            fail(objectName);
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    QQuickItem *input(const char *objectName) const {
        auto *field = awaitItem(objectName)->property("input").value<QQuickItem *>();
        if (!field)
            fail(objectName);
        return field;
    }
    void type(const char *objectName, const QString &text) {
        input(objectName)->forceActiveFocus();
        for (const QChar character : text)
            QTest::keyClick(view.get(), character.toLatin1());
    }
};

QQuickItem *itemAtIndex(QQuickItem *view, int index) {
    QQuickItem *found = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, found),
                              Q_ARG(int, index));
    return found;
}

// 1. The last keystroke of each query to its first page: the rows in the model, and the first
// frame that shows the list's first row. Both include the 250 ms the tab waits after a keystroke.
void keystrokeToFirstPage(Client &s, FrameHooks &hooks) {
    QQuickItem *shell = s.awaitItem("navigatorPage");
    auto *tabs = qobject_cast<TabController *>(shell->property("tabs").value<QObject *>());
    if (!tabs)
        fail("no tabs");
    tabs->jumpTo(1);
    auto *search = s.awaitController<SearchPageController>("tab1");
    s.awaitItem("kategori0");  // the explore view has its categories
    QTest::qWait(500);
    PagedBookModel *results = search->results();

    std::vector<double> toModel, toShown;
    std::printf("keystroke to first results page (search tab, %zu queries):\n", std::size(queries));
    for (const char *query : queries) {
        const QString text = QString::fromLatin1(query);
        QQuickItem *field = s.input("cariBuku");
        field->forceActiveFocus();
        QMetaObject::invokeMethod(field, "selectAll");
        for (const QChar character : text.chopped(1))
            QTest::keyClick(s.view.get(), character.toLatin1());

        qint64 modelNs = -1, delegateNs = -1, shownNs = -1;
        int rows = 0;
        QQuickItem *list = nullptr;
        const QMetaObject::Connection reset =
            QObject::connect(results, &QAbstractItemModel::modelReset, [&] {
                if (modelNs < 0 && results->rowCount() > 0) {
                    modelNs = now();
                    rows = results->rowCount();
                }
            });
        hooks.onPolished = [&] {
            if (modelNs >= 0 && delegateNs < 0 && (list = s.item("hasilCari")) &&
                itemAtIndex(list, 0))
                delegateNs = now();
        };
        hooks.onSwapped = [&] {
            if (delegateNs >= 0 && shownNs < 0)
                shownNs = now();
        };
        const qint64 keystrokeNs = now();
        QTest::keyClick(s.view.get(), text.back().toLatin1());
        const bool shown = waitFor([&] { return shownNs >= 0; }, 15000);
        QObject::disconnect(reset);
        hooks.clear();
        if (!shown)
            fail(qPrintable(QStringLiteral("no results shown for \"%1\"").arg(text)));
        toModel.push_back(ms(modelNs - keystrokeNs));
        toShown.push_back(ms(shownNs - keystrokeNs));
        std::printf("  %-10s %3d rows in the model after %6.1f ms, on screen after %6.1f ms\n",
                    query, rows, toModel.back(), toShown.back());
        QTest::qWait(600);  // its covers arrive before the next query
    }
    std::printf("  rows in the model: median %.1f ms, max %.1f ms\n", percentile(toModel, 0.5),
                maximum(toModel));
    std::printf(
        "  first row on screen: median %.1f ms, max %.1f ms (both include the 250 ms pause "
        "after the last keystroke)\n",
        percentile(toShown, 0.5), maximum(toShown));
}

// 2 and 3. The all-books grid from its top to book 1,000, one step a frame, and back; the
// resident memory before, at book 1,000 and back at the top.
void scrollTheGrid(Client &s, FrameHooks &hooks) {
    s.app->router().push(Routes::books);
    auto *books = s.awaitController<BooksController>("booksPage");
    PagedBookModel *results = books->results();
    if (!waitFor([&] { return results->loaded() && results->count() > 0; }, 15000))
        fail("the all-books grid has no first page");
    QQuickItem *grid = s.awaitItem("gridSemuaBuku");
    QTest::qWait(2000);  // the first screen's covers
    const int columns = grid->property("columns").toInt();
    const int pagesAtStart = results->nextPage() - 1;
    const Resident before = resident();

    int pagesFetched = 0;
    const QMetaObject::Connection appended = QObject::connect(
        results, &QAbstractItemModel::rowsInserted, [&pagesFetched] { ++pagesFetched; });
    const auto contentY = [grid] { return grid->property("contentY").toReal(); };
    const auto bottomY = [grid] {
        return grid->property("originY").toReal() + grid->property("contentHeight").toReal() -
               grid->height();
    };
    const auto targetShown = [grid, contentY] {
        QQuickItem *target = itemAtIndex(grid, targetBook - 1);
        return target && target->y() + target->height() <= contentY() + grid->height();
    };

    // A frame starts with its update request, where the grid takes its step and makes the cards
    // that come into view, and ends on screen (frameSwapped): its render time. Its frame time
    // runs from the previous frame on screen, so it also holds what ran in between: replies,
    // decoded covers, cards made ahead off screen, and the platform's 5 ms update timer. Frames
    // where the grid could not move waited for the next page at the end of what was loaded.
    struct Frame {
        double time, timeCpu, render, renderCpu;
    };
    std::vector<Frame> moving;
    int waiting = 0;
    bool stepped = false, reached = false;
    qint64 lastSwapNs = -1, lastSwapCpu = -1;
    hooks.onBegin = [&] {
        stepped = false;
        if (reached)
            return;
        const qreal from = contentY();
        const qreal to = std::min(from + scrollStep, bottomY());
        if (to > from + 0.5) {
            grid->setProperty("contentY", to);
            stepped = true;
        }
    };
    hooks.onSwapped = [&] {
        const qint64 swapNs = now(), swapCpu = threadCpu();
        if (stepped && lastSwapNs >= 0)
            moving.push_back({ms(swapNs - lastSwapNs), ms(swapCpu - lastSwapCpu),
                              ms(swapNs - hooks.begunNs), ms(swapCpu - hooks.begunCpu)});
        else if (!stepped && !reached)
            ++waiting;
        lastSwapNs = swapNs;
        lastSwapCpu = swapCpu;
        if (!reached && targetShown())
            reached = true;
        if (!reached)
            s.view->update();
    };
    const qint64 startNs = now();
    s.view->update();
    if (!waitFor([&] { return reached; }, 600000))
        fail("the grid never showed book 1000");
    const double seconds = (now() - startNs) / 1e9;
    hooks.clear();
    QObject::disconnect(appended);
    const int rowsLoaded = results->count();
    const int pagesInAll = results->nextPage() - 1;
    QTest::qWait(2000);  // the covers in view arrive
    const Resident atTarget = resident();

    // Back to the top at a long flick's pace.
    bool atTop = false;
    hooks.onBegin = [&] {
        const qreal top = grid->property("originY").toReal();
        const qreal to = std::max(contentY() - scrollBackStep, top);
        grid->setProperty("contentY", to);
        atTop = to <= top;
    };
    hooks.onSwapped = [&] {
        if (!atTop)
            s.view->update();
    };
    s.view->update();
    if (!waitFor([&] { return atTop; }, 120000))
        fail("the grid never came back to the top");
    hooks.clear();
    QTest::qWait(2000);
    const Resident back = resident();
    s.view->engine()->collectGarbage();
    QTest::qWait(500);
    const Resident collected = resident();
    // What the grid's loaded rows and its page held: the screen closed.
    s.app->router().back();
    if (!waitFor([&] { return s.route() == Routes::navigator && !s.item("booksPage"); }, 10000))
        fail("\"/books\" did not close");
    QTest::qWait(1000);
    s.view->engine()->collectGarbage();
    QTest::qWait(500);
    const Resident closed = resident();

    const auto column = [&moving](double Frame::*field) {
        std::vector<double> values;
        for (const Frame &frame : moving)
            values.push_back(frame.*field);
        return values;
    };
    const auto slowest = [&moving](double Frame::*field) {
        return *std::max_element(moving.begin(), moving.end(),
                                 [field](auto &a, auto &b) { return a.*field < b.*field; });
    };
    const std::vector<double> times = column(&Frame::time), renders = column(&Frame::render);
    const Frame slowestTime = slowest(&Frame::time), slowestRender = slowest(&Frame::render);
    std::printf(
        "scrolling \"/books\" (%d columns, %.0f px a frame) from the top to book %d: "
        "%.1f s, %zu frames moving, %d waiting for a page\n",
        columns, scrollStep, targetBook, seconds, moving.size(), waiting);
    std::printf(
        "  frame time (frameSwapped to frameSwapped): median %.1f ms, p99 %.1f ms, "
        "slowest %.1f ms (the GUI thread ran %.1f ms of it); %zd frames over 16.7 ms\n",
        percentile(times, 0.5), percentile(times, 0.99), slowestTime.time, slowestTime.timeCpu,
        std::count_if(times.begin(), times.end(), [](double t) { return t > 16.7; }));
    std::printf(
        "  render time (update request, with the step and the cards it makes, to "
        "frameSwapped): median %.1f ms, p99 %.1f ms, slowest %.1f ms (ran %.1f ms)\n",
        percentile(renders, 0.5), percentile(renders, 0.99), slowestRender.render,
        slowestRender.renderCpu);
    std::printf("  GUI thread CPU per frame: p99 %.1f ms, most %.1f ms\n",
                percentile(column(&Frame::timeCpu), 0.99), maximum(column(&Frame::timeCpu)));
    std::printf("  pages fetched while scrolling: %d (%d in all, %d books loaded)\n", pagesFetched,
                pagesInAll, rowsLoaded);
    if (pagesInAll - pagesAtStart != pagesFetched)
        std::printf("  (the model counts %d pages since the scroll began)\n",
                    pagesInAll - pagesAtStart);
    const auto line = [](const char *when, const Resident &r) {
        std::printf("  %-32s %6.1f MiB (%6.1f MiB after malloc_trim)\n", when, r.mib, r.trimmedMib);
    };
    std::printf("resident memory (VmRSS):\n");
    line("before the scroll", before);
    line("at book 1000", atTarget);
    line("back at the top", back);
    line("back at the top, JS heap collected", collected);
    line("\"/books\" closed, JS heap collected", closed);
}

}  // namespace

int main(int argc, char **argv) {
    monotonic.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("HALORA_DATA_DIR"))
        qputenv("HALORA_DATA_DIR", HALORA_DATA_DIR);
    QGuiApplication application(argc, argv);

    QElapsedTimer timer;
    timer.start();
    ServiceProcess service(
        QStringList{QStringLiteral("--catalogue-size"), QString::number(catalogueSize)});
    if (!service.isRunning())
        fail("the substitute service did not start");
    std::printf(
        "substitute service with %d generated books ready in %.1f s; window 420 x 820, "
        "%s platform, %s Qt Quick backend\n",
        catalogueSize, timer.elapsed() / 1000.0, qPrintable(QGuiApplication::platformName()),
        qPrintable(qEnvironmentVariable("QT_QUICK_BACKEND")));

    Client client;
    client.launch(service.baseUrl());
    client.signIn();
    FrameHooks hooks(client.view.get());
    keystrokeToFirstPage(client, hooks);
    scrollTheGrid(client, hooks);
    std::fflush(stdout);
    return 0;
}
