#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <functional>

#include "core/task.h"

namespace halora {

class APIClient;
class Messages;

// The reader's review of the book being read: the member's earlier text, and whether the
// service counts enough of the book as read (more than 80 %) to take a review.
class ReviewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the reading screen's controller")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(double percent READ percent NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
public:
    // `bookId` names the catalogue book the review is about, as it is known when asked.
    ReviewController(APIClient &client, Messages &messages, std::function<QString()> bookId,
                     QObject *parent = nullptr);

    // Reads the earlier review and the gate again.
    Q_INVOKABLE void reload();
    Task<void> load();
    // Sends the review; the service's answer is not shown.
    Q_INVOKABLE void submit(const QString &text);

    bool loading() const { return m_loading; }
    bool enabled() const { return m_enabled; }
    double percent() const { return m_percent; }
    QString text() const { return m_text; }

signals:
    void changed();

private:
    Task<void> send(QString id, QString text);

    APIClient &m_client;
    Messages &m_messages;
    std::function<QString()> m_bookId;
    bool m_loading = false;
    bool m_enabled = false;
    double m_percent = 0;
    QString m_text;
};

}  // namespace halora
