#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "channel/method_call.h"
#include "core/method_channel.h"

namespace halora {

class ChannelMessenger;

// What the host noticed about screen capture.
class CaptureEvent {
    Q_GADGET
public:
    enum Value { recordingStarted, recordingStopped, screenshotTaken };
    Q_ENUM(Value)
    // "CaptureEvent." followed by the value name.
    static QString toString(Value value);
};

// The application end of the secure-display channel: asks the host to keep the window out of
// screen captures while a book is shown, and passes on what the host noticed about captures.
class ScreenGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start-up")
public:
    ScreenGuard(ChannelMessenger *messenger, const QString &channelName, QObject *parent = nullptr);
    ~ScreenGuard() override;

    // Neither is awaited by the screens. A host without the channel ignores them.
    Q_INVOKABLE void enable();
    Q_INVOKABLE void disable();

    // Calls from the host: "onScreenRecordingChanged" (bool) and "onScreenshotTaken".
    MethodResult dariNative(const MethodCall &call);

signals:
    // Broadcast to whoever listens at the moment; nothing is replayed.
    void events(halora::CaptureEvent::Value event);
    // A call of "secure" that the host answered with an error.
    void failed(const QString &message);

private:
    Task<void> apply(bool secure);

    MethodChannel m_channel;
};

}  // namespace halora
