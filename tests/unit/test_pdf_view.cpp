#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QQuickView>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>

#include "documents.h"
#include "reader/outline_model.h"
#include "reader/page_tone.h"
#include "reader/pdf_engine.h"
#include "reader/pdf_source.h"
#include "reader/pdf_view.h"
#include "reader/render_cache.h"
#include "storage/text_index.h"
#include "support/tiny_pdf.h"

using namespace halora;

namespace {

constexpr uint32_t seed = 4242;

// A book of the demo service's kind: a title page, then `pages` pages of sentences (with a
// picture on each when `pictureBytes` is set).
QByteArray seededBook(int pages, qint64 pictureBytes = 0, bool chapters = false) {
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("book.pdf"));
    service::writeBookPdf(path.toStdString(), "Buku Uji", "Penulis", pages, pictureBytes, seed,
                          chapters);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QString sentence(int page, int line) {
    return QString::fromStdString(service::pageSentence(seed, page, line));
}

// The engine signals from its own thread, possibly before a spy's wait() starts to listen.
bool arrived(QSignalSpy &spy, int milliseconds = 30000) {
    QDeadlineTimer deadline(milliseconds);
    while (spy.isEmpty() && !deadline.hasExpired())
        QTest::qWait(5);
    return !spy.isEmpty();
}

// The engine on its thread, as the viewer drives it.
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
        if (!arrived(opened))
            return {};
        return opened.at(0).at(1).value<QList<QSizeF>>();
    }
    QImage render(int page, QSize size, PageTone tone) {
        QSignalSpy rendered(engine, &PdfEngine::rendered);
        const QList<RenderRequest> wanted{RenderRequest{page, size, {}, int(tone)}};
        QMetaObject::invokeMethod(engine, "want", Q_ARG(QList<halora::RenderRequest>, wanted));
        if (!arrived(rendered))
            return {};
        return rendered.at(0).at(1).value<QImage>();
    }
    // Every hit of a search, and whether the book has text at all.
    std::pair<QList<TextHit>, bool> search(const QString &word) {
        QSignalSpy hits(engine, &PdfEngine::hitsFound);
        QSignalSpy finished(engine, &PdfEngine::searchFinished);
        QMetaObject::invokeMethod(engine, "search", Q_ARG(QString, word), Q_ARG(int, 1));
        if (!arrived(finished))
            return {};
        QList<TextHit> all;
        for (const QList<QVariant> &signal : hits)
            all += signal.at(1).value<QList<TextHit>>();
        return {all, finished.at(0).at(1).toBool()};
    }
};

int luma(QRgb pixel) {
    return qGray(pixel);
}

// The viewer on a window of its own, showing `bytes`.
struct Viewer {
    QQuickView window;
    PdfSource source;
    PdfView *view = nullptr;

    explicit Viewer(const QByteArray &bytes, QSize size = {1000, 800}) {
        window.resize(size);
        view = new PdfView(window.contentItem());
        view->setSize(size);
        window.show();
        QSignalSpy loaded(view, &PdfView::documentLoaded);
        source.setBytes(bytes);
        view->setSource(&source);
        loaded.wait(30000);
    }
    // Where a point of the page shown (in page points) is in the window.
    QPoint at(QPointF points) const {
        const QSizeF pagePoints(595, 842);
        const QSizeF fitted = pagePoints.scaled(view->size(), Qt::KeepAspectRatio);
        const QPointF origin((view->width() - fitted.width()) / 2,
                             (view->height() - fitted.height()) / 2);
        return view->mapToScene(origin + points * (fitted.width() / pagePoints.width())).toPoint();
    }
};

// An outline of two chapters, the first with a section, as a PDF writer makes it.
TinyPdf outlinedBook() {
    TinyPdf pdf;
    pdf.pages = 5;
    const int o = pdf.firstObject();
    pdf.catalogue = "/Outlines " + TinyPdf::ref(o);
    pdf.objects = {
        "<< /Type /Outlines /First " + TinyPdf::ref(o + 1) + " /Last " + TinyPdf::ref(o + 2) +
            " /Count 3 >>",
        "<< /Title (Bab Satu) /Parent " + TinyPdf::ref(o) + " /Next " + TinyPdf::ref(o + 2) +
            " /First " + TinyPdf::ref(o + 3) + " /Last " + TinyPdf::ref(o + 3) + " /Dest [" +
            pdf.pageRef(1) + " /Fit] >>",
        "<< /Title (Bab Dua) /Parent " + TinyPdf::ref(o) + " /Prev " + TinyPdf::ref(o + 1) +
            " /Dest [" + pdf.pageRef(3) + " /Fit] >>",
        "<< /Title (Bagian 1.1) /Parent " + TinyPdf::ref(o + 1) + " /Dest [" + pdf.pageRef(2) +
            " /XYZ 0 400 0] >>",
    };
    return pdf;
}

// The same outline with one link changed.
TinyPdf outlineWith(int item, const QByteArray &from, const QByteArray &to) {
    TinyPdf pdf = outlinedBook();
    pdf.objects[item].replace(from, to);
    return pdf;
}

}  // namespace

class TestPdfView : public QObject {
    Q_OBJECT

private slots:
    void outlineShapes_data() {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<int>("shape");
        const int o = outlinedBook().firstObject();
        const auto loop = [&](int item, const QByteArray &from, const QByteArray &to) {
            return outlineWith(item, from, to);
        };
        QTest::newRow("none") << TinyPdf().build() << int(OutlineShape::none);
        QTest::newRow("a proper tree") << outlinedBook().build() << int(OutlineShape::tree);
        QTest::newRow("packed in an object stream")
            << outlinedBook().build(true) << int(OutlineShape::tree);
        QTest::newRow("siblings in a ring")
            << loop(2, "/Prev", "/Next " + TinyPdf::ref(o + 1) + " /Prev").build()
            << int(OutlineShape::broken);
        QTest::newRow("a child leading back to its parent")
            << loop(3, "/Parent", "/First " + TinyPdf::ref(o + 1) + " /Parent").build()
            << int(OutlineShape::broken);
        QTest::newRow("a ring packed in an object stream")
            << loop(2, "/Prev", "/Next " + TinyPdf::ref(o + 1) + " /Prev").build(true)
            << int(OutlineShape::broken);
        // A link inside an action dictionary is not the item's own.
        QTest::newRow("an action's own next")
            << loop(2, "/Dest", "/A << /S /GoTo /Next " + TinyPdf::ref(o + 1) + " >> /Dest").build()
            << int(OutlineShape::tree);
    }

    // The library's own walk of an outline never ends on a loop: only proper trees reach it.
    void outlineShapes() {
        QFETCH(QByteArray, pdf);
        QFETCH(int, shape);
        QCOMPARE(int(outlineShape(pdf)), shape);
    }

    void outlineOfTheBook_data() {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("pages");
        const int o = outlinedBook().firstObject();
        QTest::newRow("proper") << outlinedBook().build()
                                << QStringList{"Bab Satu", "Bagian 1.1", "Bab Dua"}
                                << QList<int>{2, 3, 4};
        // Headings leading past the last page stay, leading nowhere.
        QTest::newRow("targets past the end")
            << outlineWith(2, "/Dest [" + outlinedBook().pageRef(3), "/Dest [99").build()
            << QStringList{"Bab Satu", "Bagian 1.1", "Bab Dua"} << QList<int>{2, 3, 0};
        // Destinations by name (in the catalogue's old dictionary and in its name tree), by a
        // go-to action, and a title in UTF-16.
        TinyPdf named;
        named.pages = 5;
        const int n = named.firstObject();
        named.catalogue = "/Outlines " + TinyPdf::ref(n) + " /Names << /Dests " +
                          TinyPdf::ref(n + 4) + " >> /Dests << /lama [" + named.pageRef(0) +
                          " /Fit] >>";
        named.objects = {
            "<< /Type /Outlines /First " + TinyPdf::ref(n + 1) + " >>",
            "<< /Title <FEFF0042006100620020\n00DC> /Next " + TinyPdf::ref(n + 2) +
                " /Dest (satu) >>",
            "<< /Title (Bab\040Dua) /Next " + TinyPdf::ref(n + 3) +
                " /A << /S /GoTo /D (dua) >> >>",
            "<< /Title (Lama) /Dest /lama >>",
            "<< /Kids [" + TinyPdf::ref(n + 5) + "] >>",
            "<< /Names [(dua) " + TinyPdf::ref(n + 6) + " (satu) [" + named.pageRef(2) +
                " /Fit]] /Limits [(dua) (satu)] >>",
            "<< /D [" + named.pageRef(3) + " /XYZ null null null] >>",
        };
        QTest::newRow("named") << named.build()
                               << QStringList{QStringLiteral("Bab \u00dc"), "Bab Dua", "Lama"}
                               << QList<int>{3, 4, 1};
        // A branch of one page beside pages: its node counts as many pages as it has kids, as
        // a node of pages only would.
        TinyPdf branched = outlinedBook();
        const int branch = branched.firstObject() + int(branched.objects.size());
        branched.objects.append("<< /Type /Pages /Kids [" + branched.pageRef(3) + "] /Count 1 >>");
        branched.pageTree = "<< /Type /Pages /Kids [" + branched.pageRef(0) + " " +
                            branched.pageRef(1) + " " + branched.pageRef(2) + " " +
                            TinyPdf::ref(branch) + " " + branched.pageRef(4) + "] /Count 5 >>";
        QTest::newRow("a branch of one page")
            << branched.build() << QStringList{"Bab Satu", "Bagian 1.1", "Bab Dua"}
            << QList<int>{2, 3, 4};
        QTest::newRow("a ring, hidden")
            << outlineWith(2, "/Prev", "/Next " + TinyPdf::ref(o + 1) + " /Prev").build()
            << QStringList{} << QList<int>{};
    }

    // Bytes a book brings that inflate or count far past what they hold are refused, not
    // allocated: an object stream that inflates past the outline's limit leaves the book
    // without an outline, and a page-text index claiming billions of pages is unreadable.
    void boundedReaders() {
        TinyPdf packed = outlinedBook();
        QVERIFY(readOutline(packed.build(true)).value_or(QList<OutlineEntry>()).size() == 3);
        // The same outline, its stream swollen by 20 MiB of blanks after the objects.
        packed.objects.append("null" + QByteArray(20 << 20, ' '));
        QVERIFY(readOutline(packed.build(true)).value_or(QList<OutlineEntry>()).isEmpty());

        QByteArray index;
        {
            QDataStream stream(&index, QIODevice::WriteOnly);
            stream.setVersion(QDataStream::Qt_6_4);
            stream << quint32(0x484c5458) << quint32(1) << quint32(0xfffffff0);
        }
        QCOMPARE(index.size(), 12);
        QVERIFY(!text_index::decode(index));
        const QStringList pages{QStringLiteral("satu"), QString(), QStringLiteral("tiga")};
        QCOMPARE(text_index::decode(text_index::encode(pages)), std::optional(pages));
    }

    // The service's long books have a chapter every 20 pages, each with two sections.
    void theServiceBooksHaveChapters() {
        const std::optional<QList<OutlineEntry>> outline = readOutline(seededBook(45, 0, true));
        QVERIFY(outline);
        QCOMPARE(outline->size(), 9);
        QList<int> levels, pages;
        for (const OutlineEntry &entry : *outline) {
            levels << entry.level;
            pages << entry.page;
        }
        QCOMPARE(levels, (QList<int>{0, 1, 1, 0, 1, 1, 0, 1, 1}));
        // Page 0 is the title page; the last chapter's second section lies past the last page,
        // so it leads to the last one.
        QCOMPARE(pages, (QList<int>{1, 1, 11, 21, 21, 31, 41, 41, 45}));
        QVERIFY(outline->at(3).title.startsWith(QStringLiteral("Bab 2 ")));
        QVERIFY(outline->at(4).title.startsWith(QStringLiteral("2.1 ")));
        QVERIFY(readOutline(seededBook(45))->isEmpty());
    }

    void outlineOfTheBook() {
        QFETCH(QByteArray, pdf);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, pages);
        Viewer viewer(pdf);
        OutlineModel *outline = viewer.view->outline();
        QTRY_VERIFY(outline->loaded());
        QStringList shownTitles;
        QList<int> shownPages;
        for (int row = 0; row < outline->count(); ++row) {
            shownTitles << outline->index(row).data(OutlineModel::TitleRole).toString();
            shownPages << outline->index(row).data(OutlineModel::PageRole).toInt();
        }
        QCOMPARE(shownTitles, titles);
        QCOMPARE(shownPages, pages);
        if (QByteArrayView(QTest::currentDataTag()) != "proper")
            return;
        // The section of the page shown is the current one.
        viewer.view->goToPage(3);
        QCOMPARE(outline->currentIndex(), 1);
        viewer.view->goToPage(1);
        QCOMPARE(outline->currentIndex(), -1);
    }

    // The cache holds pages by bytes: at zoom 3 on a display of scale 2 only the part of the
    // page in view is sharp, the neighbours stay at the fitted size, and the cache's count of
    // its bytes is the sum of its images.
    void theRenderCacheStaysWithinItsBytes() {
        Viewer viewer(seededBook(8, 300000), QSize(1280, 800));
        PdfView *view = viewer.view;
        QCOMPARE(view->window()->effectiveDevicePixelRatio(), 2.0);
        const QSize viewPixels = (view->size() * 2).toSize();
        for (const int page : {2, 3, 4, 6}) {
            view->goToPage(page);
            view->setZoom(3);
            const RenderCache &cache = view->pageCache();
            const auto sharp = [&]() -> const RenderCache::Entry * {
                for (const int key : cache.keys()) {
                    const RenderCache::Entry *entry = cache.find(key);
                    if (entry->page == page - 1 && !entry->clip.isEmpty())
                        return entry;
                }
                return nullptr;
            };
            QTRY_VERIFY_WITH_TIMEOUT(sharp() && view->isReady(page + 1), 20000);
            QVERIFY(cache.bytes() <= PdfView::pageCacheLimit);
            qsizetype sum = 0;
            for (const int key : cache.keys()) {
                const RenderCache::Entry *entry = cache.find(key);
                sum += entry->image.sizeInBytes();
                QVERIFY2(entry->image.width() <= viewPixels.width() * 1.5 + 2 &&
                             entry->image.height() <= viewPixels.height() * 1.5 + 2,
                         "an image larger than the view");
                if (entry->clip.isEmpty())
                    QVERIFY(entry->image.height() <= viewPixels.height());
            }
            QCOMPARE(cache.bytes(), sum);
            // The sharp part is drawn at the zoomed scale.
            QCOMPARE(sharp()->pageSize.height(), viewPixels.height() * 3);
        }
    }

    void theCacheDropsTheLeastWantedFirst() {
        RenderCache cache(3 * 400);
        const auto image = [](int page) {
            RenderCache::Entry entry;
            entry.page = page;
            entry.image = QImage(10, 10, QImage::Format_RGB32);  // 400 bytes
            return entry;
        };
        const auto nearFive = [](const RenderCache::Entry &entry) {
            return -std::abs(entry.page - 5);
        };
        for (const int page : {3, 5, 6})
            cache.insert(page, image(page), nearFive);
        cache.insert(4, image(4), nearFive);
        QCOMPARE(cache.bytes(), 3 * 400);
        QVERIFY(!cache.find(3));
        for (const int page : {4, 5, 6})
            QVERIFY(cache.find(page));
        cache.insert(7, RenderCache::Entry{7, {}, {}, 0, QImage(40, 40, QImage::Format_RGB32)},
                     nearFive);
        QVERIFY2(!cache.find(7), "an image above the whole limit was kept");
        QCOMPARE(cache.bytes(), 3 * 400);
    }

    // A long book is announced open before every page is measured; a page of another size
    // than the first is never drawn at the size taken for it.
    void pagesOfAnotherSize() {
        TinyPdf book;
        book.pages = 80;
        book.mediaBoxes = {{10, "[0 0 600 300]"}, {75, "[0 0 600 300]"}};
        const QSizeF portrait(300, 400), landscape(600, 300);
        Engine engine;
        QSignalSpy opened(engine.engine, &PdfEngine::opened);
        QSignalSpy corrected(engine.engine, &PdfEngine::pageSizesCorrected);
        QSignalSpy rendered(engine.engine, &PdfEngine::rendered);
        // Asked for page 76 at the size taken for it, before anything else runs.
        QMetaObject::invokeMethod(engine.engine, "open", Q_ARG(QByteArray, book.build()));
        QMetaObject::invokeMethod(engine.engine, "want",
                                  Q_ARG(QList<halora::RenderRequest>,
                                        (QList<RenderRequest>{{75, QSize(300, 400), {}, 0}})));
        QVERIFY(arrived(opened));
        const QList<QSizeF> sizes = opened.at(0).at(1).value<QList<QSizeF>>();
        QCOMPARE(sizes.size(), 80);
        QCOMPARE(sizes[0], portrait);
        QCOMPARE(sizes[10], landscape);
        QCOMPARE(sizes[75], portrait);
        QTRY_COMPARE(corrected.size(), 1);
        QCOMPARE(corrected.at(0).at(0).value<QList<int>>(), QList<int>{75});
        QCOMPARE(corrected.at(0).at(1).value<QList<QSizeF>>(), QList<QSizeF>{landscape});
        QCOMPARE(rendered.size(), 0);
        QCOMPARE(engine.render(75, QSize(600, 300), PageTone::normal).size(), QSize(600, 300));
        // Every page measured by now: nothing more to correct.
        QTest::qWait(100);
        QCOMPARE(corrected.size(), 1);

        // The viewer draws that page in its own shape: paper across the whole width, margins
        // above and below (a portrait page would leave the sides empty).
        Viewer viewer(book.build());
        viewer.window.setColor(Qt::black);
        viewer.view->goToPage(76);
        QTRY_VERIFY(viewer.view->isReady(76));
        const QImage shown = viewer.window.grabWindow();
        const qreal ratio = shown.width() / qreal(viewer.window.width());
        QCOMPARE(luma(shown.pixel((QPointF(100, 400) * ratio).toPoint())), 255);
        QCOMPARE(luma(shown.pixel((QPointF(500, 100) * ratio).toPoint())), 0);
    }

    void pageTones() {
        Engine engine;
        const QList<QSizeF> sizes = engine.open(seededBook(2, 300000));
        QVERIFY(!sizes.isEmpty());
        const QSize size(595, 842);
        // Page 1 has text only; page 2 a picture (a square of colour noise) below its text.
        const QImage normal = engine.render(1, size, PageTone::normal);
        const QImage night = engine.render(1, size, PageTone::night);
        const QImage sepia = engine.render(1, size, PageTone::sepia);
        QVERIFY(!normal.isNull() && !night.isNull() && !sepia.isNull());
        const QPoint paper(5, 5);
        QCOMPARE(normal.pixel(paper), qRgb(255, 255, 255));
        QVERIFY(luma(night.pixel(paper)) < 50);
        QCOMPARE(sepia.pixel(paper), qRgb(244, 236, 216));
        // Across the first lines of text: the darkest pixel of the day is light at night and
        // brown in sepia.
        const auto extreme = [](const QImage &image, bool darkest) {
            QRgb found = image.pixel(60, 110);
            for (int y = 100; y < 160; ++y)
                for (int x = 56; x < 300; ++x)
                    if (darkest ? luma(image.pixel(x, y)) < luma(found)
                                : luma(image.pixel(x, y)) > luma(found))
                        found = image.pixel(x, y);
            return found;
        };
        QVERIFY(luma(extreme(normal, true)) < 60);
        QVERIFY(luma(extreme(night, false)) > 180);
        const QRgb ink = extreme(sepia, true);
        QVERIFY(luma(ink) < 100 && qRed(ink) > qBlue(ink));
        QVERIFY(sepia != normal && sepia != night && night != normal);

        // A picture is dimmed at night, not turned into its negative.
        const QImage picture = engine.render(2, size, PageTone::normal);
        const QImage pictureAtNight = engine.render(2, size, PageTone::night);
        for (const QPoint point : {QPoint(300, 500), QPoint(200, 600), QPoint(400, 440)}) {
            const QRgb day = picture.pixel(point), dark = pictureAtNight.pixel(point);
            for (const int shift : {16, 8, 0})
                QVERIFY2(
                    std::abs(int((dark >> shift) & 0xff) - int((day >> shift) & 0xff) * 4 / 5) <= 3,
                    qPrintable(QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y())));
        }
    }

    // A page is the library's own render on white paper, and each tone colours that page as
    // it does any opaque one: the paper and the tone go on in one pass without changing a look.
    void pagesAreTheLibrarysRenderOnPaper() {
        const QByteArray bytes = seededBook(2, 300000);
        Engine engine;
        QVERIFY(!engine.open(bytes).isEmpty());
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument library;
        library.load(&buffer);
        // An odd width leaves pixels beyond whole groups of four.
        const QSize size(597, 842);
        for (const int page : {1, 2}) {
            QImage onPaper(size, QImage::Format_RGB32);
            onPaper.fill(Qt::white);
            QPainter(&onPaper).drawImage(0, 0, library.render(page, size));
            const QImage normal = engine.render(page, size, PageTone::normal);
            QCOMPARE(normal.format(), QImage::Format_RGB32);
            QCOMPARE(normal.size(), size);
            int worst = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    for (const int shift : {16, 8, 0})
                        worst =
                            std::max(worst, std::abs(int((normal.pixel(x, y) >> shift) & 0xff) -
                                                     int((onPaper.pixel(x, y) >> shift) & 0xff)));
            // Rounding alone.
            QCOMPARE_LE(worst, 1);
            for (const PageTone tone : {PageTone::night, PageTone::sepia}) {
                QImage expected = normal;
                applyPageTone(expected, tone);
                QCOMPARE(engine.render(page, size, tone), expected);
            }
        }
    }

    // Once the text of every page is known, a whole-book search scans memory only.
    void searchFromStoredTextsAsksTheLibraryNothing() {
        const QByteArray book = seededBook(30);
        QStringList texts;
        QList<TextHit> first;
        {
            Engine engine;
            QSignalSpy read(engine.engine, &PdfEngine::pageTextsRead);
            engine.open(book);
            QVERIFY(arrived(read));
            texts = read.at(0).at(0).toStringList();
            QCOMPARE(texts.size(), 31);
            QVERIFY(texts[5].contains(sentence(5, 3)));
            first = engine.search(QStringLiteral("a")).first;
            QVERIFY(first.size() > 30);
        }
        Engine engine;
        QSignalSpy read(engine.engine, &PdfEngine::pageTextsRead);
        QMetaObject::invokeMethod(engine.engine, "setPageTexts", Q_ARG(QStringList, texts));
        engine.open(book);
        const auto [hits, hasText] = engine.search(QStringLiteral("a"));
        QCOMPARE(hits, first);
        QVERIFY(hasText);
        QCOMPARE(engine.engine->pagesTextRead(), 0);
        // Texts that came from storage are not announced to be stored again.
        QTest::qWait(300);
        QCOMPARE(read.size(), 0);
    }

    void aBookWithoutTextSaysSo() {
        TinyPdf scanned;
        scanned.text = false;
        Engine engine;
        engine.open(scanned.build());
        const auto [hits, hasText] = engine.search(QStringLiteral("kata"));
        QVERIFY(hits.isEmpty());
        QVERIFY(!hasText);

        Engine withText;
        withText.open(TinyPdf().build());
        QVERIFY(withText.search(QStringLiteral("kata")).second);
    }

    // A drag selects the text it crosses, a double click one word; Ctrl+C's copy puts it on
    // the clipboard.
    void selectionCopiesTheTextOfThePage() {
        Viewer viewer(seededBook(3));
        PdfView *view = viewer.view;
        view->goToPage(2);
        QSignalSpy selected(view, &PdfView::selectionChanged);
        // Line 0 of page 1 of the book (the second page of the file) runs from 106 to 114
        // points from the top, from 56 points in.
        const QString line = sentence(1, 0);
        QTest::mousePress(&viewer.window, Qt::LeftButton, {}, viewer.at({50, 110}));
        QTest::mouseMove(&viewer.window, viewer.at({200, 110}));
        QTest::mouseMove(&viewer.window, viewer.at({570, 110}));
        QTest::mouseRelease(&viewer.window, Qt::LeftButton, {}, viewer.at({570, 110}));
        QTRY_COMPARE(view->selectedText().trimmed(), line);
        QCOMPARE(view->currentPage(), 2);
        QVERIFY(view->copySelection());
        QCOMPARE(QGuiApplication::clipboard()->text().trimmed(), line);

        // From the left margin to the right one, down two lines: the ends move onto the text,
        // and the last character of the last line is in.
        QTest::mousePress(&viewer.window, Qt::LeftButton, {}, viewer.at({20, 110}));
        QTest::mouseMove(&viewer.window, viewer.at({300, 125}));
        QTest::mouseMove(&viewer.window, viewer.at({585, 138}));
        QTest::mouseRelease(&viewer.window, Qt::LeftButton, {}, viewer.at({585, 138}));
        const QString lines = line + "\n" + sentence(1, 1) + "\n" + sentence(1, 2);
        QTRY_COMPARE(
            view->selectedText().replace(QLatin1String("\r\n"), QLatin1String("\n")).trimmed(),
            lines);
        QCOMPARE(view->currentPage(), 2);

        // A double click is no tap: the bars a tap hides would move the page under it.
        QSignalSpy tapped(view, &PdfView::tapped);
        QTest::mouseDClick(&viewer.window, Qt::LeftButton, {}, viewer.at({60, 110}));
        const QString word = line.section(QLatin1Char(' '), 0, 0);
        QTRY_COMPARE(view->selectedText(), word);
        QVERIFY(view->copySelection());
        QCOMPARE(QGuiApplication::clipboard()->text(), word);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QCOMPARE(tapped.size(), 0);

        // A tap clears it; with nothing selected nothing is copied.
        QTest::mouseClick(&viewer.window, Qt::LeftButton, {}, viewer.at({300, 600}));
        QTRY_COMPARE(tapped.size(), 1);
        QCOMPARE(view->selectedText(), QString());
        QVERIFY(!view->copySelection());
        QCOMPARE(QGuiApplication::clipboard()->text(), word);
    }

    // A mouse drag across the margin, where there is no text, still turns the page.
    void aDragWithoutTextTurnsThePage() {
        Viewer viewer(seededBook(3));
        PdfView *view = viewer.view;
        QTest::mousePress(&viewer.window, Qt::LeftButton, {}, viewer.at({560, 820}));
        QTest::mouseMove(&viewer.window, viewer.at({400, 822}));
        QTest::mouseMove(&viewer.window, viewer.at({200, 822}));
        QTest::mouseRelease(&viewer.window, Qt::LeftButton, {}, viewer.at({200, 822}));
        QTRY_COMPARE(view->currentPage(), 2);
        QCOMPARE(view->selectedText(), QString());
    }
};

int main(int argc, char **argv) {
    // A display of scale 2, as on a high-density screen.
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    TestPdfView test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pdf_view.moc"
