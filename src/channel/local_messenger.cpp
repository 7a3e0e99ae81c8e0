#include "channel/local_messenger.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

namespace halora {

namespace {

struct ReplyOnce {
    explicit ReplyOnce(ChannelMessenger::Reply reply) : reply(std::move(reply)) {}
    ~ReplyOnce() {
        if (!answered)
            reply(MethodResult::error(QStringLiteral("noReply"),
                                      QStringLiteral("The handler did not reply")));
    }
    void answer(const MethodResult &result) {
        if (answered)
            return;
        answered = true;
        reply(result);
    }

    ChannelMessenger::Reply reply;
    bool answered = false;
};

}  // namespace

LocalMessenger::LocalMessenger(QObject *parent) : QObject(parent) {}

QString LocalMessenger::key(ChannelEnd receiver, const QString &channel) {
    return (receiver == ChannelEnd::App ? QStringLiteral("app:") : QStringLiteral("host:")) +
           channel;
}

void LocalMessenger::setHandler(ChannelEnd receiver, const QString &channel, Handler handler) {
    if (handler)
        m_handlers.insert(key(receiver, channel), std::move(handler));
    else
        m_handlers.remove(key(receiver, channel));
}

void LocalMessenger::send(ChannelEnd receiver, const QString &channel, const MethodCall &call,
                          Reply reply) {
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
            // The first reply wins; a handler that lets go of its reply without answering
            // still releases the caller, with an error.
            auto state = std::make_shared<ReplyOnce>(reply);
            handler(call, [state](const MethodResult &result) { state->answer(result); });
        },
        Qt::QueuedConnection);
}

}  // namespace halora
