#include "shared/qr_code_item.h"

#include <qrencode.h>
#include <QPainter>
#include <memory>

namespace halora {

QrMatrix QrMatrix::encode(const QString &text) {
    if (text.isEmpty())
        return {};
    const QByteArray bytes = text.toUtf8();
    // A text with a NUL would be cut short by the encoder: better no code than a wrong one.
    if (bytes.contains('\0'))
        return {};
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return {};
    QrMatrix matrix;
    matrix.size = code->width;
    matrix.dark.resize(matrix.size * matrix.size);
    for (int i = 0; i < matrix.dark.size(); ++i)
        matrix.dark[i] = code->data[i] & 1;
    return matrix;
}

QrCodeItem::QrCodeItem(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAntialiasing(false);
}

void QrCodeItem::setText(const QString &text) {
    if (m_text == text)
        return;
    m_text = text;
    m_matrix = QrMatrix::encode(text);
    emit textChanged();
    update();
}

void QrCodeItem::setMargin(qreal margin) {
    if (qFuzzyCompare(m_margin, margin))
        return;
    m_margin = margin;
    emit marginChanged();
    update();
}

void QrCodeItem::paint(QPainter *painter) {
    if (m_matrix.isEmpty())
        return;
    // Scanners need a quiet border of four modules around the code, whatever the margin asked.
    constexpr int quietModules = 4;
    const qreal available = std::min(width(), height());
    const qreal module = std::min((available - 2 * m_margin) / m_matrix.size,
                                  available / (m_matrix.size + 2 * quietModules));
    if (module <= 0)
        return;
    const qreal side = module * m_matrix.size;
    const qreal left = (width() - side) / 2;
    const qreal top = (height() - side) / 2;
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Each run of dark modules in a row is one rectangle, whose edges fall on the module grid:
    // no seams between neighbours at fractional scales.
    for (int y = 0; y < m_matrix.size; ++y) {
        const qreal rowTop = top + y * module;
        const qreal rowBottom = top + (y + 1) * module;
        for (int x = 0; x < m_matrix.size;) {
            if (!m_matrix.at(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < m_matrix.size && m_matrix.at(end, y))
                ++end;
            painter->fillRect(
                QRectF(QPointF(left + x * module, rowTop), QPointF(left + end * module, rowBottom)),
                Qt::black);
            x = end;
        }
    }
}

}  // namespace halora
