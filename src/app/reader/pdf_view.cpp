/*
 * Shows one page of a PDF at a time, rendered by a PdfEngine that lives on a thread of its own,
 * and turns mouse, touch and wheel input into page turns, panning, zooming, text selection and
 * search. Every call to the engine is a queued invocation; its answers return as signals, and each
 * is checked against the current page, tone, size or a token, so answers to stale requests are
 * dropped. After anything that changes what is shown, requestPages sends a fresh wish list, which
 * replaces the engine's previous one. Rendered pages go to m_pages, where each page's fitted image
 * and its sharp zoomed part sit side by side. Registered PdfThumbnail items are fed from a second
 * cache.
 */
#include "reader/pdf_view.h"

#include <QClipboard>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>

#include "reader/pdf_thumbnail.h"

namespace halora {

namespace {

// Pages kept rendered on either side of the current one.
constexpr int aheadPages = 2;
// Manhattan distance in item pixels after which a press counts as a drag.
constexpr qreal dragThreshold = 10;
// Horizontal distance a release must exceed, and exceed its vertical distance, to turn a page as a
// swipe.
constexpr qreal swipeDistance = 60;

// Cache keys: the whole page at the fitted size, and the sharp part of the current page.
int fittedKey(int page) {
    // Even keys hold fitted images and odd keys sharp parts, so page 5 uses 10 and 11 and no two
    // pages collide.
    return page * 2;
}
int sharpKey(int page) {
    return page * 2 + 1;
}

}  // namespace

PdfView::PdfView(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setFillColor(Qt::transparent);
    // Without a parent so it can move to the worker thread; it is deleted there once the thread
    // finishes, which the destructor waits for.
    m_engine = new PdfEngine;
    m_engine->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    connect(m_engine, &PdfEngine::opened, this, &PdfView::onOpened);
    connect(m_engine, &PdfEngine::failed, this, [this] {
        m_failed = true;
        emit failedChanged();
    });
    m_tapTimer.setSingleShot(true);
    // A single tap is reported only after the double-click interval passes with no second click; a
    // double click stops this timer.
    connect(&m_tapTimer, &QTimer::timeout, this, [this] { emit tapped(m_tapFraction); });
    connect(m_engine, &PdfEngine::pageSizesCorrected, this, &PdfView::onPageSizesCorrected);
    connect(m_engine, &PdfEngine::rendered, this, &PdfView::onRendered);
    connect(m_engine, &PdfEngine::thumbnailRendered, this, &PdfView::onThumbnailRendered);
    connect(m_engine, &PdfEngine::hitsFound, this, &PdfView::onHits);
    connect(m_engine, &PdfEngine::hitsLocated, this, &PdfView::onHitsLocated);
    connect(m_engine, &PdfEngine::selected, this, &PdfView::onSelected);
    // Progress and the finish of a superseded or stopped search carry an older token and are
    // ignored.
    connect(m_engine, &PdfEngine::searchProgress, this, [this](int token, int searched, int) {
        if (token != m_searchToken)
            return;
        m_searchedPages = searched;
        emit searchChanged();
    });
    connect(m_engine, &PdfEngine::searchFinished, this, [this](int token, bool hasText) {
        if (token != m_searchToken)
            return;
        m_searchCompleted = true;
        m_bookHasText = hasText;
        emit searchChanged();
    });
    // Texts the engine read itself go to the source, so the reading session can store them.
    connect(m_engine, &PdfEngine::pageTextsRead, this, [this](const QStringList &texts) {
        if (m_source)
            m_source->announcePageTexts(texts);
    });
    m_thread.setObjectName(QStringLiteral("pdf-engine"));
    m_thread.start();
}

PdfView::~PdfView() {
    // setView(nullptr) calls removeThumbnail on this view, so the set is moved out first and is
    // never changed while it is iterated.
    const QSet<PdfThumbnail *> items = std::exchange(m_thumbnailItems, {});
    for (PdfThumbnail *item : items)
        item->setView(nullptr);
    QMetaObject::invokeMethod(m_engine, &PdfEngine::stopSearch, Qt::QueuedConnection);
    // Quitting and waiting ends the worker before the view goes; its finished signal then has the
    // engine deleted.
    m_thread.quit();
    m_thread.wait();
}

void PdfView::setSource(PdfSource *source) {
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &PdfSource::changed, this, &PdfView::load);
        // Texts that arrive later are forwarded as well; the engine holds them until the book
        // opens and ignores a list whose length does not fit the book.
        connect(m_source, &PdfSource::pageTextsChanged, this, [this] {
            QMetaObject::invokeMethod(m_engine, "setPageTexts", Qt::QueuedConnection,
                                      Q_ARG(QStringList, m_source->pageTexts()));
        });
        // Known texts are queued before load queues the opening, but the engine keeps them for the
        // book in either order.
        if (!m_source->pageTexts().isEmpty())
            QMetaObject::invokeMethod(m_engine, "setPageTexts", Qt::QueuedConnection,
                                      Q_ARG(QStringList, m_source->pageTexts()));
    }
    emit sourceChanged();
    load();
}

void PdfView::load() {
    // Opens once: m_pointSizes is filled when the book opens, so a later change of the source's
    // bytes then does nothing.
    if (!m_source || m_source->isEmpty() || !m_pointSizes.isEmpty())
        return;
    QMetaObject::invokeMethod(m_engine, "open", Qt::QueuedConnection,
                              Q_ARG(QByteArray, m_source->bytes()));
}

void PdfView::onOpened(int pageCount, const QList<QSizeF> &pointSizes) {
    m_pointSizes = pointSizes;
    // A page set before opening is kept, clamped into the book; an empty book clamps to 0.
    m_page = std::clamp(m_page, 0, std::max(0, pageCount - 1));
    clampPan();
    m_outline.setCurrentPage(m_page);
    // Pages, thumbnails and the outline all need the page sizes, so they are asked for only now.
    requestPages();
    requestThumbnails();
    readOutline();
    emit documentLoaded(pageCount);
    emit currentPageChanged();
}

void PdfView::onPageSizesCorrected(const QList<int> &pages, const QList<QSizeF> &pointSizes) {
    // Pages and sizes come in pairs; pages out of range are skipped.
    for (qsizetype i = 0; i < pages.size() && i < pointSizes.size(); ++i) {
        const int page = pages[i];
        if (page < 0 || page >= m_pointSizes.size())
            continue;
        m_pointSizes[page] = pointSizes[i];
        // The thumbnail was shaped for the guessed size, so it is dropped and asked for again;
        // fitted images of the wrong size are wanted again by requestPages.
        m_thumbnails.remove(page);
    }
    requestPages();
    requestThumbnails();
    update();
}

// The outline is read from the file on a worker of its own, so that a long one keeps neither
// the pages nor a search waiting.
void PdfView::readOutline() {
    if (!m_source)
        return;
    auto *watcher = new QFutureWatcher<QList<OutlineEntry>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        // Entries that point past the last page get page -1.
        QList<OutlineEntry> entries = watcher->result();
        for (OutlineEntry &entry : entries)
            if (entry.page >= pageCount())
                entry.page = -1;
        m_outline.setEntries(std::move(entries));
        watcher->deleteLater();
    });
    const QByteArray bytes = m_source->bytes();
    // The bytes are captured by value for the worker; a failed read gives an empty outline.
    watcher->setFuture(QtConcurrent::run(
        [bytes] { return halora::readOutline(bytes).value_or(QList<OutlineEntry>()); }));
}

qreal PdfView::pixelRatio() const {
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

QSizeF PdfView::fittedSize(int page) const {
    const QSizeF points = m_pointSizes.at(page);
    // Fitting the width lets the page be taller than the view; otherwise the whole page fits. A
    // 600x800 point page in a 300x300 view is 300x400 fitted to width, 225x300 whole.
    if (m_fit == Fit::Width && points.width() > 0)
        return points * (width() / points.width());
    return points.scaled(size(), Qt::KeepAspectRatio);
}

QRectF PdfView::pageRect(int page) const {
    if (page < 0 || page >= m_pointSizes.size() || width() <= 0 || height() <= 0)
        return {};
    const QSizeF fitted = fittedSize(page) * m_zoom;
    // Centred in the view at the zoom, then moved by the pan; a zero pan centres the page.
    const QPointF origin((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
    return QRectF(origin + m_pan, fitted);
}

QSize PdfView::fittedPixelSize(int page) const {
    if (page < 0 || page >= m_pointSizes.size() || width() <= 0 || height() <= 0)
        return {};
    // Device pixels of the fitted page without zoom, rounded up; the zoomed detail comes from the
    // sharp part instead.
    const QSizeF fitted = fittedSize(page) * pixelRatio();
    return QSize(int(std::ceil(fitted.width())), int(std::ceil(fitted.height())));
}

QSize PdfView::zoomedPixelSize() const {
    const QSizeF zoomed = pageRect(m_page).size() * pixelRatio();
    return QSize(int(std::ceil(zoomed.width())), int(std::ceil(zoomed.height())));
}

// The part of the zoomed current page in view, with a margin for panning, in its pixels.
QRect PdfView::wantedClip() const {
    const QRectF page = pageRect(m_page);
    // The view grown by a quarter of its size on each side: a 400x600 view gives -100,-150 to
    // 500,750 in item coordinates.
    const QRectF margin(-width() / 4, -height() / 4, width() * 1.5, height() * 1.5);
    const QRectF visible = page.intersected(margin).translated(-page.topLeft());
    const qreal ratio = pixelRatio();
    // Rounded outward to whole pixels; QRect's right and bottom are inclusive, hence the -1. It is
    // then kept within the zoomed page image.
    const QRect pixels(
        QPoint(int(std::floor(visible.left() * ratio)), int(std::floor(visible.top() * ratio))),
        QPoint(int(std::ceil(visible.right() * ratio)) - 1,
               int(std::ceil(visible.bottom() * ratio)) - 1));
    return pixels.intersected(QRect(QPoint(), zoomedPixelSize()));
}

bool PdfView::isReady(int page) const {
    const RenderCache::Entry *entry = m_pages.find(fittedKey(page - 1));
    // Takes a 1-based page. Ready means a fitted image exists at the current size and in the
    // current tone.
    return entry && entry->pageSize == fittedPixelSize(page - 1) && entry->tone == int(m_pageMode);
}

// With page 4 current: page 4's fitted image scores 0, its sharp part -1, pages 3 and 5 -2, pages
// 2 and 6 -4.
int PdfView::priorityOf(const RenderCache::Entry &entry) const {
    // The page shown first, then its sharp part, then the nearest neighbours.
    return -std::abs(entry.page - m_page) * 2 - (entry.clip.isEmpty() ? 0 : 1);
}

void PdfView::requestPages() {
    if (m_pointSizes.isEmpty())
        return;
    const int tone = int(m_pageMode);
    // Far pages and sharp parts no longer wanted go now.
    m_pages.removeIf([this, tone](const RenderCache::Entry &entry) {
        return std::abs(entry.page - m_page) > aheadPages || entry.tone != tone ||
               (!entry.clip.isEmpty() &&
                (entry.page != m_page || m_zoom <= 1 || entry.pageSize != zoomedPixelSize()));
    });
    QList<RenderRequest> wanted;
    // Wanted when the fitted image is missing or at another size; an empty size, from a view with
    // no size yet, is skipped.
    const auto wantFitted = [&](int page) {
        if (page < 0 || page >= m_pointSizes.size())
            return;
        const QSize size = fittedPixelSize(page);
        const RenderCache::Entry *entry = m_pages.find(fittedKey(page));
        if (!size.isEmpty() && (!entry || entry->pageSize != size))
            wanted.append({page, size, {}, tone});
    };
    wantFitted(m_page);
    if (m_zoom > 1) {
        const QRect clip = wantedClip();
        const QRectF view = pageRect(m_page).intersected(QRectF(QPointF(), size()));
        const qreal ratio = pixelRatio();
        const QRectF inView = QRectF(view.translated(-pageRect(m_page).topLeft()).topLeft() * ratio,
                                     view.size() * ratio);
        const RenderCache::Entry *entry = m_pages.find(sharpKey(m_page));
        // Asked for again only when the cached part does not cover what is in view, shrunk by a
        // pixel each side against rounding; a small pan within the margin reuses it.
        if (!clip.isEmpty() &&
            (!entry || !QRectF(entry->clip).contains(inView.adjusted(1, 1, -1, -1))))
            wanted.append({m_page, zoomedPixelSize(), clip, tone});
    }
    // Nearest neighbours first, the next page before the previous one at each distance.
    for (const int page : {m_page + 1, m_page - 1, m_page + 2, m_page - 2})
        wantFitted(page);
    // Sent even when empty, which clears the engine's previous wish list so pages no longer wanted
    // are not rendered.
    QMetaObject::invokeMethod(m_engine, "want", Qt::QueuedConnection,
                              Q_ARG(QList<halora::RenderRequest>, wanted));
}

void PdfView::onRendered(const RenderRequest &request, const QImage &image) {
    // Late results are dropped: far pages, an old tone, and sizes that no longer match the view or
    // the zoom.
    if (std::abs(request.page - m_page) > aheadPages || request.tone != int(m_pageMode))
        return;
    const bool sharp = !request.clip.isEmpty();
    if (sharp ? request.page != m_page || m_zoom <= 1 || request.pageSize != zoomedPixelSize()
              : request.pageSize != fittedPixelSize(request.page))
        return;
    // Each entry is stored with a priority ranked against the current page.
    m_pages.insert(sharp ? sharpKey(request.page) : fittedKey(request.page),
                   {request.page, request.pageSize, request.clip, request.tone, image},
                   [this](const RenderCache::Entry &entry) { return priorityOf(entry); });
    // Only the current page is painted, so only it needs a repaint.
    if (request.page == m_page)
        update();
}

void PdfView::goToPage(int page) {
    if (m_pointSizes.isEmpty())
        return;
    // Takes a 1-based page clamped into the book: 0 goes to the first page, 999 in a 10-page book
    // to the last.
    const int index = std::clamp(page - 1, 0, int(m_pointSizes.size()) - 1);
    if (index == m_page)
        return;
    m_page = index;
    // The zoom stays, as the member set it; the next page starts at its top.
    showEdge(true);
    // A selection belongs to one page.
    clearSelection();
    m_outline.setCurrentPage(m_page);
    requestPages();
    // Asks for hit rectangles if the new page has hits not located yet.
    locateHits();
    update();
    emit currentPageChanged();
    emit pageChanged(m_page + 1);
}

void PdfView::setZoom(qreal zoom) {
    // Zoom stays between 1 and 3.
    zoom = std::clamp(zoom, 1.0, 3.0);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    // The point in the middle of the view stays there.
    m_pan *= zoom / m_zoom;
    m_zoom = zoom;
    clampPan();
    requestPages();
    update();
    emit zoomChanged();
}

void PdfView::setFit(Fit fit) {
    if (fit == m_fit)
        return;
    m_fit = fit;
    // The pan resets and the page shows its top.
    m_pan = {};
    showEdge(true);
    requestPages();
    update();
    emit fitChanged();
}

bool PdfView::overflows() const {
    const QRectF rect = pageRect(m_page);
    // Half a pixel of slack against rounding.
    return rect.width() > width() + 0.5 || rect.height() > height() + 0.5;
}

void PdfView::showEdge(bool top) {
    // The pinned edge holds through later clamps, on resize or zoom, until a pan moves freely.
    m_pinned = top ? Edge::Top : Edge::Bottom;
    clampPan();
}

void PdfView::nextScreen() {
    // How far the page reaches below the view. A scroll moves at most 90% of the view, so a line
    // stays in sight: in a 600-high view a page bottom at 1000 pans 400, one at 2000 pans 540.
    const qreal below = pageRect(m_page).bottom() - height();
    if (below > 0.5) {
        // A negative pan moves the page up, showing more of its lower part.
        pan(QPointF(0, -std::min(below, height() * 0.9)));
        return;
    }
    nextPage();
}

void PdfView::previousScreen() {
    const qreal above = -pageRect(m_page).top();
    if (above > 0.5) {
        pan(QPointF(0, std::min(above, height() * 0.9)));
        return;
    }
    // On the first page nothing happens.
    if (m_page == 0)
        return;
    previousPage();
    // The page shows its bottom, as when reading back up.
    showEdge(false);
    requestPages();
    update();
}

void PdfView::setPageMode(PageMode mode) {
    if (mode == m_pageMode)
        return;
    m_pageMode = mode;
    // Every image was drawn in the old tone.
    m_pages.clear();
    m_thumbnails.clear();
    requestPages();
    requestThumbnails();
    update();
    // Items repaint at once with paper colour rather than an image of the old tone.
    for (PdfThumbnail *item : std::as_const(m_thumbnailItems))
        item->update();
    emit pageModeChanged();
}

QColor PdfView::paperColor() const {
    switch (m_pageMode) {
        case PageMode::Night:
            return QColor(30, 30, 30);
        case PageMode::Sepia:
            return QColor(244, 236, 216);
        case PageMode::Normal:
            break;
    }
    return Qt::white;
}

void PdfView::clampPan() {
    const QRectF rect = pageRect(m_page).translated(-m_pan);
    // The page without pan is centred, so the spare on each axis is half the overflow: a page 1000
    // high in a 600 view has 200, and pinning to the top pans down by 200.
    const qreal spareX = std::max(0.0, (rect.width() - width()) / 2);
    const qreal spareY = std::max(0.0, (rect.height() - height()) / 2);
    // Panning down by the spare height shows the top edge.
    if (m_pinned != Edge::None)
        m_pan.setY(m_pinned == Edge::Top ? spareY : -spareY);
    m_pan.setX(std::clamp(m_pan.x(), -spareX, spareX));
    m_pan.setY(std::clamp(m_pan.y(), -spareY, spareY));
}

void PdfView::pan(QPointF by) {
    // A free pan releases the pinned edge.
    m_pinned = Edge::None;
    m_pan += by;
    clampPan();
    requestPages();
    update();
}

void PdfView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A new size changes the fitted sizes, so the pan is clamped again and pages are asked for
    // again.
    if (newGeometry.size() != oldGeometry.size()) {
        clampPan();
        requestPages();
    }
}

void PdfView::paint(QPainter *painter) {
    const QRectF rect = pageRect(m_page);
    if (rect.isEmpty())
        return;
    // Paper first, then the fitted image, the sharp part, the hits and the selection, each over
    // the one before.
    painter->fillRect(rect, paperColor());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (const RenderCache::Entry *fitted = m_pages.find(fittedKey(m_page)))
        painter->drawImage(rect, fitted->image);
    const RenderCache::Entry *sharp = m_pages.find(sharpKey(m_page));
    // The sharp part is drawn only at the current zoomed size; after a zoom the fitted image shows
    // stretched until the new part arrives.
    if (sharp && m_zoom > 1 && sharp->pageSize == zoomedPixelSize()) {
        const qreal ratio = pixelRatio();
        // The clip is in device pixels of the zoomed page; dividing by the ratio gives item
        // coordinates.
        painter->drawImage(QRectF(rect.topLeft() + QPointF(sharp->clip.topLeft()) / ratio,
                                  QSizeF(sharp->clip.size()) / ratio),
                           sharp->image);
    }
    // Page points to item pixels; one scale serves both axes because fitting keeps the page's
    // shape.
    const qreal scale = rect.width() / m_pointSizes.at(m_page).width();
    const auto fill = [&](const QRectF &points, const QColor &colour) {
        painter->fillRect(QRectF(rect.topLeft() + points.topLeft() * scale, points.size() * scale),
                          colour);
    };
    // Search hits of this page, the current one stronger than the others.
    const auto [first, last] = hitsOn(m_page);
    // Hits are drawn only once their rectangles are located.
    const auto located = m_hitRects.constFind(m_page);
    if (located != m_hitRects.cend()) {
        for (auto it = first; it != last; ++it) {
            QColor colour = m_highlightColor;
            // m_currentHit indexes the whole list, so an iterator's distance from its start tells
            // the current hit.
            colour.setAlphaF(it - m_hits.cbegin() == m_currentHit ? 0.5f : 0.25f);
            for (const QRectF &hit : located->value(it->start))
                fill(hit, colour);
        }
    }
    // A selection shows only on the page it was made on.
    if (m_selectionPage == m_page) {
        QColor colour = m_highlightColor;
        colour.setAlphaF(0.35f);
        for (const QRectF &selected : m_selectionRects)
            fill(selected, colour);
    }
}

void PdfView::search(const QString &text) {
    m_hits.clear();
    m_hitRects.clear();
    m_locating.clear();
    m_hitLength = int(text.size());
    m_currentHit = -1;
    m_searchCompleted = false;
    m_searchCancelled = false;
    m_searchedPages = 0;
    // A new token makes every answer of the previous search stale.
    ++m_searchToken;
    // For an empty text the engine reports the search finished at once.
    QMetaObject::invokeMethod(m_engine, "search", Qt::QueuedConnection, Q_ARG(QString, text),
                              Q_ARG(int, m_searchToken));
    update();
    emit searchChanged();
}

// Compares pages only, so the range covers every hit on the page whatever its start.
std::pair<QList<TextHit>::const_iterator, QList<TextHit>::const_iterator> PdfView::hitsOn(
    int page) const {
    // Hits arrive in page order.
    return std::equal_range(m_hits.cbegin(), m_hits.cend(), TextHit{page, 0},
                            [](const TextHit &a, const TextHit &b) { return a.page < b.page; });
}

// The rectangles of the hits on the page shown are asked for when it first shows with hits.
void PdfView::locateHits() {
    const auto [first, last] = hitsOn(m_page);
    // Once per page: a page with rectangles or with a request pending is skipped.
    if (first == last || m_hitRects.contains(m_page) || m_locating.contains(m_page))
        return;
    QList<int> starts;
    for (auto it = first; it != last; ++it)
        starts.append(it->start);
    // Marks the page pending so its answer is accepted and a second request is not sent.
    m_locating.insert(m_page);
    QMetaObject::invokeMethod(m_engine, "locateHits", Qt::QueuedConnection, Q_ARG(int, m_page),
                              Q_ARG(QList<int>, starts), Q_ARG(int, m_hitLength));
}

void PdfView::onHits(int token, const QList<TextHit> &hits) {
    if (token != m_searchToken)
        return;
    m_hits.append(hits);
    // The first hit shows as soon as it is found.
    if (m_currentHit < 0)
        showHit(0);
    locateHits();
    emit searchChanged();
}

void PdfView::onHitsLocated(int page, const QList<int> &starts, const QList<QList<QRectF>> &rects) {
    // Answers for pages no longer pending, as after a new search cleared the list, are dropped.
    if (!m_locating.remove(page))
        return;
    QHash<int, QList<QRectF>> &located = m_hitRects[page];
    for (int i = 0; i < starts.size() && i < rects.size(); ++i)
        located.insert(starts[i], rects[i]);
    if (page == m_page)
        update();
}

void PdfView::showHit(int index) {
    if (m_hits.isEmpty())
        return;
    // Wraps both ways: with 5 hits, index -1 becomes 4 and 5 becomes 0.
    m_currentHit = (index + int(m_hits.size())) % int(m_hits.size());
    goToPage(m_hits[m_currentHit].page + 1);
    update();
    emit searchChanged();
}

void PdfView::nextHit() {
    showHit(m_currentHit + 1);
}

void PdfView::previousHit() {
    showHit(m_currentHit - 1);
}

void PdfView::stopSearch() {
    if (!searching())
        return;
    QMetaObject::invokeMethod(m_engine, &PdfEngine::stopSearch, Qt::QueuedConnection);
    // Later answers of this search are ignored.
    ++m_searchToken;
    // Completed and cancelled together tell a stopped search from a finished one.
    m_searchCompleted = true;
    m_searchCancelled = true;
    emit searchChanged();
}

void PdfView::clearSearch() {
    QMetaObject::invokeMethod(m_engine, &PdfEngine::stopSearch, Qt::QueuedConnection);
    m_searchToken = 0;
    m_hits.clear();
    m_hitRects.clear();
    m_locating.clear();
    m_currentHit = -1;
    m_searchedPages = 0;
    m_searchCompleted = false;
    m_searchCancelled = false;
    // Back to true, so a book found to have no text stops showing as such.
    m_bookHasText = true;
    update();
    emit searchChanged();
}

QPointF PdfView::toPagePoint(QPointF position) const {
    const QRectF rect = pageRect(m_page);
    if (rect.isEmpty())
        return {};
    // Item position to page points from the page's top-left: a 612-point page drawn 1224 wide
    // halves each distance.
    return (position - rect.topLeft()) * (m_pointSizes.at(m_page).width() / rect.width());
}

void PdfView::selectBetween(QPointF from, QPointF to) {
    if (m_pointSizes.isEmpty())
        return;
    // Each request gets a new token; only the answer to the latest is shown.
    QMetaObject::invokeMethod(m_engine, "select", Qt::QueuedConnection, Q_ARG(int, m_page),
                              Q_ARG(QPointF, toPagePoint(from)), Q_ARG(QPointF, toPagePoint(to)),
                              Q_ARG(int, ++m_selectionToken));
}

void PdfView::selectWordAt(QPointF at) {
    if (m_pointSizes.isEmpty())
        return;
    QMetaObject::invokeMethod(m_engine, "selectWord", Qt::QueuedConnection, Q_ARG(int, m_page),
                              Q_ARG(QPointF, toPagePoint(at)), Q_ARG(int, ++m_selectionToken));
}

void PdfView::onSelected(int token, int page, const QList<QRectF> &rects, const QString &text) {
    // Keeps the newest token answered, even when it is stale, so a release can tell whether the
    // latest drag has its answer.
    m_selectionAnswered = std::max(m_selectionAnswered, token);
    // Answers to older requests, or for a page no longer shown, are dropped.
    if (token != m_selectionToken || page != m_page)
        return;
    m_selectionPage = page;
    m_selectionRects = rects;
    m_selectedText = text;
    // A swipe waiting on its selection turns the page once the answer shows that the drag crossed
    // no text.
    if (token == m_swipeToken && text.isEmpty() && m_swipeDirection != 0)
        m_swipeDirection > 0 ? nextPage() : previousPage();
    m_swipeToken = 0;
    update();
    emit selectionChanged();
}

bool PdfView::copySelection() {
    if (m_selectedText.isEmpty())
        return false;
    QGuiApplication::clipboard()->setText(m_selectedText);
    return true;
}

void PdfView::clearSelection() {
    // Answers to earlier requests are stale from now on.
    m_selectionAnswered = ++m_selectionToken;
    m_swipeToken = 0;
    // Nothing is shown, so there is nothing to repaint or announce.
    if (m_selectionPage < 0 && m_selectedText.isEmpty())
        return;
    m_selectionPage = -1;
    m_selectionRects.clear();
    m_selectedText.clear();
    update();
    emit selectionChanged();
}

QImage PdfView::thumbnail(int page) const {
    const RenderCache::Entry *entry = m_thumbnails.find(page);
    // An image of another tone counts as none.
    return entry && entry->tone == int(m_pageMode) ? entry->image : QImage();
}

void PdfView::addThumbnail(PdfThumbnail *item) {
    m_thumbnailItems.insert(item);
    thumbnailChanged();
}

void PdfView::removeThumbnail(PdfThumbnail *item) {
    m_thumbnailItems.remove(item);
}

void PdfView::thumbnailChanged() {
    // Items come and go in bursts while a list scrolls: one request for all of them.
    if (m_thumbnailsRequested)
        return;
    m_thumbnailsRequested = true;
    QMetaObject::invokeMethod(this, &PdfView::requestThumbnails, Qt::QueuedConnection);
}

void PdfView::requestThumbnails() {
    m_thumbnailsRequested = false;
    if (m_pointSizes.isEmpty())
        return;
    QList<RenderRequest> wanted;
    QSet<int> pages;
    // Visible items with a page in range give one request per page; a second item on the same page
    // adds nothing.
    for (PdfThumbnail *item : std::as_const(m_thumbnailItems)) {
        const int page = item->page() - 1;
        if (page < 0 || page >= m_pointSizes.size() || pages.contains(page) || !item->isVisible())
            continue;
        const QSize size = item->pixelSizeFor(m_pointSizes.at(page));
        const RenderCache::Entry *entry = m_thumbnails.find(page);
        // Skips pages with an image in this tone at least as wide, so a shrinking item keeps its
        // larger image.
        if (size.isEmpty() ||
            (entry && entry->tone == int(m_pageMode) && entry->pageSize.width() >= size.width()))
            continue;
        pages.insert(page);
        wanted.append({page, size, {}, int(m_pageMode)});
    }
    // In page order, the order the engine takes them.
    std::sort(wanted.begin(), wanted.end(),
              [](const RenderRequest &a, const RenderRequest &b) { return a.page < b.page; });
    QMetaObject::invokeMethod(m_engine, "wantThumbnails", Qt::QueuedConnection,
                              Q_ARG(QList<halora::RenderRequest>, wanted));
}

void PdfView::onThumbnailRendered(const RenderRequest &request, const QImage &image) {
    if (request.tone != int(m_pageMode) || request.page < 0 || request.page >= m_pointSizes.size())
        return;
    // Asked for before the page's size was known, and shaped otherwise.
    const QSizeF points = m_pointSizes.at(request.page);
    // A request of 100x129 for a 612x792 page fits within a pixel; if that page turned out to be
    // 792x612, it fits 100x77 and the image is dropped.
    const QSize shaped = points.scaled(request.pageSize, Qt::KeepAspectRatio).toSize();
    if (std::abs(shaped.width() - request.pageSize.width()) > 1 ||
        std::abs(shaped.height() - request.pageSize.height()) > 1)
        return;
    // Pages held by an item rank 1 in the cache, the others 0.
    QSet<int> shown;
    for (PdfThumbnail *item : std::as_const(m_thumbnailItems))
        shown.insert(item->page() - 1);
    m_thumbnails.insert(
        request.page, {request.page, request.pageSize, {}, request.tone, image},
        [&shown](const RenderCache::Entry &entry) { return shown.contains(entry.page) ? 1 : 0; });
    emit thumbnailReady(request.page);
}

void PdfView::wheelEvent(QWheelEvent *event) {
    const int delta = event->angleDelta().y();
    // Ctrl with the wheel zooms a quarter per event; setZoom clamps it.
    if (event->modifiers() & Qt::ControlModifier) {
        setZoom(m_zoom + (delta > 0 ? 0.25 : -0.25));
        event->accept();
        return;
    }
    // A page larger than the view scrolls first, at half the wheel's delta; only when the pan does
    // not move, at the page's edge, does the wheel count towards a turn.
    if (overflows()) {
        const QPointF before = m_pan;
        pan(QPointF(event->angleDelta().x(), delta) / 2);
        if (m_pan != before) {
            m_wheelAccumulator = 0;
            event->accept();
            return;
        }
    }
    // One notch of a wheel turns one page; touchpads add up to a notch first. A page larger
    // than the view turns once it is scrolled to its edge, and the previous one shows its end.
    m_wheelAccumulator += delta;
    // 120 is one notch in angleDelta units. Positive goes back and negative forward; the sum
    // resets after a turn, and after a scroll above.
    if (std::abs(m_wheelAccumulator) >= 120) {
        if (m_wheelAccumulator > 0 && m_page > 0) {
            previousPage();
            showEdge(false);
            requestPages();
            update();
        } else if (m_wheelAccumulator < 0) {
            nextPage();
        }
        m_wheelAccumulator = 0;
    }
    event->accept();
}

// A mouse drags out a selection of text; a finger pans a zoomed page or swipes to the next.
void PdfView::mousePressEvent(QMouseEvent *event) {
    m_pressPosition = m_lastPosition = event->position();
    m_dragged = false;
    m_afterDoubleClick = false;
    // Touch pans and swipes; a mouse selects.
    m_touch = event->pointingDevice() &&
              event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    event->accept();
}

void PdfView::mouseMoveEvent(QMouseEvent *event) {
    // Once past the threshold the press stays a drag until the next press.
    if ((event->position() - m_pressPosition).manhattanLength() > dragThreshold)
        m_dragged = true;
    if (m_touch) {
        if (overflows())
            pan(event->position() - m_lastPosition);
    } else if (m_dragged) {
        // Each move sends a new selection request; only the answer to the latest is kept.
        selectBetween(m_pressPosition, event->position());
    }
    m_lastPosition = event->position();
}

void PdfView::mouseReleaseEvent(QMouseEvent *event) {
    const QPointF moved = event->position() - m_pressPosition;
    // A swipe needs a page no wider than the view, so a wide page pans sideways instead.
    const bool swipe = pageRect(m_page).width() <= width() + 0.5 &&
                       std::abs(moved.x()) > swipeDistance &&
                       std::abs(moved.x()) > std::abs(moved.y());
    if (!m_dragged) {
        // The second click of a double click selected a word; it is no second tap.
        if (!m_afterDoubleClick) {
            clearSelection();
            // Tap position as a fraction of the width, from 0 to 1; 0.5 when the item has no
            // width.
            m_tapFraction = width() > 0 ? event->position().x() / width() : 0.5;
            m_tapTimer.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        }
    } else if (m_touch) {
        if (swipe)
            moved.x() < 0 ? nextPage() : previousPage();
    } else if (swipe) {
        // A drag across no text is a swipe, known once its selection comes back empty.
        if (m_selectionAnswered >= m_selectionToken) {
            if (m_selectedText.isEmpty())
                moved.x() < 0 ? nextPage() : previousPage();
        } else {
            m_swipeToken = m_selectionToken;
            m_swipeDirection = moved.x() < 0 ? 1 : -1;
        }
    }
}

void PdfView::mouseDoubleClickEvent(QMouseEvent *event) {
    // Cancels the tap of the first click.
    m_tapTimer.stop();
    m_pressPosition = m_lastPosition = event->position();
    m_dragged = false;
    m_afterDoubleClick = true;
    selectWordAt(event->position());
    event->accept();
}

}  // namespace halora
