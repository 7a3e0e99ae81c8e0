/*
 * Runs a method channel in both directions. Calls from the host become events signals, while
 * enable and disable send "secure" with an isSecure flag without waiting for the answer. The
 * handler is installed in the constructor and cleared again in the destructor. An error answer
 * reaches listeners only through failed.
 */
#include "reader/screen_guard.h"

#include <QMetaEnum>
#include <QPointer>
#include <QVariantMap>

#include "core/guarded_task.h"

namespace halora {

QString CaptureEvent::toString(Value value) {
    return QStringLiteral("CaptureEvent.") +
           QString::fromLatin1(QMetaEnum::fromType<Value>().valueToKey(value));
}

ScreenGuard::ScreenGuard(ChannelMessenger *messenger, const QString &channelName, QObject *parent)
    : QObject(parent), m_channel(channelName, messenger, ChannelEnd::App) {
    m_channel.setMethodCallHandler([this](const MethodCall &call) { return dariNative(call); });
}

ScreenGuard::~ScreenGuard() {
    m_channel.setMethodCallHandler({});
}

MethodResult ScreenGuard::dariNative(const MethodCall &call) {
    if (call.method == QLatin1String("onScreenRecordingChanged")) {
        // An absent argument, or any argument that is not a bool, counts as recording stopped.
        const bool started = call.argument.typeId() == QMetaType::Bool && call.argument.toBool();
        emit events(started ? CaptureEvent::recordingStarted : CaptureEvent::recordingStopped);
        return MethodResult::success();
    }
    if (call.method == QLatin1String("onScreenshotTaken")) {
        emit events(CaptureEvent::screenshotTaken);
        return MethodResult::success();
    }
    return MethodResult::notImplemented();
}

void ScreenGuard::enable() {
    guarded(this, apply(true), [this](const QString &message) { emit failed(message); });
}

void ScreenGuard::disable() {
    guarded(this, apply(false), [this](const QString &message) { emit failed(message); });
}

Task<void> ScreenGuard::apply(bool secure) {
    // The object may be destroyed while the call is awaited, so self is checked before anything
    // touches it after the resume.
    QPointer<ScreenGuard> self(this);
    const QVariantMap argument{{QStringLiteral("isSecure"), secure}};
    const QString method = QStringLiteral("secure");
    const MethodResult result = co_await m_channel.invokeMethod(method, argument);
    // A host built without the channel simply has no protection to switch.
    if (!self || result.kind == MethodResult::Kind::NoHandler || result.isSuccess())
        co_return;
    // Only an Error answer is reported, and its error code is used when no message came. Any other
    // unsuccessful kind ends without a signal.
    if (result.kind == MethodResult::Kind::Error)
        emit self->failed(result.errorMessage.isEmpty() ? result.errorCode : result.errorMessage);
}

}  // namespace halora
