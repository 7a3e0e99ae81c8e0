#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPdfDocument>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace halora {

// The PDF work of one viewer, on a thread of its own: opening, rendering pages and searching
// their text. Renders always go first; a search proceeds a few pages at a time in between, so
// a page turn never waits for a search to finish. When there is nothing else to do, the text of
// the pages is read ahead, so that searching a book a second time only scans text in memory.
class PdfEngine : public QObject {
    Q_OBJECT
public:
    explicit PdfEngine(QObject *parent = nullptr);

    // All of these are called through queued invocations from the viewer's thread.
    Q_INVOKABLE void open(const QByteArray &bytes);
    // The pages wanted now, most wanted first, each at the given pixel size. Replaces the
    // previous wish list, so pages turned past quickly are never rendered.
    Q_INVOKABLE void want(const QList<int> &pages, const QList<QSize> &sizes);
    Q_INVOKABLE void search(const QString &text, int token);
    Q_INVOKABLE void stopSearch();

    // Every hit of `needle` in `text`, ignoring case: start indexes.
    static QList<int> occurrences(const QString &text, const QString &needle);

signals:
    void opened(int pageCount, const QList<QSizeF> &pointSizes);
    void failed();
    void rendered(int page, QSize size, const QImage &image);
    // One hit: its rectangles in page points (one per line it spans).
    void hitsFound(int token, int page, const QList<QList<QRectF>> &hits);
    void searchFinished(int token);

private:
    void schedule();
    void work();
    void searchSome();
    void readAhead();
    const QString &pageText(int page);

    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument m_document;
    QList<int> m_wantedPages;
    QList<QSize> m_wantedSizes;
    QString m_needle;
    int m_token = 0;
    int m_nextSearchPage = -1;
    QList<std::optional<QString>> m_texts;
    int m_nextTextPage = 0;
    bool m_scheduled = false;
};

}  // namespace halora
