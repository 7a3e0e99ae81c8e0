#include "reader/pdf_engine.h"

#include <QMetaEnum>
#include <QPainter>
#include <QPdfSelection>
#include <QPolygonF>
#include <memory>

#include "core/log_categories.h"

namespace halora {

namespace {

// Pages searched between two looks at the render queue.
constexpr int searchPagesPerStep = 16;

}  // namespace

PdfEngine::PdfEngine(QObject *parent) : QObject(parent), m_buffer(this), m_document(this) {}

void PdfEngine::open(const QByteArray &bytes) {
    m_bytes = bytes;
    m_buffer.setData(m_bytes);
    m_buffer.open(QIODevice::ReadOnly);
    // Loading may finish on the spot or later: listen before starting, and answer once.
    auto answered = std::make_shared<bool>(false);
    const auto finish = [this, answered] {
        if (*answered || m_document.status() == QPdfDocument::Status::Loading)
            return;
        *answered = true;
        disconnect(&m_document, &QPdfDocument::statusChanged, this, nullptr);
        if (m_document.status() == QPdfDocument::Status::Ready) {
            QList<QSizeF> sizes;
            sizes.reserve(m_document.pageCount());
            for (int page = 0; page < m_document.pageCount(); ++page)
                sizes.append(m_document.pagePointSize(page));
            m_texts = QList<std::optional<QString>>(m_document.pageCount());
            m_nextTextPage = 0;
            emit opened(m_document.pageCount(), sizes);
            schedule();
        } else {
            qCWarning(
                lcReader, "The book could not be opened as a PDF (%s)",
                QMetaEnum::fromType<QPdfDocument::Error>().valueToKey(int(m_document.error())));
            emit failed();
        }
    };
    connect(&m_document, &QPdfDocument::statusChanged, this, finish);
    m_document.load(&m_buffer);
    finish();
}

void PdfEngine::want(const QList<int> &pages, const QList<QSize> &sizes) {
    m_wantedPages = pages;
    m_wantedSizes = sizes;
    schedule();
}

void PdfEngine::search(const QString &text, int token) {
    m_needle = text;
    m_token = token;
    m_nextSearchPage = text.isEmpty() ? -1 : 0;
    if (text.isEmpty())
        emit searchFinished(token);
    schedule();
}

void PdfEngine::stopSearch() {
    m_nextSearchPage = -1;
}

void PdfEngine::schedule() {
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &PdfEngine::work, Qt::QueuedConnection);
}

void PdfEngine::work() {
    m_scheduled = false;
    if (m_document.status() != QPdfDocument::Status::Ready)
        return;
    if (!m_wantedPages.isEmpty()) {
        const int page = m_wantedPages.takeFirst();
        const QSize size = m_wantedSizes.takeFirst();
        if (page >= 0 && page < m_document.pageCount() && !size.isEmpty()) {
            QImage image = m_document.render(page, size);
            // Pages render on a transparent background; paper is white.
            QImage paper(image.size(), QImage::Format_ARGB32_Premultiplied);
            paper.fill(Qt::white);
            {
                QPainter painter(&paper);
                painter.drawImage(0, 0, image);
            }
            emit rendered(page, size, paper);
        }
    } else if (m_nextSearchPage >= 0) {
        searchSome();
    } else {
        readAhead();
    }
    if (!m_wantedPages.isEmpty() || m_nextSearchPage >= 0 || m_nextTextPage < m_texts.size())
        schedule();
}

QList<int> PdfEngine::occurrences(const QString &text, const QString &needle) {
    QList<int> found;
    if (needle.isEmpty())
        return found;
    for (int at = text.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(needle, at + needle.size(), Qt::CaseInsensitive))
        found.append(at);
    return found;
}

const QString &PdfEngine::pageText(int page) {
    std::optional<QString> &text = m_texts[page];
    if (!text)
        text = m_document.getAllText(page).text();
    return *text;
}

void PdfEngine::readAhead() {
    const int end = std::min<int>(m_nextTextPage + 4, int(m_texts.size()));
    for (; m_nextTextPage < end; ++m_nextTextPage)
        pageText(m_nextTextPage);
}

void PdfEngine::searchSome() {
    const int end = std::min(m_nextSearchPage + searchPagesPerStep, m_document.pageCount());
    for (int page = m_nextSearchPage; page < end; ++page) {
        const QList<int> starts = occurrences(pageText(page), m_needle);
        if (starts.isEmpty())
            continue;
        QList<QList<QRectF>> hits;
        for (const int start : starts) {
            QList<QRectF> rects;
            const QPdfSelection selection =
                m_document.getSelectionAtIndex(page, start, int(m_needle.size()));
            for (const QPolygonF &polygon : selection.bounds())
                rects.append(polygon.boundingRect());
            hits.append(rects);
        }
        emit hitsFound(m_token, page, hits);
    }
    m_nextSearchPage = end < m_document.pageCount() ? end : -1;
    if (m_nextSearchPage < 0)
        emit searchFinished(m_token);
}

}  // namespace halora
