#pragma once

#include <QBitArray>
#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <optional>

namespace halora {

// One image the viewer wants: `page` (0-based) at `pageSize` pixels, only `clip` of it when
// that is not empty, in a page tone.
struct RenderRequest {
    int page = -1;
    QSize pageSize;
    QRect clip;
    int tone = 0;
    bool operator==(const RenderRequest &) const = default;
};

// One search hit: where it starts in the text of its page.
struct TextHit {
    int page = -1;
    int start = 0;
    bool operator==(const TextHit &) const = default;
};

// The PDF work of one viewer, on a thread of its own: opening, rendering pages and thumbnails,
// selecting text and searching. Renders always go first; the rest
// proceeds a little at a time in between, so a page turn never waits. When there is nothing
// else to do and no page was wanted for a moment, the sizes of the pages not measured at opening
// are measured, then the text of the pages is read ahead; once every page has been read it is
// announced, so that it can be stored, and a whole-book search only scans text in memory.
class PdfEngine : public QObject {
    Q_OBJECT
public:
    explicit PdfEngine(QObject *parent = nullptr);

    // All of these are called through queued invocations from the viewer's thread.
    Q_INVOKABLE void open(const QByteArray &bytes);
    // The text of every page, read earlier. Ignored when it does not fit the book.
    Q_INVOKABLE void setPageTexts(const QStringList &texts);
    // The pages wanted now, most wanted first. Replaces the previous wish list, so pages turned
    // past quickly are never rendered.
    Q_INVOKABLE void want(const QList<halora::RenderRequest> &requests);
    // The same for thumbnails, which come after pages.
    Q_INVOKABLE void wantThumbnails(const QList<halora::RenderRequest> &requests);
    Q_INVOKABLE void search(const QString &text, int token);
    Q_INVOKABLE void stopSearch();
    // The rectangles of hits of `length` characters on `page`, for drawing them.
    Q_INVOKABLE void locateHits(int page, const QList<int> &starts, int length);
    // The text between two points of a page (in page points), or the word at one point.
    Q_INVOKABLE void select(int page, QPointF from, QPointF to, int token);
    Q_INVOKABLE void selectWord(int page, QPointF at, int token);

    // Every hit of `needle` in `text`, ignoring case: start indexes.
    static QList<int> occurrences(const QString &text, const QString &needle);
    // How many pages had their text read from the PDF (a search of texts stored earlier reads
    // none). Safe to read from any thread.
    int pagesTextRead() const { return m_pagesTextRead.load(); }

signals:
    // The sizes of the pages in points. Only the first pages are measured by then; the others
    // are taken to be like the first, and those that are not follow in pageSizesCorrected.
    void opened(int pageCount, const QList<QSizeF> &pointSizes);
    void pageSizesCorrected(const QList<int> &pages, const QList<QSizeF> &pointSizes);
    void failed();
    void rendered(const halora::RenderRequest &request, const QImage &image);
    void thumbnailRendered(const halora::RenderRequest &request, const QImage &image);
    void hitsFound(int token, const QList<halora::TextHit> &hits);
    // Pages searched so far, of all.
    void searchProgress(int token, int searched, int pageCount);
    // `hasText` is false when no page of the book has any text.
    void searchFinished(int token, bool hasText);
    void hitsLocated(int page, const QList<int> &starts, const QList<QList<QRectF>> &rects);
    void selected(int token, int page, const QList<QRectF> &rects, const QString &text);
    void pageTextsRead(const QStringList &texts);

private:
    void schedule();
    void work();
    void render(const RenderRequest &request, bool thumbnail);
    // Measures the next `pages` pages not measured yet, stopping after `milliseconds` unless
    // that is negative.
    void measureSizes(int pages, qint64 milliseconds = -1);
    // Measures `page` unless it was; whether its size differs from the one announced.
    bool measure(int page);
    QPdfSelection selectBetween(int page, QPointF from, QPointF to);
    void searchSome();
    void readAhead();
    bool hasAllTexts() const;
    bool readingPaused() const;
    const QString &pageText(int page);

    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument m_document;
    QList<QSizeF> m_sizes;
    QBitArray m_measured;
    int m_nextSizePage = 0;
    QList<int> m_correctedPages;
    QList<RenderRequest> m_wanted;
    QList<RenderRequest> m_wantedThumbnails;
    struct HitQuery {
        int page;
        QList<int> starts;
        int length;
    };
    QList<HitQuery> m_hitQueries;
    struct Selection {
        int token;
        int page;
        QPointF from;
        QPointF to;
        bool word;
    };
    std::optional<Selection> m_selection;
    QString m_needle;
    int m_token = 0;
    int m_nextSearchPage = -1;
    QList<std::optional<QString>> m_texts;
    QStringList m_storedTexts;
    int m_nextTextPage = 0;
    bool m_textsAnnounced = false;
    bool m_scheduled = false;
    QElapsedTimer m_lastWish;
    QTimer m_resume;
    std::atomic<int> m_pagesTextRead = 0;
};

}  // namespace halora

Q_DECLARE_METATYPE(halora::RenderRequest)
Q_DECLARE_METATYPE(halora::TextHit)
