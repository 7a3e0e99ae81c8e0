#pragma once

#include <QHash>
#include <QObject>

#include "channel/channel_messenger.h"

namespace halora {

// Messenger for a host and an application living in one process.
class LocalMessenger : public QObject, public ChannelMessenger {
    Q_OBJECT
public:
    explicit LocalMessenger(QObject *parent = nullptr);

    void setHandler(ChannelEnd receiver, const QString &channel, Handler handler) override;
    void send(ChannelEnd receiver, const QString &channel, const MethodCall &call,
              Reply reply) override;

private:
    static QString key(ChannelEnd receiver, const QString &channel);

    QHash<QString, Handler> m_handlers;
};

}  // namespace halora
