#pragma once

#include <QCoroSignal>
#include <QObject>
#include <functional>
#include "core/task.h"

#include "channel/channel_messenger.h"

namespace halora {

// One end of a named channel between the application and the host.
class MethodChannel : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<MethodResult(const MethodCall &)>;

    MethodChannel(QString name, ChannelMessenger *messenger, ChannelEnd self,
                  QObject *parent = nullptr);
    ~MethodChannel() override;

    const QString &name() const { return m_name; }

    // Calls `method` on the other end. Without a messenger, or when the other end installed
    // no handler, the result is `NoHandler`.
    Task<MethodResult> invokeMethod(QString method, QVariant argument = {});

    // Answers calls from the other end; an empty handler removes it.
    void setMethodCallHandler(Handler handler);

private:
    QString m_name;
    ChannelMessenger *m_messenger;
    ChannelEnd m_self;
};

}  // namespace halora
