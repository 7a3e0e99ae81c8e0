/*
 * Shows one page's thumbnail from the image its PdfView holds, and asks that view to plan
 * thumbnail renders whenever the item's page, size, visibility or scene changes. setView registers
 * the item with the view and connects the view's signals to refresh. The registration is undone
 * when the view changes or the item is destroyed. refresh repaints and recomputes ready; paint
 * reads the image again each time. The page property is 1-based while the view's thumbnails are
 * 0-based, hence m_page - 1 throughout; the default page 0 is never requested for rendering.
 */
#include "reader/pdf_thumbnail.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

#include "reader/pdf_view.h"

namespace halora {

PdfThumbnail::PdfThumbnail(QQuickItem *parent) : QQuickPaintedItem(parent) {
    // Transparent, so the margin around a page of another shape shows whatever lies beneath the
    // item.
    setFillColor(Qt::transparent);
}

PdfThumbnail::~PdfThumbnail() {
    // The view keeps raw pointers to its items and calls them while planning renders, so a
    // destroyed item must leave its set.
    if (m_view)
        m_view->removeThumbnail(this);
}

void PdfThumbnail::setView(PdfView *view) {
    if (view == m_view)
        return;
    // The old view is left first, with every connection from it, so its signals stop refreshing
    // this item.
    if (m_view) {
        m_view->removeThumbnail(this);
        disconnect(m_view, nullptr, this, nullptr);
    }
    m_view = view;
    if (m_view) {
        m_view->addThumbnail(this);
        // The signal carries a 0-based page: an item showing page 3 waits for 2.
        connect(m_view, &PdfView::thumbnailReady, this, [this](int page) {
            if (page == m_page - 1)
                refresh();
        });
        connect(m_view, &PdfView::pageModeChanged, this, &PdfThumbnail::refresh);
        connect(m_view, &PdfView::documentLoaded, this, &PdfThumbnail::refresh);
    }
    // Runs for a null view too, so that ready falls back to false.
    refresh();
    emit viewChanged();
}

void PdfThumbnail::setPage(int page) {
    if (page == m_page)
        return;
    m_page = page;
    // The view collects such calls into one queued plan, so a list scrolling many items asks once.
    if (m_view)
        m_view->thumbnailChanged();
    refresh();
    emit pageChanged();
}

QSize PdfThumbnail::pixelSizeFor(const QSizeF &points) const {
    if (points.isEmpty() || width() <= 0 || height() <= 0)
        return {};
    // Fits the page in the item keeping its shape, then scales to device pixels and rounds up: a
    // 612x792 point page in a 100x200 item gives 100x129.4, at ratio 2 that is 200x259.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSizeF fitted = points.scaled(size(), Qt::KeepAspectRatio) * ratio;
    return QSize(int(std::ceil(fitted.width())), int(std::ceil(fitted.height())));
}

void PdfThumbnail::refresh() {
    // Ready only while the view holds an image in the current tone for this page.
    const bool ready = m_view && !m_view->thumbnail(m_page - 1).isNull();
    update();
    if (ready != m_ready) {
        m_ready = ready;
        emit readyChanged();
    }
}

void PdfThumbnail::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A larger item may need a sharper image; the view asks again when the cached width is
    // smaller.
    if (m_view && newGeometry.size() != oldGeometry.size())
        m_view->thumbnailChanged();
}

void PdfThumbnail::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickPaintedItem::itemChange(change, value);
    // Hidden items are skipped when renders are planned, and a new window may have another pixel
    // ratio.
    if (m_view && (change == ItemVisibleHasChanged || change == ItemSceneChange))
        m_view->thumbnailChanged();
}

void PdfThumbnail::paint(QPainter *painter) {
    if (!m_view)
        return;
    const QImage image = m_view->thumbnail(m_page - 1);
    if (image.isNull()) {
        // Until the image arrives the whole item shows the tone's paper colour.
        painter->fillRect(boundingRect(), m_view->paperColor());
        return;
    }
    // Centred with its shape kept; on a dense display the image has more pixels than the item.
    const QSizeF shown = QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                        shown);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
}

}  // namespace halora
