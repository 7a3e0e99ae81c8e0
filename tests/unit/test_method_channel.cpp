/*
 * Checks MethodChannel over an in-process LocalMessenger. Two channels with the same name on
 * opposite ends reach each other's handlers. Results come back as success, error, not implemented
 * or no handler, and replies arrive only after the send returns. The call helper blocks on each
 * invocation, so every test reads its results in straight-line order.
 */
#include <QTest>
#include "core/task.h"

#include "channel/local_messenger.h"
#include "core/method_channel.h"

using namespace halora;

namespace {

MethodResult call(MethodChannel &channel, const QString &method, const QVariant &argument = {}) {
    // waitFor runs an event loop until the task finishes, which lets the messenger's deferred
    // reply arrive.
    return QCoro::waitFor(channel.invokeMethod(method, argument));
}

}  // namespace

class TestMethodChannel : public QObject {
    Q_OBJECT
private slots:
    void repliesReachTheCaller() {
        LocalMessenger messenger;
        MethodChannel app(QStringLiteral("id.test/aman"), &messenger, ChannelEnd::App);
        MethodChannel host(QStringLiteral("id.test/aman"), &messenger, ChannelEnd::Host);
        QVariant lastArgument;
        host.setMethodCallHandler([&](const MethodCall &call) {
            lastArgument = call.argument;
            if (call.method == QLatin1String("echo"))
                return MethodResult::success(call.argument);
            if (call.method == QLatin1String("fail"))
                return MethodResult::error(QStringLiteral("E1"), QStringLiteral("broken"));
            return MethodResult::notImplemented();
        });

        const QVariantMap argument{{QStringLiteral("isSecure"), true}};
        const MethodResult echoed = call(app, QStringLiteral("echo"), argument);
        QCOMPARE(echoed.kind, MethodResult::Kind::Success);
        QCOMPARE(echoed.value, QVariant(argument));
        // The handler received the argument map as sent.
        QCOMPARE(lastArgument, QVariant(argument));

        const MethodResult failed = call(app, QStringLiteral("fail"));
        QCOMPARE(failed.kind, MethodResult::Kind::Error);
        QCOMPARE(failed.errorCode, QStringLiteral("E1"));
        QCOMPARE(failed.errorMessage, QStringLiteral("broken"));

        // A handler that exists but does not know the method gives NotImplemented, which is
        // distinct from NoHandler.
        QCOMPARE(call(app, QStringLiteral("other")).kind, MethodResult::Kind::NotImplemented);
    }

    void callsTravelBothWays() {
        LocalMessenger messenger;
        MethodChannel app(QStringLiteral("c"), &messenger, ChannelEnd::App);
        MethodChannel host(QStringLiteral("c"), &messenger, ChannelEnd::Host);
        app.setMethodCallHandler([](const MethodCall &call) {
            return MethodResult::success(call.method + QStringLiteral(" at app"));
        });
        // The host end can also call into the app end, and the handler's text arrives as the
        // result value.
        QCOMPARE(call(host, QStringLiteral("ping")).value.toString(),
                 QStringLiteral("ping at app"));
    }

    void missingHandlerIsDistinct() {
        LocalMessenger messenger;
        MethodChannel app(QStringLiteral("c"), &messenger, ChannelEnd::App);
        // With no handler for this name on the other end, the call gives NoHandler rather than an
        // error.
        QCOMPARE(call(app, QStringLiteral("secure")).kind, MethodResult::Kind::NoHandler);

        // A handler on another channel name does not answer this one.
        MethodChannel other(QStringLiteral("d"), &messenger, ChannelEnd::Host);
        other.setMethodCallHandler([](const MethodCall &) { return MethodResult::success(); });
        QCOMPARE(call(app, QStringLiteral("secure")).kind, MethodResult::Kind::NoHandler);

        // A channel without a messenger also answers NoHandler instead of failing.
        MethodChannel detached(QStringLiteral("c"), nullptr, ChannelEnd::App);
        QCOMPARE(call(detached, QStringLiteral("secure")).kind, MethodResult::Kind::NoHandler);
    }

    void removedHandlerStopsAnswering() {
        LocalMessenger messenger;
        MethodChannel app(QStringLiteral("c"), &messenger, ChannelEnd::App);
        {
            MethodChannel host(QStringLiteral("c"), &messenger, ChannelEnd::Host);
            host.setMethodCallHandler([](const MethodCall &) { return MethodResult::success(); });
            QCOMPARE(call(app, QStringLiteral("x")).kind, MethodResult::Kind::Success);
        }
        // Destroying the host channel at the end of the scope removes its handler from the
        // messenger.
        QCOMPARE(call(app, QStringLiteral("x")).kind, MethodResult::Kind::NoHandler);
    }

    void repliesArriveAfterTheSendReturns() {
        LocalMessenger messenger;
        bool replied = false;
        messenger.send(ChannelEnd::Host, QStringLiteral("c"), {QStringLiteral("x"), {}},
                       [&](const MethodResult &) { replied = true; });
        // The reply callback has not run when send returns; QTRY_VERIFY turns the event loop until
        // it does, even though no handler is registered.
        QVERIFY(!replied);
        QTRY_VERIFY(replied);
    }

    void aHandlerThatNeverRepliesStillReleasesTheCaller() {
        LocalMessenger messenger;
        messenger.setHandler(ChannelEnd::Host, QStringLiteral("c"),
                             [](const MethodCall &, const ChannelMessenger::Reply &) {});
        MethodChannel app(QStringLiteral("c"), &messenger, ChannelEnd::App);
        // The caller is still released, with an Error result.
        QCOMPARE(call(app, QStringLiteral("x")).kind, MethodResult::Kind::Error);
    }
};

QTEST_GUILESS_MAIN(TestMethodChannel)
#include "test_method_channel.moc"
