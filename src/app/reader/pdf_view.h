#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QThread>

#include "reader/pdf_source.h"

namespace halora {

class PdfEngine;

// The book viewer: one page at a time, paged horizontally, zoomable from 1 to 3, with search
// hits highlighted. Pages are rendered on a worker thread, and the pages beside the current one
// are rendered ahead so that turning to them shows at once.
class PdfView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halora::PdfSource *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY documentLoaded)
    Q_PROPERTY(qreal zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    Q_PROPERTY(QColor highlightColor MEMBER m_highlightColor NOTIFY highlightColorChanged)
    Q_PROPERTY(int searchTotal READ searchTotal NOTIFY searchChanged)
    // 1-based; 0 while there is no current hit.
    Q_PROPERTY(int searchCurrent READ searchCurrent NOTIFY searchChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchChanged)
    Q_PROPERTY(bool searchCompleted READ searchCompleted NOTIFY searchChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
public:
    explicit PdfView(QQuickItem *parent = nullptr);
    ~PdfView() override;

    PdfSource *source() const { return m_source; }
    void setSource(PdfSource *source);
    int currentPage() const { return m_page + 1; }
    int pageCount() const { return int(m_pointSizes.size()); }
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    int searchTotal() const { return int(m_hits.size()); }
    int searchCurrent() const { return m_currentHit + 1; }
    bool searching() const { return m_searchToken > 0 && !m_searchCompleted; }
    bool searchCompleted() const { return m_searchCompleted; }
    bool failed() const { return m_failed; }
    // Whether the page (1-based) is rendered at the present size, ready to show.
    Q_INVOKABLE bool isReady(int page) const;

    Q_INVOKABLE void goToPage(int page);
    Q_INVOKABLE void nextPage() { goToPage(currentPage() + 1); }
    Q_INVOKABLE void previousPage() { goToPage(currentPage() - 1); }
    Q_INVOKABLE void firstPage() { goToPage(1); }
    Q_INVOKABLE void lastPage() { goToPage(pageCount()); }
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void nextHit();
    Q_INVOKABLE void previousHit();
    Q_INVOKABLE void clearSearch();

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void currentPageChanged();
    void zoomChanged();
    void highlightColorChanged();
    void searchChanged();
    void failedChanged();
    void documentLoaded(int pageCount);
    // Every change of the page shown, 1-based.
    void pageChanged(int page);
    // A click or tap without a drag, at this fraction of the width.
    void tapped(qreal fraction);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Hit {
        int page;
        QList<QRectF> rects;
    };

    void load();
    void onOpened(int pageCount, const QList<QSizeF> &pointSizes);
    void onRendered(int page, QSize size, const QImage &image);
    void onHits(int token, int page, const QList<QList<QRectF>> &hits);
    void requestPages();
    QSize pixelSizeFor(int page) const;
    QRectF pageRect(int page) const;
    void clampPan();
    void showHit(int index);

    QPointer<PdfSource> m_source;
    QThread m_thread;
    PdfEngine *m_engine = nullptr;
    QList<QSizeF> m_pointSizes;
    QHash<int, QImage> m_pages;
    int m_page = 0;
    qreal m_zoom = 1;
    QPointF m_pan;
    QColor m_highlightColor = QColor(0x2b, 0x5a, 0xb3);
    QList<Hit> m_hits;
    int m_currentHit = -1;
    int m_searchToken = 0;
    bool m_searchCompleted = false;
    bool m_failed = false;
    QPointF m_pressPosition;
    QPointF m_lastPosition;
    bool m_dragged = false;
    int m_wheelAccumulator = 0;
};

}  // namespace halora
