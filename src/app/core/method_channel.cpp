/*
 * One end of a named channel over a ChannelMessenger. invokeMethod sends a call to the opposite
 * end and suspends until the messenger's reply callback fires, relaying the reply through a
 * short-lived PendingReply signal. setMethodCallHandler wraps a synchronous handler into the
 * messenger's reply-callback form, and the destructor passes an empty handler for this end's name.
 */
#include "core/method_channel.h"

#include <QPointer>

namespace halora {

namespace {

// Turns the messenger's callback into something a coroutine can await.
class PendingReply : public QObject {
    Q_OBJECT
signals:
    void replied(const halora::MethodResult &result);
};

}  // namespace

MethodChannel::MethodChannel(QString name, ChannelMessenger *messenger, ChannelEnd self,
                             QObject *parent)
    : QObject(parent), m_name(std::move(name)), m_messenger(messenger), m_self(self) {}

MethodChannel::~MethodChannel() {
    setMethodCallHandler({});
}

Task<MethodResult> MethodChannel::invokeMethod(QString method, QVariant argument) {
    if (!m_messenger)
        co_return MethodResult::noHandler();
    const ChannelEnd other = m_self == ChannelEnd::App ? ChannelEnd::Host : ChannelEnd::App;
    auto *pending = new PendingReply;
    // The guard lets a reply that arrives after the PendingReply is gone be dropped instead of
    // emitted on a deleted object.
    QPointer<PendingReply> guard(pending);
    m_messenger->send(other, m_name, MethodCall{std::move(method), std::move(argument)},
                      [guard](const MethodResult &result) {
                          if (guard)
                              emit guard->replied(result);
                      });
    const MethodResult result = co_await qCoro(pending, &PendingReply::replied);
    pending->deleteLater();
    co_return result;
}

void MethodChannel::setMethodCallHandler(Handler handler) {
    if (!m_messenger)
        return;
    if (!handler) {
        m_messenger->setHandler(m_self, m_name, {});
        return;
    }
    m_messenger->setHandler(m_self, m_name,
                            [handler = std::move(handler)](const MethodCall &call,
                                                           const ChannelMessenger::Reply &reply) {
                                // The handler's result goes straight to reply, so each call is
                                // answered before the wrapper returns.
                                reply(handler(call));
                            });
}

}  // namespace halora

#include "method_channel.moc"
