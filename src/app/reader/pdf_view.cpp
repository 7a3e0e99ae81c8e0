#include "reader/pdf_view.h"

#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

#include "reader/pdf_engine.h"

namespace halora {

namespace {

// Pages kept rendered on either side of the current one.
constexpr int aheadPages = 2;
constexpr qreal dragThreshold = 10;
constexpr qreal swipeDistance = 60;

}  // namespace

PdfView::PdfView(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setFillColor(Qt::transparent);
    m_engine = new PdfEngine;
    m_engine->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    connect(m_engine, &PdfEngine::opened, this, &PdfView::onOpened);
    connect(m_engine, &PdfEngine::failed, this, [this] {
        m_failed = true;
        emit failedChanged();
    });
    connect(m_engine, &PdfEngine::rendered, this, &PdfView::onRendered);
    connect(m_engine, &PdfEngine::hitsFound, this, &PdfView::onHits);
    connect(m_engine, &PdfEngine::searchFinished, this, [this](int token) {
        if (token != m_searchToken)
            return;
        m_searchCompleted = true;
        emit searchChanged();
    });
    m_thread.setObjectName(QStringLiteral("pdf-engine"));
    m_thread.start();
}

PdfView::~PdfView() {
    QMetaObject::invokeMethod(m_engine, &PdfEngine::stopSearch, Qt::QueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void PdfView::setSource(PdfSource *source) {
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &PdfSource::changed, this, &PdfView::load);
    emit sourceChanged();
    load();
}

void PdfView::load() {
    if (!m_source || m_source->isEmpty() || !m_pointSizes.isEmpty())
        return;
    QMetaObject::invokeMethod(m_engine, "open", Qt::QueuedConnection,
                              Q_ARG(QByteArray, m_source->bytes()));
}

void PdfView::onOpened(int pageCount, const QList<QSizeF> &pointSizes) {
    m_pointSizes = pointSizes;
    m_page = std::clamp(m_page, 0, std::max(0, pageCount - 1));
    requestPages();
    emit documentLoaded(pageCount);
    emit currentPageChanged();
}

QRectF PdfView::pageRect(int page) const {
    if (page < 0 || page >= m_pointSizes.size() || width() <= 0 || height() <= 0)
        return {};
    const QSizeF points = m_pointSizes.at(page);
    const QSizeF fitted = points.scaled(size(), Qt::KeepAspectRatio) * m_zoom;
    const QPointF origin((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
    return QRectF(origin + m_pan, fitted);
}

QSize PdfView::pixelSizeFor(int page) const {
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QRectF rect = pageRect(page);
    return QSize(int(std::ceil(rect.width() * ratio)), int(std::ceil(rect.height() * ratio)));
}

bool PdfView::isReady(int page) const {
    const auto found = m_pages.constFind(page - 1);
    return found != m_pages.cend() && found->size() == pixelSizeFor(page - 1);
}

void PdfView::requestPages() {
    if (m_pointSizes.isEmpty())
        return;
    QList<int> pages;
    QList<QSize> sizes;
    const QList<int> order = {m_page, m_page + 1, m_page - 1, m_page + 2, m_page - 2};
    for (const int page : order) {
        if (page < 0 || page >= m_pointSizes.size())
            continue;
        const QSize wanted = pixelSizeFor(page);
        if (m_pages.value(page).size() != wanted) {
            pages.append(page);
            sizes.append(wanted);
        }
    }
    // Forget pages far from the one shown.
    for (auto it = m_pages.begin(); it != m_pages.end();)
        it = std::abs(it.key() - m_page) > aheadPages ? m_pages.erase(it) : std::next(it);
    QMetaObject::invokeMethod(m_engine, "want", Qt::QueuedConnection, Q_ARG(QList<int>, pages),
                              Q_ARG(QList<QSize>, sizes));
}

void PdfView::onRendered(int page, QSize size, const QImage &image) {
    if (std::abs(page - m_page) > aheadPages || size != pixelSizeFor(page))
        return;
    m_pages.insert(page, image);
    if (page == m_page)
        update();
}

void PdfView::goToPage(int page) {
    if (m_pointSizes.isEmpty())
        return;
    const int index = std::clamp(page - 1, 0, int(m_pointSizes.size()) - 1);
    if (index == m_page)
        return;
    m_page = index;
    m_pan = {};
    if (!qFuzzyCompare(m_zoom, 1.0)) {
        m_zoom = 1;
        emit zoomChanged();
    }
    requestPages();
    update();
    emit currentPageChanged();
    emit pageChanged(m_page + 1);
}

void PdfView::setZoom(qreal zoom) {
    zoom = std::clamp(zoom, 1.0, 3.0);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    clampPan();
    requestPages();
    update();
    emit zoomChanged();
}

void PdfView::clampPan() {
    const QRectF rect = pageRect(m_page).translated(-m_pan);
    const qreal spareX = std::max(0.0, (rect.width() - width()) / 2);
    const qreal spareY = std::max(0.0, (rect.height() - height()) / 2);
    m_pan.setX(std::clamp(m_pan.x(), -spareX, spareX));
    m_pan.setY(std::clamp(m_pan.y(), -spareY, spareY));
}

void PdfView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        clampPan();
        requestPages();
    }
}

void PdfView::paint(QPainter *painter) {
    const QRectF rect = pageRect(m_page);
    if (rect.isEmpty())
        return;
    painter->fillRect(rect, Qt::white);
    const QImage image = m_pages.value(m_page);
    if (!image.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, image.size() != rect.size());
        painter->drawImage(rect, image);
    }
    // Search hits of this page: the current one stronger than the others.
    const qreal scale = rect.width() / m_pointSizes.at(m_page).width();
    for (int i = 0; i < m_hits.size(); ++i) {
        if (m_hits[i].page != m_page)
            continue;
        QColor colour = m_highlightColor;
        colour.setAlphaF(i == m_currentHit ? 0.5f : 0.25f);
        for (const QRectF &hit : m_hits[i].rects)
            painter->fillRect(QRectF(rect.topLeft() + hit.topLeft() * scale, hit.size() * scale),
                              colour);
    }
}

void PdfView::search(const QString &text) {
    m_hits.clear();
    m_currentHit = -1;
    m_searchCompleted = false;
    ++m_searchToken;
    QMetaObject::invokeMethod(m_engine, "search", Qt::QueuedConnection, Q_ARG(QString, text),
                              Q_ARG(int, m_searchToken));
    update();
    emit searchChanged();
}

void PdfView::onHits(int token, int page, const QList<QList<QRectF>> &hits) {
    if (token != m_searchToken)
        return;
    for (const QList<QRectF> &rects : hits)
        m_hits.append({page, rects});
    // The first hit shows as soon as it is found.
    if (m_currentHit < 0)
        showHit(0);
    else if (page == m_page)
        update();
    emit searchChanged();
}

void PdfView::showHit(int index) {
    if (m_hits.isEmpty())
        return;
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

void PdfView::clearSearch() {
    QMetaObject::invokeMethod(m_engine, &PdfEngine::stopSearch, Qt::QueuedConnection);
    m_searchToken = 0;
    m_hits.clear();
    m_currentHit = -1;
    m_searchCompleted = false;
    update();
    emit searchChanged();
}

void PdfView::wheelEvent(QWheelEvent *event) {
    const int delta = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        setZoom(m_zoom + (delta > 0 ? 0.25 : -0.25));
    } else if (m_zoom > 1) {
        m_pan += QPointF(event->angleDelta().x(), delta) / 2;
        clampPan();
        update();
    } else {
        // One notch of a wheel turns one page; touchpads add up to a notch first.
        m_wheelAccumulator += delta;
        if (std::abs(m_wheelAccumulator) >= 120) {
            m_wheelAccumulator > 0 ? previousPage() : nextPage();
            m_wheelAccumulator = 0;
        }
    }
    event->accept();
}

void PdfView::mousePressEvent(QMouseEvent *event) {
    m_pressPosition = m_lastPosition = event->position();
    m_dragged = false;
    event->accept();
}

void PdfView::mouseMoveEvent(QMouseEvent *event) {
    if ((event->position() - m_pressPosition).manhattanLength() > dragThreshold)
        m_dragged = true;
    if (m_zoom > 1) {
        m_pan += event->position() - m_lastPosition;
        clampPan();
        update();
    }
    m_lastPosition = event->position();
}

void PdfView::mouseReleaseEvent(QMouseEvent *event) {
    const QPointF moved = event->position() - m_pressPosition;
    if (!m_dragged) {
        emit tapped(width() > 0 ? event->position().x() / width() : 0.5);
    } else if (m_zoom <= 1 && std::abs(moved.x()) > swipeDistance &&
               std::abs(moved.x()) > std::abs(moved.y())) {
        moved.x() < 0 ? nextPage() : previousPage();
    }
}

}  // namespace halora
