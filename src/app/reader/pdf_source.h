#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QObject>

namespace halora {

// A decrypted book held in memory for the viewer. It is handed to screens as an object, so the
// bytes are never copied into a script value, and never written anywhere.
class PdfSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the reading session")
public:
    using QObject::QObject;

    const QByteArray &bytes() const { return m_bytes; }
    bool isEmpty() const { return m_bytes.isEmpty(); }
    void setBytes(QByteArray bytes) {
        m_bytes = std::move(bytes);
        emit changed();
    }

signals:
    void changed();

private:
    QByteArray m_bytes;
};

}  // namespace halora
