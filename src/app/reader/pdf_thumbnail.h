#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickPaintedItem>

namespace halora {

class PdfView;

// A small picture of one page of the book in a viewer, rendered by the viewer's worker while the
// item exists and kept within the viewer's thumbnail budget.
class PdfThumbnail : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("reader/pdf_view.h")
    Q_PROPERTY(halora::PdfView *view READ view WRITE setView NOTIFY viewChanged)
    // 1-based.
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
public:
    explicit PdfThumbnail(QQuickItem *parent = nullptr);
    ~PdfThumbnail() override;

    PdfView *view() const { return m_view; }
    void setView(PdfView *view);
    int page() const { return m_page; }
    void setPage(int page);
    bool ready() const { return m_ready; }
    // The pixel size wanted for a page of these points: the item's width, on this display.
    QSize pixelSizeFor(const QSizeF &points) const;

    void paint(QPainter *painter) override;

signals:
    void viewChanged();
    void pageChanged();
    void readyChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void refresh();

    QPointer<PdfView> m_view;
    int m_page = 0;
    bool m_ready = false;
};

}  // namespace halora
