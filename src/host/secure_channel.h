#pragma once

#include <QObject>
#include <QString>

#include "channel/channel_messenger.h"
#include "platform/display_affinity.h"

namespace halora::host {

// The host end of the secure-display channel "<application id>/aman".
class SecureChannel {
public:
    SecureChannel(ChannelMessenger &messenger, QString name, SecureDisplay &display);
    ~SecureChannel();

    // "secure" with {"isSecure": bool} sets the protection (anything else removes it) and
    // replies success; "isSecure" replies whether the window is protected; other methods are
    // not implemented.
    static MethodResult handle(const MethodCall &call, SecureDisplay &display);

private:
    ChannelMessenger &m_messenger;
    QString m_name;
};

}  // namespace halora::host
