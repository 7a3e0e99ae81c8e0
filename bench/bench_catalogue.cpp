// Measures the catalogue screens in a real window on the offscreen platform, signed in to a
// campus of generated books on the substitute service (10,000 unless told): the time from the
// last keystroke of a query in the search tab to its first page on screen, the frames of
// scrolling the all-books grid from its top to its 1,000th book, and the resident memory before
// that scroll, at the 1,000th book, back at the top and once the screen is closed. Figures only.
// The keyring is one in memory, so it runs without a Secret Service.
//
//   bench_catalogue [--size N]          a campus of N books
//   bench_catalogue --sizes N,M,...     each size in a run of its own, then the search figures
//                                       side by side

#include <malloc.h>
#include <sys/prctl.h>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <csignal>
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

using namespace halora;

namespace {

constexpr qint64 defaultCatalogueSize = 10000;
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

// What a run's search step came to, for the figures side by side.
struct SearchFigures {
    double modelMedian = 0, modelMax = 0, shownMedian = 0, shownMax = 0;
};

// 1. The last keystroke of each query to its first page: the rows in the model, and the first
// frame that shows the list's first row. Both include the 250 ms the tab waits after a keystroke.
SearchFigures keystrokeToFirstPage(Client &s, FrameHooks &hooks, qint64 catalogueSize) {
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
    std::printf("keystroke to first results page (search tab, %zu queries, %lld books):\n",
                std::size(queries), static_cast<long long>(catalogueSize));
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
    return {percentile(toModel, 0.5), maximum(toModel), percentile(toShown, 0.5), maximum(toShown)};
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

// The substitute service on a free port with a fresh data folder and a campus of `size` books.
// It listens only once the catalogue is seeded, which takes longer the larger it is.
class CatalogueService {
public:
    explicit CatalogueService(qint64 size) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A bench that aborts must not leave its service behind.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(
            QStringLiteral(HALORA_SERVICE_PATH),
            {QStringLiteral("--data"), m_data.path(), QStringLiteral("--port"), QStringLiteral("0"),
             QStringLiteral("--catalogue-size"), QString::number(size)});
    }
    ~CatalogueService() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    CatalogueService(const CatalogueService &) = delete;
    CatalogueService &operator=(const CatalogueService &) = delete;

    // Waits until it listens. On false, `why` says what happened instead.
    bool waitUntilReady(qint64 timeoutMs, QString &why) {
        const QRegularExpression ready(
            QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        QElapsedTimer timer;
        timer.start();
        QByteArray output;
        for (;;) {
            const qint64 left = timeoutMs - timer.elapsed();
            if (left <= 0) {
                why = QStringLiteral("it was not listening after %1 s; gave up waiting")
                          .arg(timeoutMs / 1000.0, 0, 'f', 0);
                return false;
            }
            if (!m_process.waitForReadyRead(int(std::min<qint64>(left, 60000)))) {
                if (m_process.error() == QProcess::FailedToStart) {
                    why = QStringLiteral("it did not start: ") + m_process.errorString();
                    return false;
                }
                if (m_process.state() == QProcess::NotRunning) {
                    why = m_process.exitStatus() == QProcess::CrashExit
                              ? QStringLiteral("it crashed before it listened")
                              : QStringLiteral("it ended with status %1 before it listened")
                                    .arg(m_process.exitCode());
                    return false;
                }
                continue;
            }
            output += m_process.readAllStandardOutput();
            const QRegularExpressionMatch match = ready.match(QString::fromUtf8(output));
            if (match.hasMatch()) {
                m_baseUrl = match.captured(1);
                return true;
            }
        }
    }
    QString baseUrl() const { return m_baseUrl; }

private:
    QTemporaryDir m_data;
    QProcess m_process;
    QString m_baseUrl;
};

// How long the service may take to seed its catalogue before the bench gives up: a minute for
// its start and the demo data, and room for a slow machine to write each generated book.
qint64 readinessBoundMs(qint64 size) {
    return 60000 + size * 2;
}

// Sizes as "10000" or "10000,100000": whole numbers from 1 up, at least one.
std::vector<qint64> parseSizes(const QString &text) {
    std::vector<qint64> sizes;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 size = part.trimmed().toLongLong(&ok);
        if (!ok || size < 1)
            return {};
        sizes.push_back(size);
    }
    return sizes;
}

[[noreturn]] void usage(const QString &problem) {
    std::fprintf(stderr,
                 "bench_catalogue: %s\n"
                 "usage: bench_catalogue [--size N | --sizes N,M,...]  (default %lld books)\n",
                 qPrintable(problem), static_cast<long long>(defaultCatalogueSize));
    std::_Exit(2);
}

// One size in this process: the service, the window, the figures. `summary`, when given, is a
// file to write the search figures and the seeding time to, for the run of several sizes.
int runOne(qint64 catalogueSize, const QString &summary) {
    QElapsedTimer timer;
    timer.start();
    CatalogueService service(catalogueSize);
    QString why;
    if (!service.waitUntilReady(readinessBoundMs(catalogueSize), why))
        fail(qPrintable(QStringLiteral("the substitute service with %1 books: %2")
                            .arg(catalogueSize)
                            .arg(why)));
    const double readySeconds = timer.elapsed() / 1000.0;
    std::printf(
        "substitute service with %lld generated books ready in %.1f s; window 420 x 820, "
        "%s platform, %s Qt Quick backend\n",
        static_cast<long long>(catalogueSize), readySeconds,
        qPrintable(QGuiApplication::platformName()),
        qPrintable(qEnvironmentVariable("QT_QUICK_BACKEND")));
    std::fflush(stdout);

    Client client;
    client.launch(service.baseUrl());
    client.signIn();
    FrameHooks hooks(client.view.get());
    const SearchFigures search = keystrokeToFirstPage(client, hooks, catalogueSize);
    std::fflush(stdout);
    scrollTheGrid(client, hooks);
    std::fflush(stdout);
    if (!summary.isEmpty()) {
        QFile file(summary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the summary");
        file.write(QStringLiteral("%1 %2 %3 %4 %5\n")
                       .arg(readySeconds)
                       .arg(search.modelMedian)
                       .arg(search.modelMax)
                       .arg(search.shownMedian)
                       .arg(search.shownMax)
                       .toUtf8());
    }
    return 0;
}

// Each size in a process of its own, so that one run's memory and caches do not weigh on the
// next; then the search figures side by side.
int runEach(const std::vector<qint64> &sizes) {
    QTemporaryDir dir;
    struct Row {
        qint64 size;
        QStringList figures;
    };
    std::vector<Row> rows;
    for (const qint64 size : sizes) {
        std::printf("=== %lld books\n", static_cast<long long>(size));
        std::fflush(stdout);
        const QString summary = dir.filePath(QStringLiteral("summary-%1").arg(size));
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--size"), QString::number(size), QStringLiteral("--summary"),
                   summary});
        run.waitForFinished(-1);
        QFile file(summary);
        if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0 ||
            !file.open(QIODevice::ReadOnly)) {
            std::printf("=== %lld books: the run failed\n", static_cast<long long>(size));
            rows.push_back({size, {}});
            continue;
        }
        rows.push_back({size, QString::fromUtf8(file.readAll()).split(QLatin1Char(' '))});
    }
    std::printf("\nkeystroke to first results, median (max) in ms, both with the 250 ms pause:\n");
    std::printf("  %9s %18s %22s %20s\n", "books", "service ready (s)", "rows in the model",
                "first row on screen");
    bool failed = false;
    for (const Row &row : rows) {
        if (row.figures.size() < 5) {
            std::printf("  %9lld %18s\n", static_cast<long long>(row.size), "(failed)");
            failed = true;
            continue;
        }
        const auto at = [&row](int i) { return row.figures[i].trimmed().toDouble(); };
        std::printf("  %9lld %18.1f %13.1f (%6.1f) %11.1f (%6.1f)\n",
                    static_cast<long long>(row.size), at(0), at(1), at(2), at(3), at(4));
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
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

    std::vector<qint64> sizes{defaultCatalogueSize};
    QString summary;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                usage(argument + QStringLiteral(" needs a value"));
            return arguments[++i];
        };
        if (argument == QLatin1String("--size") || argument == QLatin1String("--sizes")) {
            const QString text = value();
            sizes = parseSizes(text);
            if (sizes.empty() || (argument == QLatin1String("--size") && sizes.size() != 1))
                usage(QStringLiteral("not a catalogue size: \"%1\"").arg(text));
        } else if (argument == QLatin1String("--summary")) {
            summary = value();
        } else {
            usage(QStringLiteral("unknown argument \"%1\"").arg(argument));
        }
    }
    if (sizes.size() > 1)
        return runEach(sizes);
    return runOne(sizes.front(), summary);
}
