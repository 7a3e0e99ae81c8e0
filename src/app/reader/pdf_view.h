#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSet>
#include <QThread>
#include <QTimer>

#include "reader/outline_model.h"
#include "reader/pdf_engine.h"
#include "reader/pdf_source.h"
#include "reader/render_cache.h"

namespace halora {

class PdfThumbnail;

// The book viewer: one page at a time, paged horizontally, fitted whole or to its width and
// zoomable from 1 to 3 times that, with search hits highlighted, text selection, page tones and
// the book's outline. A page larger than the view scrolls; at its edge the wheel turns the page.
// Pages are rendered on a worker thread: the pages beside the current one ahead of time at the
// fitted size, so that turning to them shows at once, and the current page, when zoomed in, once
// more sharp but only as far as it is in view. The rendered images are held within a fixed number
// of bytes.
class PdfView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halora::PdfSource *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY documentLoaded)
    Q_PROPERTY(qreal zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    // What a zoom of 1 fits into the view: the whole page or its width.
    Q_PROPERTY(Fit fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(QColor highlightColor MEMBER m_highlightColor NOTIFY highlightColorChanged)
    Q_PROPERTY(PageMode pageMode READ pageMode WRITE setPageMode NOTIFY pageModeChanged)
    Q_PROPERTY(QColor paperColor READ paperColor NOTIFY pageModeChanged)
    Q_PROPERTY(int searchTotal READ searchTotal NOTIFY searchChanged)
    // 1-based; 0 while there is no current hit.
    Q_PROPERTY(int searchCurrent READ searchCurrent NOTIFY searchChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchChanged)
    Q_PROPERTY(bool searchCompleted READ searchCompleted NOTIFY searchChanged)
    // The member stopped the search before its end.
    Q_PROPERTY(bool searchCancelled READ searchCancelled NOTIFY searchChanged)
    // Pages searched so far by the running or last search.
    Q_PROPERTY(int searchedPages READ searchedPages NOTIFY searchChanged)
    // False once a search found that no page of the book has text (a scanned book).
    Q_PROPERTY(bool bookHasText READ bookHasText NOTIFY searchChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(halora::OutlineModel *outline READ outline CONSTANT)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
public:
    enum class PageMode { Normal, Night, Sepia };
    Q_ENUM(PageMode)
    enum class Fit { Page, Width };
    Q_ENUM(Fit)

    // The bytes of rendered pages kept, whatever the zoom and the display's scale.
    static constexpr qsizetype pageCacheLimit = 96 * 1024 * 1024;
    static constexpr qsizetype thumbnailCacheLimit = 24 * 1024 * 1024;

    explicit PdfView(QQuickItem *parent = nullptr);
    ~PdfView() override;

    PdfSource *source() const { return m_source; }
    void setSource(PdfSource *source);
    int currentPage() const { return m_page + 1; }
    int pageCount() const { return int(m_pointSizes.size()); }
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    // Where the current page lies in the view, in the view's coordinates.
    QRectF pageArea() const { return pageRect(m_page); }
    PageMode pageMode() const { return m_pageMode; }
    void setPageMode(PageMode mode);
    QColor paperColor() const;
    int searchTotal() const { return int(m_hits.size()); }
    int searchCurrent() const { return m_currentHit + 1; }
    bool searching() const { return m_searchToken > 0 && !m_searchCompleted; }
    bool searchCompleted() const { return m_searchCompleted; }
    int searchedPages() const { return m_searchedPages; }
    bool searchCancelled() const { return m_searchCancelled; }
    bool bookHasText() const { return m_bookHasText; }
    bool failed() const { return m_failed; }
    OutlineModel *outline() { return &m_outline; }
    QString selectedText() const { return m_selectedText; }
    // Whether the page (1-based) is rendered at the present size, ready to show.
    Q_INVOKABLE bool isReady(int page) const;
    const RenderCache &pageCache() const { return m_pages; }
    const RenderCache &thumbnailCache() const { return m_thumbnails; }
    // The worker, for measurements.
    const PdfEngine *engine() const { return m_engine; }

    Q_INVOKABLE void goToPage(int page);
    // Moves the view over a zoomed page by `dx`, `dy` (scrolling: positive is right and down).
    Q_INVOKABLE void scrollBy(qreal dx, qreal dy) { pan(QPointF(-dx, -dy)); }
    Q_INVOKABLE void nextPage() { goToPage(currentPage() + 1); }
    // A screenful on through a page larger than the view, then the next page from its top.
    Q_INVOKABLE void nextScreen();
    // A screenful back, then the previous page from its bottom.
    Q_INVOKABLE void previousScreen();
    Q_INVOKABLE void previousPage() { goToPage(currentPage() - 1); }
    Q_INVOKABLE void firstPage() { goToPage(1); }
    Q_INVOKABLE void lastPage() { goToPage(pageCount()); }
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void nextHit();
    Q_INVOKABLE void previousHit();
    Q_INVOKABLE void clearSearch();
    // Ends the running search where it is; the hits found so far stay.
    Q_INVOKABLE void stopSearch();
    // Puts the selected text on the clipboard; false when nothing is selected.
    Q_INVOKABLE bool copySelection();
    Q_INVOKABLE void clearSelection();
    // The text between two points of the page shown, in the view's coordinates (as a drag
    // selects it), or the word at one point.
    Q_INVOKABLE void selectBetween(QPointF from, QPointF to);
    Q_INVOKABLE void selectWordAt(QPointF at);

    // Thumbnails: the items showing them register while they exist.
    QImage thumbnail(int page) const;
    void addThumbnail(PdfThumbnail *item);
    void removeThumbnail(PdfThumbnail *item);
    void thumbnailChanged();

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void currentPageChanged();
    void zoomChanged();
    void fitChanged();
    void highlightColorChanged();
    void pageModeChanged();
    void searchChanged();
    void failedChanged();
    void selectionChanged();
    void documentLoaded(int pageCount);
    // Every change of the page shown, 1-based.
    void pageChanged(int page);
    // A click or tap without a drag, at this fraction of the width.
    void tapped(qreal fraction);
    // A thumbnail (0-based page) is ready or was dropped.
    void thumbnailReady(int page);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void load();
    void onOpened(int pageCount, const QList<QSizeF> &pointSizes);
    void onPageSizesCorrected(const QList<int> &pages, const QList<QSizeF> &pointSizes);
    void onRendered(const RenderRequest &request, const QImage &image);
    void onThumbnailRendered(const RenderRequest &request, const QImage &image);
    void onHits(int token, const QList<TextHit> &hits);
    void onHitsLocated(int page, const QList<int> &starts, const QList<QList<QRectF>> &rects);
    void onSelected(int token, int page, const QList<QRectF> &rects, const QString &text);
    void requestPages();
    void requestThumbnails();
    void readOutline();
    qreal pixelRatio() const;
    QSize fittedPixelSize(int page) const;
    QSize zoomedPixelSize() const;
    QRect wantedClip() const;
    QRectF pageRect(int page) const;
    // The page's size in the view at a zoom of 1.
    QSizeF fittedSize(int page) const;
    // Whether the page shown is larger than the view (it scrolls).
    bool overflows() const;
    // Keeps the top (or the bottom) of the page shown in view, through changes of the view's
    // size, until the member moves the page.
    void showEdge(bool top);
    QPointF toPagePoint(QPointF position) const;
    void clampPan();
    void showHit(int index);
    std::pair<QList<TextHit>::const_iterator, QList<TextHit>::const_iterator> hitsOn(
        int page) const;
    void locateHits();
    void pan(QPointF by);
    int priorityOf(const RenderCache::Entry &entry) const;

    QPointer<PdfSource> m_source;
    QThread m_thread;
    PdfEngine *m_engine = nullptr;
    QList<QSizeF> m_pointSizes;
    RenderCache m_pages{pageCacheLimit};
    RenderCache m_thumbnails{thumbnailCacheLimit};
    QSet<PdfThumbnail *> m_thumbnailItems;
    bool m_thumbnailsRequested = false;
    OutlineModel m_outline;
    int m_page = 0;
    qreal m_zoom = 1;
    Fit m_fit = Fit::Page;
    enum class Edge { None, Top, Bottom };
    Edge m_pinned = Edge::Top;
    QPointF m_pan;
    PageMode m_pageMode = PageMode::Normal;
    QColor m_highlightColor = QColor(0x2b, 0x5a, 0xb3);

    QList<TextHit> m_hits;
    int m_hitLength = 0;
    // Rectangles of the hits of a page, by their start, once the engine has located them.
    QHash<int, QHash<int, QList<QRectF>>> m_hitRects;
    QSet<int> m_locating;
    int m_currentHit = -1;
    int m_searchToken = 0;
    int m_searchedPages = 0;
    bool m_searchCompleted = false;
    bool m_searchCancelled = false;
    bool m_bookHasText = true;
    bool m_failed = false;

    int m_selectionToken = 0;
    int m_selectionAnswered = 0;
    int m_selectionPage = -1;
    QList<QRectF> m_selectionRects;
    QString m_selectedText;
    // A mouse drag that selected nothing turns the page once its selection is known empty.
    int m_swipeToken = 0;
    int m_swipeDirection = 0;

    QPointF m_pressPosition;
    QPointF m_lastPosition;
    bool m_dragged = false;
    bool m_touch = false;
    bool m_afterDoubleClick = false;
    // A click is a tap only once no second click has made it a double click: a tap may hide
    // the bars and move the page under the pointer.
    QTimer m_tapTimer;
    qreal m_tapFraction = 0.5;
    int m_wheelAccumulator = 0;
};

}  // namespace halora
