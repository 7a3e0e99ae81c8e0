// Measures the reader against anchors timed in the same run: opening a stored 100 MB book to
// its first page, random page turns, the outline and the first thumbnails, searching a long
// manual the first time and on a later opening, and the memory the viewer holds at zoom 3 on a
// display of scale 2. Pass PDF files to use other books; by default the R manuals (package
// r-doc-pdf) are used when present.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QProcess>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>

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

// The size a page gets at 110 dpi.
QSize at110dpi(const QSizeF &points) {
    return (points * 110.0 / 72.0).toSize();
}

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

double rawAesSeconds(const QByteArray &input) {
    QByteArray output(input.size(), Qt::Uninitialized);
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    const unsigned char key[32] = {}, iv[12] = {};
    QElapsedTimer timer;
    timer.start();
    EVP_DecryptInit_ex(context, EVP_aes_256_gcm(), nullptr, key, iv);
    int written = 0;
    constexpr qsizetype step = 1 << 20;
    for (qsizetype at = 0; at < input.size(); at += step)
        EVP_DecryptUpdate(context, reinterpret_cast<unsigned char *>(output.data() + at), &written,
                          reinterpret_cast<const unsigned char *>(input.constData() + at),
                          int(std::min(step, input.size() - at)));
    const double seconds = timer.nsecsElapsed() / 1e9;
    EVP_CIPHER_CTX_free(context);
    return seconds;
}

double run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(600000))
        return -1;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitCode() == 0 ? timer.nsecsElapsed() / 1e9 : -1;
}

// The engine signals from its own thread, possibly before a spy's wait() starts to listen.
bool arrived(QSignalSpy &spy, int count = 1, int milliseconds = 600000) {
    QDeadlineTimer deadline(milliseconds);
    while (spy.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    return spy.size() >= count;
}

// The engine on its thread, as the viewer uses it.
struct Engine {
    QThread thread;
    PdfEngine *engine = new PdfEngine;
    Engine() {
        engine->moveToThread(&thread);
        thread.start();
    }
    ~Engine() {
        QMetaObject::invokeMethod(engine, &QObject::deleteLater);
        thread.quit();
        thread.wait();
    }
    QList<QSizeF> open(const QByteArray &bytes) {
        QSignalSpy opened(engine, &PdfEngine::opened);
        QMetaObject::invokeMethod(engine, "open", Q_ARG(QByteArray, bytes));
        arrived(opened);
        return opened.isEmpty() ? QList<QSizeF>() : opened.at(0).at(1).value<QList<QSizeF>>();
    }
    void render(int page, QSize size) {
        QSignalSpy rendered(engine, &PdfEngine::rendered);
        const QList<RenderRequest> wanted{RenderRequest{page, size, {}, 0}};
        QMetaObject::invokeMethod(engine, "want", Q_ARG(QList<halora::RenderRequest>, wanted));
        arrived(rendered);
    }
};

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void openStoredBook(const QString &directory, EncryptedBookStore &store, const QString &plain) {
    const QByteArray bytes = readFile(plain);
    awaitTask(store.save(QStringLiteral("atlas"), std::make_shared<BufferByteSource>(bytes)));
    const double bookMiB = bytes.size() / 1048576.0;
    resetPeak();
    const long before = peakKiB();

    // Ours: decrypt into memory, open, draw page 1 at 110 dpi.
    QElapsedTimer timer;
    timer.start();
    {
        QByteArray book = awaitTask(store.read(QStringLiteral("atlas")));
        Engine engine;
        const QList<QSizeF> sizes = engine.open(book);
        engine.render(0, at110dpi(sizes.value(0)));
    }
    const double ours = timer.nsecsElapsed() / 1e9;
    const long peak = peakKiB();

    // Anchors: QtPdf's own load-and-render of the plaintext, and raw AES-GCM over the file.
    timer.restart();
    {
        QPdfDocument document;
        document.load(plain);
        document.render(0, at110dpi(document.pagePointSize(0)));
    }
    const double qtpdf = timer.nsecsElapsed() / 1e9;
    const double aes = rawAesSeconds(bytes);
    std::printf(
        "open stored %.0f MiB book to first page: %.3f s; anchor QtPdf %.3f s + AES-GCM "
        "%.3f s = %.3f s; ratio %.2f (goal <= 1.30)\n",
        bookMiB, ours, qtpdf, aes, qtpdf + aes, ours / (qtpdf + aes));
    std::printf(
        "peak memory while opening: %.0f MiB over %.0f MiB before (goal <= 1.1 x book + "
        "80 = %.0f MiB)\n",
        (peak - before) / 1024.0, before / 1024.0, 1.1 * bookMiB + 80);
    (void)directory;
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
        loaded.wait(120000);
        const double ratio = window.effectiveDevicePixelRatio();
        for (int page = 1; page <= 12; ++page) {
            view.goToPage(page);
            view.setZoom(3);
            QDeadlineTimer deadline(20000);
            while (!view.isReady(page) && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 300);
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

void pageTurns(const QString &pdf) {
    const QByteArray bytes = readFile(pdf);
    if (bytes.isEmpty())
        return;
    Engine engine;
    const QList<QSizeF> sizes = engine.open(bytes);
    if (sizes.isEmpty())
        return;
    // The same random pages for us and the anchors.
    QRandomGenerator random(11);
    QList<int> pages;
    for (int i = 0; i < std::min<qsizetype>(sizes.size(), 30); ++i)
        pages.append(int(random.bounded(int(sizes.size()))));
    QElapsedTimer timer;
    timer.start();
    for (const int page : pages)
        engine.render(page, at110dpi(sizes[page]));
    const double ours = timer.nsecsElapsed() / 1e9 / pages.size();

    const QString prefix = QDir::temp().filePath(QStringLiteral("halora-bench-page"));
    QStringList list;
    for (const int page : pages)
        list.append(QString::number(page + 1));
    const double mutool =
        run(QStringLiteral("mutool"), {"draw", "-q", "-r", "110", "-F", "pnm", "-o",
                                       prefix + QStringLiteral("%d.pnm"), pdf, list.join(',')}) /
        pages.size();
    const int sequential = int(std::min<qsizetype>(sizes.size(), 30));
    const double pdftoppm =
        run(QStringLiteral("pdftoppm"),
            {"-r", "110", "-f", "1", "-l", QString::number(sequential), pdf, prefix}) /
        sequential;
    for (const QString &name : QDir::temp().entryList({QStringLiteral("halora-bench-page*")}))
        QFile::remove(QDir::temp().filePath(name));
    std::printf(
        "turn to a random page (%s, %lld pages): %.1f ms per page; mutool draw of the same "
        "pages %.1f ms, ratio %.2f (goal <= 1.00); pdftoppm of the first pages %.1f ms, ratio "
        "%.2f\n",
        qPrintable(QFileInfo(pdf).fileName()), static_cast<long long>(sizes.size()), ours * 1000,
        mutool * 1000, mutool > 0 ? ours / mutool : -1, pdftoppm * 1000,
        pdftoppm > 0 ? ours / pdftoppm : -1);

    // A neighbour rendered ahead is on screen in the frame after the turn.
    QQuickWindow window;
    window.resize(800, 1000);
    PdfView view(window.contentItem());
    view.setSize(QSizeF(800, 1000));
    PdfSource source;
    source.setBytes(bytes);
    QSignalSpy loaded(&view, &PdfView::documentLoaded);
    view.setSource(&source);
    loaded.wait(60000);
    QElapsedTimer ready;
    ready.start();
    while (!view.isReady(2) && ready.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    view.nextPage();
    std::printf("turn to the rendered neighbour: %s\n",
                view.isReady(2) ? "page ready in the same frame" : "page NOT ready");
}

// The outline, read from the file as the viewer does, and the first screenful of thumbnails,
// timed from the book being open.
void outlineAndThumbnails(const QString &pdf) {
    const QByteArray bytes = readFile(pdf);
    Engine engine;
    QSignalSpy thumbnails(engine.engine, &PdfEngine::thumbnailRendered);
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
    arrived(thumbnails, int(strip.size()));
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
    QSignalSpy hits(engine.engine, &PdfEngine::hitsFound);
    QSignalSpy finished(engine.engine, &PdfEngine::searchFinished);
    QElapsedTimer timer;
    timer.start();
    QMetaObject::invokeMethod(engine.engine, "search", Q_ARG(QString, word), Q_ARG(int, 1));
    SearchFigures figures;
    QDeadlineTimer deadline(600000);
    while (finished.isEmpty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        if (figures.first < 0 && !hits.isEmpty())
            figures.first = timer.nsecsElapsed() / 1e9;
    }
    figures.all = timer.nsecsElapsed() / 1e9;
    for (const QList<QVariant> &signal : hits)
        figures.hits += int(signal.at(1).value<QList<TextHit>>().size());
    return figures;
}

// The first search of a book never read before, then a search on a later opening, which has
// the page texts stored by the first.
void searchManual(const QString &pdf, const QString &word) {
    const QByteArray bytes = readFile(pdf);
    QByteArray output;
    const double anchor =
        run(QStringLiteral("sh"),
            {"-c", QStringLiteral("pdftotext '%1' - | grep -c -i '%2'").arg(pdf, word)}, &output);
    QStringList texts;
    qsizetype pages = 0;
    {
        Engine engine;
        QSignalSpy read(engine.engine, &PdfEngine::pageTextsRead);
        pages = engine.open(bytes).size();
        const SearchFigures first = search(engine, word);
        std::printf(
            "search \"%s\" in %s (%lld pages), first time: all %d hits in %.2f s, the first after "
            "%.0f ms (goal < 300 ms); pdftotext | grep %.2f s (%s lines); ratio %.2f (goal <= "
            "1.50)\n",
            qPrintable(word), qPrintable(QFileInfo(pdf).fileName()), static_cast<long long>(pages),
            first.hits, first.all, first.first * 1000, anchor, output.trimmed().constData(),
            first.all / anchor);
        arrived(read);
        if (!read.isEmpty())
            texts = read.at(0).at(0).toStringList();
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
    openStoredBook(path, store, plain);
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
