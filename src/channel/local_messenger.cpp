#include "channel/local_messenger.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

namespace halora {

LocalMessenger::LocalMessenger(QObject *parent)
    : QObject(parent)
{
}

QString LocalMessenger::key(ChannelEnd receiver, const QString &channel)
{
    return (receiver == ChannelEnd::App ? QStringLiteral("app:") : QStringLiteral("host:")) +
           channel;
}

void LocalMessenger::setHandler(ChannelEnd receiver, const QString &channel, Handler handler)
{
    if (handler)
        m_handlers.insert(key(receiver, channel), std::move(handler));
    else
        m_handlers.remove(key(receiver, channel));
}

void LocalMessenger::send(ChannelEnd receiver, const QString &channel, const MethodCall &call,
                          Reply reply)
{
    // Deliver on the next turn of the event loop, as a real platform channel would, so that
    // callers never see their reply before the send returns.
    QPointer<LocalMessenger> self(this);
    const QString handlerKey = key(receiver, channel);
    QMetaObject::invokeMethod(
        this,
        [self, handlerKey, call, reply = std::move(reply)]() {
            const Handler handler = self ? self->m_handlers.value(handlerKey) : Handler{};
            if (!handler) {
                reply(MethodResult::noHandler());
                return;
            }
            // Guard against a handler that replies twice or never: the first reply wins, and
            // a handler that drops its reply still releases the caller.
            auto answered = std::make_shared<bool>(false);
            auto once = [answered, reply](const MethodResult &result) {
                if (*answered)
                    return;
                *answered = true;
                reply(result);
            };
            handler(call, once);
            if (!*answered && answered.use_count() == 1)
                once(MethodResult::error(QStringLiteral("noReply"),
                                         QStringLiteral("The handler did not reply")));
        },
        Qt::QueuedConnection);
}

}  // namespace halora
