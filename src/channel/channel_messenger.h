#pragma once

#include <functional>

#include "channel/method_call.h"

namespace halora {

// Which side of the process a message is addressed to.
enum class ChannelEnd { App, Host };

// Carries method calls between the host and the application. Replies are always delivered
// asynchronously, on the event loop of the thread that sent the call.
class ChannelMessenger {
public:
    using Reply = std::function<void(const MethodResult &)>;
    using Handler = std::function<void(const MethodCall &, Reply)>;

    virtual ~ChannelMessenger() = default;

    // Installs the handler for calls addressed to `receiver` on `channel`; an empty handler
    // removes it.
    virtual void setHandler(ChannelEnd receiver, const QString &channel, Handler handler) = 0;

    // Sends `call` to `receiver`; `reply` runs exactly once.
    virtual void send(ChannelEnd receiver, const QString &channel, const MethodCall &call,
                      Reply reply) = 0;
};

}  // namespace halora
