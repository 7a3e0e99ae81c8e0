#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QObject>
#include <QStringList>

namespace halora {

// A decrypted book held in memory for the viewer. It is handed to screens as an object, so the
// bytes are never copied into a script value, and never written anywhere. It also carries the
// text of the book's pages when they were stored earlier, and announces them once the viewer
// has read them all, so that the reading session can store them.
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

    // One text per page, or empty while none is known.
    const QStringList &pageTexts() const { return m_pageTexts; }
    void setPageTexts(QStringList texts) {
        m_pageTexts = std::move(texts);
        emit pageTextsChanged();
    }
    // The viewer read the text of every page itself.
    void announcePageTexts(const QStringList &texts) { emit pageTextsRead(texts); }

signals:
    void changed();
    void pageTextsChanged();
    void pageTextsRead(const QStringList &texts);

private:
    QByteArray m_bytes;
    QStringList m_pageTexts;
};

}  // namespace halora
