#include "reader/pdf_engine.h"

#include <QElapsedTimer>
#include <QLineF>
#include <QMetaEnum>
#include <QPdfSelection>
#include <QPolygonF>
#include <algorithm>
#include <memory>

#include "core/log_categories.h"
#include "reader/page_tone.h"

namespace halora {

namespace {

// How long one step of a search may keep renders waiting; reading ahead takes one page a step.
constexpr qint64 searchStepMs = 8;
// How long reading ahead rests after the pages wanted last changed.
constexpr qint64 readAheadPauseMs = 300;
// How far, in points, an end of a selection off the text moves at a time to find text, at most
// how many times, and how far beside a point a character is looked for.
constexpr qreal selectionStep = 10;
constexpr int selectionSteps = 24;
constexpr qreal selectionProbe = 6;
// Points within this height are on one line.
constexpr qreal lineSlack = 4;
// The pages measured before a book is announced open; the later ones are measured a few at a
// time while nothing else waits (measuring every page of a long book takes a second or more).
constexpr int pagesMeasuredAtOpen = 64;
constexpr int pagesMeasuredPerStep = 16;
// A step of measuring ends after this long, so that a page wanted meanwhile waits little.
constexpr qint64 measureStepMs = 1;

QList<QRectF> rectanglesOf(const QPdfSelection &selection) {
    QList<QRectF> rects;
    for (const QPolygonF &polygon : selection.bounds())
        rects.append(polygon.boundingRect());
    return rects;
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

}  // namespace

PdfEngine::PdfEngine(QObject *parent)
    : QObject(parent), m_buffer(this), m_document(this), m_resume(this) {
    m_resume.setSingleShot(true);
    connect(&m_resume, &QTimer::timeout, this, &PdfEngine::schedule);
    qRegisterMetaType<RenderRequest>();
    qRegisterMetaType<TextHit>();
}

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
            const int pageCount = m_document.pageCount();
            // Pages not measured yet are taken to be like the first until they are.
            m_sizes =
                QList<QSizeF>(pageCount, pageCount > 0 ? m_document.pagePointSize(0) : QSizeF());
            m_measured = QBitArray(pageCount);
            m_nextSizePage = 0;
            measureSizes(pagesMeasuredAtOpen);
            m_correctedPages.clear();
            m_texts = QList<std::optional<QString>>(pageCount);
            m_nextTextPage = 0;
            setPageTexts(m_storedTexts);
            emit opened(pageCount, m_sizes);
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

void PdfEngine::setPageTexts(const QStringList &texts) {
    m_storedTexts = texts;
    // Before the book is open the texts wait for it; texts of another book are left alone.
    if (texts.isEmpty() || m_texts.size() != texts.size())
        return;
    for (int page = 0; page < texts.size(); ++page)
        if (!m_texts[page])
            m_texts[page] = texts[page];
    m_nextTextPage = int(m_texts.size());
    // These came from storage: nothing new to announce.
    m_textsAnnounced = true;
    m_storedTexts.clear();
}

void PdfEngine::want(const QList<RenderRequest> &requests) {
    m_wanted = requests;
    m_lastWish.start();
    schedule();
}

void PdfEngine::wantThumbnails(const QList<RenderRequest> &requests) {
    m_wantedThumbnails = requests;
    schedule();
}

void PdfEngine::search(const QString &text, int token) {
    m_needle = text;
    m_token = token;
    m_nextSearchPage = text.isEmpty() ? -1 : 0;
    if (text.isEmpty())
        emit searchFinished(token, true);
    schedule();
}

void PdfEngine::stopSearch() {
    m_nextSearchPage = -1;
}

void PdfEngine::locateHits(int page, const QList<int> &starts, int length) {
    m_hitQueries.append({page, starts, length});
    schedule();
}

void PdfEngine::select(int page, QPointF from, QPointF to, int token) {
    m_selection = Selection{token, page, from, to, false};
    schedule();
}

void PdfEngine::selectWord(int page, QPointF at, int token) {
    m_selection = Selection{token, page, at, at, true};
    schedule();
}

void PdfEngine::schedule() {
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &PdfEngine::work, Qt::QueuedConnection);
}

bool PdfEngine::hasAllTexts() const {
    return m_nextTextPage >= m_texts.size();
}

void PdfEngine::work() {
    m_scheduled = false;
    if (m_document.status() != QPdfDocument::Status::Ready)
        return;
    const int pageCount = m_document.pageCount();
    if (m_selection) {
        const Selection wanted = *std::exchange(m_selection, std::nullopt);
        if (wanted.page >= 0 && wanted.page < pageCount) {
            std::optional<QPdfSelection> selection;
            if (!wanted.word) {
                selection = selectBetween(wanted.page, wanted.from, wanted.to);
            } else {
                // The character under the point: the start of a selection from it to a little
                // to its right, or the end of one from a little to its left.
                int index = -1;
                for (const qreal dx : {2.0, 4.0, 8.0}) {
                    const QPdfSelection right = m_document.getSelection(
                        wanted.page, wanted.from, wanted.from + QPointF(dx, 0));
                    if (!right.text().isEmpty()) {
                        index = right.startIndex();
                        break;
                    }
                    const QPdfSelection left = m_document.getSelection(
                        wanted.page, wanted.from - QPointF(dx, 0), wanted.from);
                    if (!left.text().isEmpty()) {
                        index = left.endIndex();
                        break;
                    }
                }
                const QString &text = pageText(wanted.page);
                if (index >= 0 && index < text.size() && isWordCharacter(text[index])) {
                    int start = index, end = index + 1;
                    while (start > 0 && isWordCharacter(text[start - 1]))
                        --start;
                    while (end < text.size() && isWordCharacter(text[end]))
                        ++end;
                    selection = m_document.getSelectionAtIndex(wanted.page, start, end - start);
                }
            }
            emit selected(wanted.token, wanted.page,
                          selection ? rectanglesOf(*selection) : QList<QRectF>(),
                          selection ? selection->text() : QString());
        }
    } else if (!m_wanted.isEmpty()) {
        render(m_wanted.takeFirst(), false);
    } else if (!m_hitQueries.isEmpty()) {
        const HitQuery query = m_hitQueries.takeFirst();
        QList<QList<QRectF>> rects;
        if (query.page >= 0 && query.page < pageCount) {
            for (const int start : query.starts)
                rects.append(
                    rectanglesOf(m_document.getSelectionAtIndex(query.page, start, query.length)));
            emit hitsLocated(query.page, query.starts, rects);
        }
    } else if (!m_wantedThumbnails.isEmpty()) {
        render(m_wantedThumbnails.takeFirst(), true);
    } else if (m_nextSearchPage >= 0) {
        searchSome();
    } else if (readingPaused()) {
        // Pages are being turned: measuring and reading ahead wait (below).
    } else if (m_nextSizePage < m_sizes.size()) {
        measureSizes(pagesMeasuredPerStep, measureStepMs);
    } else {
        readAhead();
    }
    if (!m_correctedPages.isEmpty()) {
        QList<QSizeF> sizes;
        for (const int page : std::as_const(m_correctedPages))
            sizes.append(m_sizes[page]);
        emit pageSizesCorrected(std::exchange(m_correctedPages, {}), sizes);
    }
    if (m_selection || !m_wanted.isEmpty() || !m_hitQueries.isEmpty() ||
        !m_wantedThumbnails.isEmpty() || m_nextSearchPage >= 0) {
        schedule();
    } else if (m_nextSizePage < m_sizes.size() || !hasAllTexts() || !m_textsAnnounced) {
        // Pages are being turned: measuring and reading ahead wait, so that the next turn does
        // not wait for them (a step of either takes milliseconds the library cannot break).
        if (readingPaused())
            m_resume.start(int(readAheadPauseMs - m_lastWish.elapsed()) + 1);
        else
            schedule();
    }
}

bool PdfEngine::readingPaused() const {
    return m_lastWish.isValid() && m_lastWish.elapsed() < readAheadPauseMs;
}

// The text between two points. A drag often starts or ends in a margin or between lines, where
// the library finds no character: such an end moves towards the other end until it lands on
// text.
QPdfSelection PdfEngine::selectBetween(int page, QPointF from, QPointF to) {
    QPdfSelection selection = m_document.getSelection(page, from, to);
    if (!selection.text().isEmpty())
        return selection;
    // Whether a character is at `point`: a selection from it a little to the right, or from a
    // little to the left up to it, has text.
    const auto onText = [&](QPointF point) {
        const QPointF beside(selectionProbe, 0);
        return !m_document.getSelection(page, point, point + beside).text().isEmpty() ||
               !m_document.getSelection(page, point - beside, point).text().isEmpty();
    };
    const auto walk = [&](QPointF start, QPointF toward) -> std::optional<QPointF> {
        const QLineF line(start, toward);
        const int steps = std::min(selectionSteps, int(line.length() / selectionStep));
        for (int step = 0; step <= steps; ++step) {
            const QPointF point = line.pointAt(
                line.length() > 0 ? std::min(1.0, step * selectionStep / line.length()) : 0);
            if (onText(point))
                return point;
        }
        return std::nullopt;
    };
    // Along its own line first (a margin beside it), then straight to the other end (a gap
    // between lines).
    const auto land = [&](QPointF start, QPointF toward) {
        const std::optional<QPointF> beside = walk(start, QPointF(toward.x(), start.y()));
        return beside ? beside : walk(start, toward);
    };
    const std::optional<QPointF> start = land(from, to);
    const std::optional<QPointF> end = start ? land(to, *start) : std::nullopt;
    if (!end)
        return selection;
    selection = m_document.getSelection(page, *start, *end);
    // The character under the later point is left out of a selection; when that point was
    // beyond the text, its last character belongs in.
    const bool endIsLater = end->y() > start->y() + lineSlack ||
                            (std::abs(end->y() - start->y()) <= lineSlack && end->x() > start->x());
    const bool laterMoved = endIsLater ? *end != to : *start != from;
    if (laterMoved && !selection.text().isEmpty())
        selection = m_document.getSelectionAtIndex(
            page, selection.startIndex(), selection.endIndex() - selection.startIndex() + 1);
    return selection;
}

void PdfEngine::measureSizes(int pages, qint64 milliseconds) {
    QElapsedTimer timer;
    timer.start();
    const int end = std::min(int(m_sizes.size()), m_nextSizePage + pages);
    while (m_nextSizePage < end && (milliseconds < 0 || timer.elapsed() < milliseconds))
        measure(m_nextSizePage++);
}

bool PdfEngine::measure(int page) {
    if (m_measured.testBit(page))
        return false;
    m_measured.setBit(page);
    const QSizeF size = m_document.pagePointSize(page);
    if (size == m_sizes[page])
        return false;
    m_sizes[page] = size;
    m_correctedPages.append(page);
    return true;
}

void PdfEngine::render(const RenderRequest &request, bool thumbnail) {
    if (request.page < 0 || request.page >= m_document.pageCount() || request.pageSize.isEmpty())
        return;
    // Asked for at a size taken for it before it was measured, and it is not that size: the
    // viewer hears the right one and asks again.
    if (measure(request.page))
        return;
    QPdfDocumentRenderOptions options;
    QSize size = request.pageSize;
    if (!request.clip.isEmpty()) {
        options.setScaledSize(request.pageSize);
        options.setScaledClipRect(request.clip);
        size = request.clip.size();
    }
    QImage image = m_document.render(request.page, size, options);
    if (image.isNull()) {
        image = QImage(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        applyPageTone(image, PageTone(request.tone));
    } else {
        // Pages render on a transparent background; paper is white. It goes under the page in
        // the same pass that colours it, in place, so the page is never held or walked twice.
        layOnPaper(image, PageTone(request.tone));
    }
    if (thumbnail)
        emit thumbnailRendered(request, image);
    else
        emit rendered(request, image);
}

QList<int> PdfEngine::occurrences(const QString &text, const QString &needle) {
    QList<int> found;
    if (needle.isEmpty())
        return found;
    for (qsizetype at = text.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(needle, at + needle.size(), Qt::CaseInsensitive))
        found.append(int(at));
    return found;
}

const QString &PdfEngine::pageText(int page) {
    std::optional<QString> &text = m_texts[page];
    if (!text) {
        ++m_pagesTextRead;
        text = m_document.getAllText(page).text();
    }
    return *text;
}

void PdfEngine::readAhead() {
    if (m_nextTextPage < m_texts.size())
        pageText(m_nextTextPage++);
    if (hasAllTexts() && !m_textsAnnounced) {
        m_textsAnnounced = true;
        QStringList texts;
        texts.reserve(m_texts.size());
        for (const std::optional<QString> &text : std::as_const(m_texts))
            texts.append(text.value_or(QString()));
        emit pageTextsRead(texts);
    }
}

void PdfEngine::searchSome() {
    QElapsedTimer timer;
    timer.start();
    const int pageCount = m_document.pageCount();
    QList<TextHit> hits;
    int page = m_nextSearchPage;
    for (; page < pageCount && timer.elapsed() < searchStepMs; ++page)
        for (const int start : occurrences(pageText(page), m_needle))
            hits.append({page, start});
    m_nextSearchPage = page < pageCount ? page : -1;
    if (!hits.isEmpty())
        emit hitsFound(m_token, hits);
    emit searchProgress(m_token, page, pageCount);
    if (m_nextSearchPage < 0) {
        const bool hasText = std::any_of(
            m_texts.cbegin(), m_texts.cend(),
            [](const std::optional<QString> &text) { return text && !text->trimmed().isEmpty(); });
        emit searchFinished(m_token, hasText);
    }
}

}  // namespace halora
