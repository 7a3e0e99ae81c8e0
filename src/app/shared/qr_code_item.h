#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickPaintedItem>
#include <QVector>

namespace halora {

// The modules of a QR code for a text, error correction level L, version chosen by the size of
// the text. Empty when the text is empty or longer than a QR code can hold.
struct QrMatrix {
    int size = 0;
    QVector<bool> dark;  // row by row, size × size

    bool isEmpty() const { return size == 0; }
    bool at(int x, int y) const { return dark.at(y * size + x); }

    static QrMatrix encode(const QString &text);
};

// Draws a text as a QR code: black square modules on a transparent background, redrawn at the
// item's size so that it stays sharp at any scale.
class QrCodeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The empty border around the code, in logical pixels.
    Q_PROPERTY(qreal margin READ margin WRITE setMargin NOTIFY marginChanged)
    // False when there is nothing to draw: no text, or more than a QR code holds.
    Q_PROPERTY(bool valid READ valid NOTIFY textChanged)
public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    qreal margin() const { return m_margin; }
    void setMargin(qreal margin);
    bool valid() const { return !m_matrix.isEmpty(); }

signals:
    void textChanged();
    void marginChanged();

private:
    QString m_text;
    qreal m_margin = 10;
    QrMatrix m_matrix;
};

}  // namespace halora
