// The host's side of the secure display and its window start-up, in this process.

#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include "core/task.h"

#include "affinity_keeper.h"
#include "channel/local_messenger.h"
#include "core/method_channel.h"
#include "first_frame_reveal.h"
#include "secure_channel.h"
#include "support/await_task.h"

using namespace halora;
using namespace halora::host;

namespace {

// Both ends use this one name, which is how app calls reach the host over the shared messenger.
const QString channelName = QStringLiteral("id.halora.test/aman");

// Blocks until the channel answers, then returns the whole MethodResult so callers can check kind
// or value.
MethodResult call(MethodChannel &channel, const QString &method, const QVariant &argument = {}) {
    return awaitTask(channel.invokeMethod(method, argument));
}

// Wraps the value in the map the "secure" method reads, under the key isSecure.
QVariantMap secureArgument(const QVariant &value) {
    return {{QStringLiteral("isSecure"), value}};
}

// Counts what was asked of the window, as the Windows implementation would see it.
class CountingAffinity : public RememberedAffinity {
public:
    int sets = 0;
    // Counts every call that goes through this override before passing it on, so the remembered
    // value still updates.
    bool set(Affinity affinity) override {
        ++sets;
        return RememberedAffinity::set(affinity);
    }
};

}  // namespace

class TestHost : public QObject {
    Q_OBJECT
private slots:
    // The host SecureChannel and the app MethodChannel share one in-process LocalMessenger, so
    // each call makes a full round trip without a real window.
    void theAppDrivesTheSecureChannel() {
        LocalMessenger messenger;
        RememberedAffinity affinity;
        SecureDisplay display(affinity);
        SecureChannel host(messenger, channelName, display);
        MethodChannel app(channelName, &messenger, ChannelEnd::App);

        QCOMPARE(call(app, QStringLiteral("secure"), secureArgument(true)).kind,
                 MethodResult::Kind::Success);
        // After a true request the test expects the affinity to hold exactly 0x11.
        QCOMPARE(affinity.get(), std::optional<std::uint32_t>(0x11));
        QCOMPARE(call(app, QStringLiteral("isSecure")).value, QVariant(true));

        call(app, QStringLiteral("secure"), secureArgument(false));
        QCOMPARE(call(app, QStringLiteral("isSecure")).value, QVariant(false));

        call(app, QStringLiteral("secure"), secureArgument(true));
        // An integer instead of a boolean removes the protection and still succeeds.
        QCOMPARE(call(app, QStringLiteral("secure"), secureArgument(1)).kind,
                 MethodResult::Kind::Success);
        QCOMPARE(call(app, QStringLiteral("isSecure")).value, QVariant(false));
        call(app, QStringLiteral("secure"), secureArgument(true));
        // A plain string instead of the argument map also succeeds and leaves the display not
        // secure.
        QCOMPARE(call(app, QStringLiteral("secure"), QStringLiteral("yes")).kind,
                 MethodResult::Kind::Success);
        QCOMPARE(call(app, QStringLiteral("isSecure")).value, QVariant(false));

        // A method the host does not handle reports NotImplemented rather than an error.
        QCOMPARE(call(app, QStringLiteral("screenshot")).kind, MethodResult::Kind::NotImplemented);
    }

    void theLastRequestHoldsWhenTheNativeWindowIsRecreated() {
        QWindow window;
        CountingAffinity affinity;
        SecureDisplay display(affinity);
        AffinityKeeper keeper(window, display);
        // The request is made before any native window exists.
        display.request(true);
        window.create();
        // Calling the base class directly skips the counter, so this reset does not count as a
        // set.
        affinity.RememberedAffinity::set(Affinity::None);  // the new native window has none
        const int before = affinity.sets;
        window.destroy();
        window.create();
        // Destroying and recreating the native window must make the keeper apply the affinity
        // again.
        QVERIFY(affinity.sets > before);
        QVERIFY(display.isSecure());
    }

    // show leaves the view fully transparent; only after a frame has been swapped does opacity
    // reach 1.
    void theWindowIsRevealedWithItsFirstFrame() {
        QQuickView view;
        view.resize(300, 200);
        view.setSource(QUrl(QStringLiteral("data:text/plain,")));  // an empty scene is enough
        FirstFrameReveal reveal(view);
        QSignalSpy swapped(&view, &QQuickWindow::frameSwapped);
        reveal.show();
        QCOMPARE(view.opacity(), 0.0);
        QVERIFY(!reveal.revealed());
        // QTRY_VERIFY spins the event loop until the reveal happens or the default timeout runs
        // out.
        QTRY_VERIFY(reveal.revealed());
        QVERIFY(swapped.size() >= 1);
        QCOMPARE(view.opacity(), 1.0);
    }
};

// Uses the full application main, not the guiless one, because this test creates real windows.
QTEST_MAIN(TestHost)
#include "test_host.moc"
