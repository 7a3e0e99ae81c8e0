// Measures the reader against anchors timed in the same run: opening a stored 100 MB book to
// its first page, random page turns, the outline and the first thumbnails, searching a long
// manual the first time and on a later opening, and the memory the viewer holds at zoom 3 on a
// display of scale 2. Pass PDF files to use other books; by default the R manuals (package
// r-doc-pdf) are used when present.
//
// Every wait for the engine blocks (a semaphore, or an event loop that sleeps until an event
// comes): a wait that spins takes most of a core from the engine on a small machine. Each
// figure is measured over several rounds and printed as min / median / max.

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QPdfDocument>
#include <QProcess>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>

#include <openssl/evp.h>

#include "core/byte_source.h"
#include "documents.h"
#include "reader/outline_model.h"
#include "reader/pdf_engine.h"
#include "reader/pdf_view.h"
#include "storage/book_key_provider.h"
#include "storage/encrypted_book_store.h"
#include "support/await_task.h"
#include "support/fixed_book_key.h"

using namespace halora;

namespace {

constexpr int rounds = 5;
constexpr int waitMs = 600000;

// The size a page gets at 110 dpi.
QSize at110dpi(const QSizeF &points) {
    return (points * 110.0 / 72.0).toSize();
}

// Figures of several rounds.
class Spread {
public:
    void add(double value) { m_values.append(value); }
    bool isEmpty() const { return m_values.isEmpty(); }
    double min() const { return sorted().value(0, -1); }
    double max() const { return m_values.isEmpty() ? -1 : sorted().constLast(); }
    double median() const {
        const QList<double> values = sorted();
        if (values.isEmpty())
            return -1;
        const qsizetype middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }
    // "min / median / max", each scaled by `scale`.
    QByteArray text(const char *format = "%.2f", double scale = 1) const {
        const QByteArray one(format);
        return QString::asprintf((one + " / " + one + " / " + one).constData(), min() * scale,
                                 median() * scale, max() * scale)
            .toLatin1();
    }

private:
    QList<double> sorted() const {
        QList<double> values = m_values;
        std::sort(values.begin(), values.end());
        return values;
    }
    QList<double> m_values;
};

long statusKiB(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

long peakKiB() {
    return statusKiB("VmHWM:");
}

// Starts a new high-water mark at the present size.
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Lets the event loop run, asleep between events, until `done` or the deadline.
bool waitUntil(const std::function<bool()> &done, int milliseconds = waitMs) {
    QDeadlineTimer deadline(milliseconds);
    // Wakes the loop now and then, so that a condition met without an event is seen.
    QTimer tick;
    tick.start(5);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// Decrypts `data` in place with one context over the whole body, in 1 MiB steps: what any
// reader of an AES-GCM file pays at least.
void rawAesInPlace(QByteArray &data, qsizetype from) {
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    const unsigned char key[32] = {}, iv[12] = {};
    EVP_DecryptInit_ex(context, EVP_aes_256_gcm(), nullptr, key, iv);
    int written = 0;
    constexpr qsizetype step = 1 << 20;
    auto *bytes = reinterpret_cast<unsigned char *>(data.data());
    for (qsizetype at = from; at < data.size(); at += step)
        EVP_DecryptUpdate(context, bytes + at, &written, bytes + at,
                          int(std::min(step, data.size() - at)));
    EVP_CIPHER_CTX_free(context);
}

// Wall time of a program, its output thrown away; -1 when it fails.
double run(const QString &program, const QStringList &arguments, QByteArray *errors = nullptr) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(waitMs))
        return -1;
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (errors)
        *errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? seconds : -1;
}

// The engine on its thread, as the viewer uses it. The caller's thread sleeps while it works.
struct Engine {
    QThread thread;
    PdfEngine *engine = new PdfEngine;
    QSemaphore openedSignal;
    QList<QSizeF> sizes;
    QSemaphore renderedSignal;
    std::atomic<int> correctedPage = -1;

    Engine() {
        QObject::connect(
            engine, &PdfEngine::opened, engine,
            [this](int, const QList<QSizeF> &pointSizes) {
                sizes = pointSizes;
                openedSignal.release();
            },
            Qt::DirectConnection);
        QObject::connect(
            engine, &PdfEngine::failed, engine, [this] { openedSignal.release(); },
            Qt::DirectConnection);
        QObject::connect(
            engine, &PdfEngine::rendered, engine, [this] { renderedSignal.release(); },
            Qt::DirectConnection);
        // A page asked for at a size it turns out not to have is not rendered; it is asked for
        // again, as the viewer does.
        QObject::connect(
            engine, &PdfEngine::pageSizesCorrected, engine,
            [this](const QList<int> &pages) {
                for (const int page : pages)
                    if (page == correctedPage.load()) {
                        correctedPage = -2;
                        renderedSignal.release();
                    }
            },
            Qt::DirectConnection);
        engine->moveToThread(&thread);
        thread.start();
    }
    ~Engine() {
        QMetaObject::invokeMethod(engine, &QObject::deleteLater);
        thread.quit();
        thread.wait();
    }
    QList<QSizeF> open(const QByteArray &bytes) {
        QMetaObject::invokeMethod(engine, "open", Q_ARG(QByteArray, bytes));
        openedSignal.tryAcquire(1, waitMs);
        return sizes;
    }
    void render(int page, QSize size) {
        for (;;) {
            correctedPage = page;
            const QList<RenderRequest> wanted{RenderRequest{page, size, {}, 0}};
            QMetaObject::invokeMethod(engine, "want", Q_ARG(QList<halora::RenderRequest>, wanted));
            renderedSignal.tryAcquire(1, waitMs);
            if (correctedPage.exchange(-1) != -2)
                return;
        }
    }
};

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A document of QtPdf's own, loaded from memory.
struct QtPdfBook {
    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument document;
    explicit QtPdfBook(QByteArray content) : bytes(std::move(content)) {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        document.load(&buffer);
    }
};

void openStoredBook(EncryptedBookStore &store, const QString &plain) {
    const QByteArray bytes = readFile(plain);
    awaitTask(store.save(QStringLiteral("atlas"), std::make_shared<BufferByteSource>(bytes)));
    const QString sealedPath = store.fileFor(QStringLiteral("atlas"));
    const double bookMiB = bytes.size() / 1048576.0;
    const double fileGB = QFileInfo(sealedPath).size() / 1e9;

    Spread ours, unsealing, floors, ratios;
    double peakAbove = 0, before = 0;
    for (int round = 0; round < rounds; ++round) {
        // Ours: read and unseal the stored book, open it, draw page 1 at 110 dpi.
        resetPeak();
        before = peakKiB() / 1024.0;
        QElapsedTimer timer;
        timer.start();
        double unsealed = 0;
        {
            QByteArray book = awaitTask(store.read(QStringLiteral("atlas")));
            unsealed = timer.nsecsElapsed() / 1e9;
            Engine engine;
            const QList<QSizeF> sizes = engine.open(book);
            engine.render(0, at110dpi(sizes.value(0)));
        }
        const double oursSeconds = timer.nsecsElapsed() / 1e9;
        peakAbove = std::max(peakAbove, peakKiB() / 1024.0 - before);

        // The floor: read the stored file into memory, AES-GCM over it in place, then QtPdf's
        // own load of the result from memory and its render of page 1.
        timer.restart();
        {
            QByteArray file = readFile(sealedPath);
            rawAesInPlace(file, 8);
            QtPdfBook book(bytes);
            book.document.render(0, at110dpi(book.document.pagePointSize(0)));
        }
        const double floorSeconds = timer.nsecsElapsed() / 1e9;
        ours.add(oursSeconds);
        unsealing.add(fileGB / unsealed);
        floors.add(floorSeconds);
        ratios.add(oursSeconds / floorSeconds);
    }
    std::printf(
        "open stored %.0f MiB book to first page: %s s; floor (read file + AES-GCM in place + "
        "QtPdf load from memory and render) %s s; ratio %s (goal <= 1.10)\n",
        bookMiB, ours.text("%.3f").constData(), floors.text("%.3f").constData(),
        ratios.text().constData());
    std::printf("  read and unseal of the stored book: %s GB/s (goal >= 1.5 in every round)\n",
                unsealing.text().constData());
    std::printf(
        "peak memory while opening: %.0f MiB over %.0f MiB before (goal <= 1.1 x book + "
        "80 = %.0f MiB)\n",
        peakAbove, before, 1.1 * bookMiB + 80);
}

// The viewer on a display of scale 2 at zoom 3, turning through the stored scanned book: the
// most memory it holds over the book itself.
void memoryAtZoom3(EncryptedBookStore &store) {
    QByteArray book = awaitTask(store.read(QStringLiteral("atlas")));
    const double bookMiB = book.size() / 1048576.0;
    resetPeak();
    const long before = statusKiB("VmRSS:");
    {
        QQuickWindow window;
        window.resize(1280, 800);
        PdfView view(window.contentItem());
        view.setSize(QSizeF(1280, 800));
        window.show();
        PdfSource source;
        source.setBytes(std::move(book));
        QSignalSpy loaded(&view, &PdfView::documentLoaded);
        view.setSource(&source);
        waitUntil([&] { return !loaded.isEmpty(); }, 120000);
        const double ratio = window.effectiveDevicePixelRatio();
        for (int page = 1; page <= 12; ++page) {
            view.goToPage(page);
            view.setZoom(3);
            waitUntil([&] { return view.isReady(page); }, 20000);
            QDeadlineTimer settle(300);
            waitUntil([&] { return settle.hasExpired(); });
        }
        const long peak = peakKiB();
        // The book was in memory before: all the viewer holds besides is above it.
        std::printf(
            "viewer at zoom 3 on a display of scale %.0f, 12 pages of a %.0f MiB scanned book: "
            "%.0f MiB above the book at most (goal <= 200); page images held %.0f MiB (limit "
            "%.0f)\n",
            ratio, bookMiB, (peak - before) / 1024.0, view.pageCache().bytes() / 1048576.0,
            PdfView::pageCacheLimit / 1048576.0);
    }
}

// mutool's own time for drawing `pages` in RGB, each at its size in `sizes`, without its start
// and the document's loading: one run per size, its reported total.
double mutoolSeconds(const QString &pdf, const QList<int> &pages, const QList<QSize> &sizes) {
    QMap<QPair<int, int>, QStringList> bySize;
    for (qsizetype i = 0; i < pages.size(); ++i)
        bySize[{sizes[i].width(), sizes[i].height()}].append(QString::number(pages[i] + 1));
    double total = 0;
    static const QRegularExpression reported(QStringLiteral("total (\\d+)ms"));
    for (auto it = bySize.cbegin(); it != bySize.cend(); ++it) {
        QByteArray report;
        if (run(QStringLiteral("mutool"),
                {"draw", "-q", "-s", "t", "-c", "rgb", "-w", QString::number(it.key().first), "-h",
                 QString::number(it.key().second), "-f", "-F", "pnm", "-o", QProcess::nullDevice(),
                 pdf, it.value().join(',')},
                &report) < 0)
            return -1;
        const QRegularExpressionMatch match = reported.match(QString::fromUtf8(report));
        if (!match.hasMatch())
            return -1;
        total += match.captured(1).toDouble() / 1000;
    }
    return total;
}

// pdftoppm draws ranges only: each page is a run of its own, from which a run drawing the same
// page at one pixel is taken off (its start, the document's loading and reading the page).
double pdftoppmSeconds(const QString &pdf, const QList<int> &pages, const QList<QSize> &sizes) {
    double total = 0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString page = QString::number(pages[i] + 1);
        const QStringList range{"-f", page, "-l", page};
        const double full =
            run(QStringLiteral("pdftoppm"),
                range + QStringList{"-scale-to-x", QString::number(sizes[i].width()), "-scale-to-y",
                                    QString::number(sizes[i].height()), pdf});
        const double tiny = run(QStringLiteral("pdftoppm"),
                                range + QStringList{"-scale-to-x", "1", "-scale-to-y", "1", pdf});
        if (full < 0 || tiny < 0)
            return -1;
        total += std::max(0.0, full - tiny);
    }
    return total;
}

void pageTurns(const QString &pdf) {
    const QByteArray bytes = readFile(pdf);
    if (bytes.isEmpty())
        return;
    QtPdfBook anchor(bytes);
    const int pageCount = anchor.document.pageCount();
    if (pageCount <= 0)
        return;
    // The same random pages for us and the anchors, at their own sizes.
    QRandomGenerator random(11);
    QList<int> pages;
    QList<QSize> sizes;
    for (int i = 0; i < std::min(pageCount, 30); ++i) {
        pages.append(int(random.bounded(pageCount)));
        sizes.append(at110dpi(anchor.document.pagePointSize(pages.last())));
    }
    const auto perPage = [&](double seconds) { return seconds / double(pages.size()); };

    Spread ours, qtpdf, mutool, pdftoppm, toQtPdf, toMutool, toPdftoppm;
    for (int round = 0; round < 3; ++round) {
        // Like the engine, QtPdf starts each round with a document just opened, so that fonts
        // and pictures read in an earlier round favour neither.
        const auto timeQtPdf = [&] {
            QtPdfBook fresh(bytes);
            QElapsedTimer timer;
            timer.start();
            for (qsizetype i = 0; i < pages.size(); ++i)
                fresh.document.render(pages[i], sizes[i]);
            return perPage(timer.nsecsElapsed() / 1e9);
        };
        // Rounds alternate which goes first, so that warm caches favour neither.
        const double qtpdfFirst = round % 2 ? timeQtPdf() : -1;
        double oursSeconds = 0;
        {
            Engine engine;
            engine.open(bytes);
            QElapsedTimer timer;
            timer.start();
            for (qsizetype i = 0; i < pages.size(); ++i)
                engine.render(pages[i], sizes[i]);
            oursSeconds = perPage(timer.nsecsElapsed() / 1e9);
        }
        // The engine is gone: its reading ahead does not compete with the anchors.
        const double qtpdfSeconds = qtpdfFirst >= 0 ? qtpdfFirst : timeQtPdf();
        const double mutoolTime = perPage(mutoolSeconds(pdf, pages, sizes));
        const double pdftoppmTime = perPage(pdftoppmSeconds(pdf, pages, sizes));
        ours.add(oursSeconds);
        qtpdf.add(qtpdfSeconds);
        mutool.add(mutoolTime);
        pdftoppm.add(pdftoppmTime);
        toQtPdf.add(oursSeconds / qtpdfSeconds);
        if (mutoolTime > 0)
            toMutool.add(oursSeconds / mutoolTime);
        if (pdftoppmTime > 0)
            toPdftoppm.add(oursSeconds / pdftoppmTime);
    }
    std::printf("turn to a random page (%s, %d pages, %lld pages a round, 3 rounds):\n",
                qPrintable(QFileInfo(pdf).fileName()), pageCount,
                static_cast<long long>(pages.size()));
    std::printf("  ours %s ms per page\n", ours.text("%.1f", 1000).constData());
    std::printf("  QtPdf's own render of the same pages %s ms, ratio %s (goal <= 1.10)\n",
                qtpdf.text("%.1f", 1000).constData(), toQtPdf.text().constData());
    std::printf("  mutool draw, RGB at the same sizes %s ms, ratio %s\n",
                mutool.text("%.1f", 1000).constData(), toMutool.text().constData());
    std::printf("  pdftoppm of the same pages at the same sizes %s ms, ratio %s\n",
                pdftoppm.text("%.1f", 1000).constData(), toPdftoppm.text().constData());

    // A neighbour rendered ahead is on screen in the frame after the turn.
    QQuickWindow window;
    window.resize(800, 1000);
    PdfView view(window.contentItem());
    view.setSize(QSizeF(800, 1000));
    PdfSource source;
    source.setBytes(bytes);
    QSignalSpy loaded(&view, &PdfView::documentLoaded);
    view.setSource(&source);
    waitUntil([&] { return !loaded.isEmpty(); }, 60000);
    waitUntil([&] { return view.isReady(2); }, 10000);
    view.nextPage();
    std::printf("turn to the rendered neighbour: %s\n",
                view.isReady(2) ? "page ready in the same frame" : "page NOT ready");
}

// The outline, read from the file as the viewer does, and the first screenful of thumbnails,
// timed from the book being open.
void outlineAndThumbnails(const QString &pdf) {
    const QByteArray bytes = readFile(pdf);
    Engine engine;
    QSemaphore thumbnails;
    QObject::connect(
        engine.engine, &PdfEngine::thumbnailRendered, engine.engine,
        [&thumbnails] { thumbnails.release(); }, Qt::DirectConnection);
    QElapsedTimer timer;
    timer.start();
    const QList<QSizeF> sizes = engine.open(bytes);
    const double opened = timer.nsecsElapsed() / 1e6;
    QList<RenderRequest> strip;
    for (int page = 0; page < std::min<qsizetype>(sizes.size(), 12); ++page)
        strip.append(
            {page, sizes[page].scaled(QSizeF(76, 98), Qt::KeepAspectRatio).toSize(), {}, 0});
    timer.restart();
    QMetaObject::invokeMethod(engine.engine, "wantThumbnails",
                              Q_ARG(QList<halora::RenderRequest>, strip));
    const std::optional<QList<OutlineEntry>> outline = readOutline(bytes);
    const double outlineMs = timer.nsecsElapsed() / 1e6;
    thumbnails.tryAcquire(int(strip.size()), waitMs);
    const double thumbnailsMs = timer.nsecsElapsed() / 1e6;
    std::printf(
        "%s open in %.0f ms; outline (%lld headings) %.0f ms later (goal < 100 ms); the first "
        "%lld thumbnails %.0f ms later (goal < 300 ms)\n",
        qPrintable(QFileInfo(pdf).fileName()), opened,
        static_cast<long long>(outline ? outline->size() : -1), outlineMs,
        static_cast<long long>(strip.size()), thumbnailsMs);
}

struct SearchFigures {
    double all = -1;
    double first = -1;
    int hits = 0;
};

SearchFigures search(Engine &engine, const QString &word) {
    SearchFigures figures;
    QSemaphore finished;
    QElapsedTimer timer;
    // Counted on the engine's thread; read here after the semaphore, which orders them.
    const QMetaObject::Connection hits = QObject::connect(
        engine.engine, &PdfEngine::hitsFound, engine.engine,
        [&](int, const QList<TextHit> &found) {
            if (figures.first < 0)
                figures.first = timer.nsecsElapsed() / 1e9;
            figures.hits += int(found.size());
        },
        Qt::DirectConnection);
    const QMetaObject::Connection done = QObject::connect(
        engine.engine, &PdfEngine::searchFinished, engine.engine, [&] { finished.release(); },
        Qt::DirectConnection);
    timer.start();
    QMetaObject::invokeMethod(engine.engine, "search", Q_ARG(QString, word), Q_ARG(int, 1));
    finished.tryAcquire(1, waitMs);
    figures.all = timer.nsecsElapsed() / 1e9;
    QObject::disconnect(hits);
    QObject::disconnect(done);
    return figures;
}

// The first search of a book never read before, then a search on a later opening, which has
// the page texts stored by the first.
void searchManual(const QString &pdf, const QString &word) {
    const QByteArray bytes = readFile(pdf);
    QElapsedTimer timer;
    timer.start();
    QProcess pipeline;
    pipeline.start(QStringLiteral("sh"),
                   {"-c", QStringLiteral("pdftotext '%1' - | grep -c -i '%2'").arg(pdf, word)});
    pipeline.waitForFinished(waitMs);
    const double anchor = timer.nsecsElapsed() / 1e9;
    const QByteArray output = pipeline.readAllStandardOutput();
    QStringList texts;
    qsizetype pages = 0;
    {
        Engine engine;
        QSemaphore read;
        QObject::connect(
            engine.engine, &PdfEngine::pageTextsRead, engine.engine,
            [&](const QStringList &all) {
                texts = all;
                read.release();
            },
            Qt::DirectConnection);
        pages = engine.open(bytes).size();
        const SearchFigures first = search(engine, word);
        std::printf(
            "search \"%s\" in %s (%lld pages), first time: all %d hits in %.2f s, the first after "
            "%.0f ms (goal < 300 ms); pdftotext | grep %.2f s (%s lines); ratio %.2f (goal <= "
            "1.50)\n",
            qPrintable(word), qPrintable(QFileInfo(pdf).fileName()), static_cast<long long>(pages),
            first.hits, first.all, first.first * 1000, anchor, output.trimmed().constData(),
            first.all / anchor);
        read.tryAcquire(1, waitMs);
    }
    Engine engine;
    QMetaObject::invokeMethod(engine.engine, "setPageTexts", Q_ARG(QStringList, texts));
    engine.open(bytes);
    const SearchFigures later = search(engine, word);
    std::printf(
        "search \"%s\" again on a later opening (page texts stored): all %d hits in %.3f s, "
        "%d pages read from the PDF; ratio %.3f (goal <= 0.10)\n",
        qPrintable(word), later.hits, later.all, engine.engine->pagesTextRead(),
        later.all / anchor);
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A display of scale 2, as on a high-density screen.
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    QTemporaryDir directory;
    const QString plain = QDir(directory.path()).filePath(QStringLiteral("atlas.pdf"));
    service::writeBookPdf(plain.toStdString(), "Atlas Besar Nusantara", "Tim Halora", 100, 1000000,
                          4242);
    FixedBookKey keys('\x11');
    const QString path = directory.path();
    EncryptedBookStore store(keys, [path] { return path; });
    openStoredBook(store, plain);
    memoryAtZoom3(store);

    QStringList books = app.arguments().mid(1);
    if (books.isEmpty()) {
        for (const char *name :
             {"/usr/share/R/doc/manual/R-intro.pdf", "/usr/share/R/doc/manual/fullrefman.pdf"})
            if (QFile::exists(QString::fromLatin1(name)))
                books.append(QString::fromLatin1(name));
    }
    if (books.isEmpty())
        std::printf(
            "no PDF given and the R manuals are not installed; page turns, outline and search "
            "skipped\n");
    for (const QString &book : books)
        pageTurns(book);
    for (const QString &book : books)
        outlineAndThumbnails(book);
    if (!books.isEmpty())
        searchManual(books.last(), QStringLiteral("function"));
    return 0;
}
