// Measures the reader against anchors timed in the same run: opening a stored 100 MB book to
// its first page, page turns, and searching a long manual. Pass PDF files to use other books;
// by default the R manuals (package r-doc-pdf) are used when present.

#include <QCoreApplication>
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

long peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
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
        opened.wait(120000);
        return opened.isEmpty() ? QList<QSizeF>() : opened.at(0).at(1).value<QList<QSizeF>>();
    }
    void render(int page, QSize size) {
        QSignalSpy rendered(engine, &PdfEngine::rendered);
        QMetaObject::invokeMethod(engine, "want", Q_ARG(QList<int>, {page}),
                                  Q_ARG(QList<QSize>, {size}));
        rendered.wait(60000);
    }
};

void openStoredBook(const QString &directory) {
    const QString plain = QDir(directory).filePath(QStringLiteral("atlas.pdf"));
    service::writeBookPdf(plain.toStdString(), "Atlas Besar Nusantara", "Tim Halora", 100, 1000000,
                          4242);
    QFile file(plain);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    FixedBookKey keys('\x11');
    EncryptedBookStore store(keys, [directory] { return directory; });
    awaitTask(store.save(QStringLiteral("atlas"), std::make_shared<BufferByteSource>(bytes)));
    const double bookMiB = bytes.size() / 1048576.0;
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
}

void pageTurns(const QString &pdf) {
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    Engine engine;
    const QList<QSizeF> sizes = engine.open(bytes);
    if (sizes.isEmpty())
        return;
    const int pages = int(std::min<qsizetype>(sizes.size(), 40));
    QElapsedTimer timer;
    timer.start();
    for (int page = 0; page < pages; ++page)
        engine.render(page, at110dpi(sizes[page]));
    const double ours = timer.nsecsElapsed() / 1e9 / pages;
    const double anchor = run(QStringLiteral("pdftoppm"),
                              {"-r", "110", "-f", "1", "-l", QString::number(pages), pdf,
                               QDir::temp().filePath(QStringLiteral("halora-bench-page"))}) /
                          pages;
    for (const QString &name : QDir::temp().entryList({QStringLiteral("halora-bench-page*")}))
        QFile::remove(QDir::temp().filePath(name));
    std::printf(
        "turn to any page (%s, %d pages): %.1f ms per page; pdftoppm %.1f ms; ratio %.2f "
        "(goal <= 1.00)\n",
        qPrintable(QFileInfo(pdf).fileName()), pages, ours * 1000, anchor * 1000, ours / anchor);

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

void searchManual(Engine &engine, const QString &pdf, const QList<QSizeF> &sizes,
                  const QString &word, const char *when) {
    QSignalSpy hits(engine.engine, &PdfEngine::hitsFound);
    QSignalSpy finished(engine.engine, &PdfEngine::searchFinished);
    QElapsedTimer timer;
    timer.start();
    QMetaObject::invokeMethod(engine.engine, "search", Q_ARG(QString, word), Q_ARG(int, 1));
    double first = -1;
    while (finished.isEmpty() && timer.elapsed() < 600000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (first < 0 && !hits.isEmpty())
            first = timer.nsecsElapsed() / 1e9;
    }
    const double ours = timer.nsecsElapsed() / 1e9;
    int count = 0;
    for (const QList<QVariant> &signal : hits)
        count += int(signal.at(2).value<QList<QList<QRectF>>>().size());
    QByteArray output;
    const double anchor =
        run(QStringLiteral("sh"),
            {"-c", QStringLiteral("pdftotext '%1' - | grep -c -i '%2'").arg(pdf, word)}, &output);
    std::printf(
        "search \"%s\" in %s (%lld pages, %s): all %d hits in %.2f s, first after %.0f ms "
        "(goal < 300 ms); pdftotext | grep %.2f s (%s lines); ratio %.2f (goal <= 1.50)\n",
        qPrintable(word), qPrintable(QFileInfo(pdf).fileName()),
        static_cast<long long>(sizes.size()), when, count, ours, first * 1000, anchor,
        output.trimmed().constData(), ours / anchor);
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir directory;
    openStoredBook(directory.path());

    QStringList books = app.arguments().mid(1);
    if (books.isEmpty()) {
        for (const char *name :
             {"/usr/share/R/doc/manual/R-intro.pdf", "/usr/share/R/doc/manual/fullrefman.pdf"})
            if (QFile::exists(QString::fromLatin1(name)))
                books.append(QString::fromLatin1(name));
    }
    if (books.isEmpty())
        std::printf(
            "no PDF given and the R manuals are not installed; page turns and search "
            "skipped\n");
    for (const QString &book : books)
        pageTurns(book);
    if (!books.isEmpty()) {
        QFile file(books.last());
        file.open(QIODevice::ReadOnly);
        Engine engine;
        const QList<QSizeF> sizes = engine.open(file.readAll());
        // Right after opening, and again once the page texts have been read ahead.
        searchManual(engine, books.last(), sizes, QStringLiteral("function"), "just opened");
        searchManual(engine, books.last(), sizes, QStringLiteral("matrix"), "text read ahead");
    }
    return 0;
}
