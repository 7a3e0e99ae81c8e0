#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace halora {

// Where a screen's data stands, the same for every screen: being loaded, failed with the words
// the member reads, or there. A screen starts loading; a reload clears the last failure.
class LoadState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a controller")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool done READ done NOTIFY changed)
public:
    using QObject::QObject;

    bool loading() const { return m_loading; }
    QString errorMessage() const { return m_errorMessage; }
    bool failed() const { return !m_errorMessage.isEmpty(); }
    bool done() const { return !m_loading && m_errorMessage.isEmpty(); }

    void start() { set(true, {}); }
    void fail(const QString &message) { set(false, message); }
    void finish() { set(false, {}); }

signals:
    void changed();

private:
    void set(bool loading, const QString &message) {
        if (m_loading == loading && m_errorMessage == message)
            return;
        m_loading = loading;
        m_errorMessage = message;
        emit changed();
    }

    bool m_loading = true;
    QString m_errorMessage;
};

}  // namespace halora
