/*
 * Registers a handler for the channel's host end on construction and removes it on destruction;
 * the handler passes each call to handle, which drives the SecureDisplay.
 */
#include "secure_channel.h"

#include <QVariantMap>

namespace halora::host {

SecureChannel::SecureChannel(ChannelMessenger &messenger, QString name, SecureDisplay &display)
    : m_messenger(messenger), m_name(std::move(name)) {
    // The lambda holds display by reference, so the display must outlive this registration.
    m_messenger.setHandler(
        ChannelEnd::Host, m_name,
        [&display](const MethodCall &call, const ChannelMessenger::Reply &reply) {
            reply(handle(call, display));
        });
}

SecureChannel::~SecureChannel() {
    m_messenger.setHandler(ChannelEnd::Host, m_name, {});
}

MethodResult SecureChannel::handle(const MethodCall &call, SecureDisplay &display) {
    if (call.method == QLatin1String("secure")) {
        std::optional<bool> isSecure;
        // A non-map argument or a non-boolean isSecure leaves isSecure empty, which request treats
        // as false, and the reply is still success.
        if (call.argument.typeId() == QMetaType::QVariantMap) {
            const QVariant value = call.argument.toMap().value(QStringLiteral("isSecure"));
            if (value.typeId() == QMetaType::Bool)
                isSecure = value.toBool();
        }
        display.request(isSecure);
        return MethodResult::success();
    }
    if (call.method == QLatin1String("isSecure"))
        return MethodResult::success(display.isSecure());
    return MethodResult::notImplemented();
}

}  // namespace halora::host
