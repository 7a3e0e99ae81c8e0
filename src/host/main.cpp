// The host: opens the window, starts the QML engine with the application library from the data
// folder beside the executable, answers the secure-display channel, and runs until the window
// is closed.

#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QQmlEngine>
#include <QQuickView>
#include <memory>

#include "affinity_keeper.h"
#include "app_entry.h"
#include "channel/local_messenger.h"
#include "first_frame_reveal.h"
#include "log_category.h"
#include "platform/display_affinity.h"
#include "platform/window_metrics.h"
#include "secure_channel.h"

#ifdef Q_OS_WIN
#include "win32/win32_console.h"
#include "win32/win32_display_affinity.h"
#include "win32/win32_title_bar_theme.h"
#include "win32/win32_window_messages.h"
#endif

using namespace halora::host;

namespace {

int fail(const QString &message) {
    qCCritical(lcHost, "%s", qPrintable(message));
    return 1;
}

QString libraryFileName() {
#ifdef Q_OS_WIN
    return QStringLiteral("app.dll");
#else
    return QStringLiteral("app.so");
#endif
}

}  // namespace

int main(int argc, char *argv[]) {
#ifdef Q_OS_WIN
    attachParentConsole();
#endif
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Halora"));
    QGuiApplication::setOrganizationName(QStringLiteral("Halora"));
    QGuiApplication::setDesktopFileName(QStringLiteral(HALORA_APP_ID));

    const QString dataDir = QCoreApplication::applicationDirPath() + QStringLiteral("/data");
    QLibrary library(dataDir + QLatin1Char('/') + libraryFileName());
    if (!library.load())
        return fail(QStringLiteral("cannot load the application library: ") +
                    library.errorString());
    const auto start = reinterpret_cast<HaloraAppStart>(library.resolve(haloraAppStartSymbol));
    if (!start)
        return fail(QStringLiteral("the application library has no entry point"));

    // The messenger outlives the view: the application's channels, destroyed with the engine,
    // still unregister from it.
    halora::LocalMessenger messenger;
    QQuickView view;
    view.setTitle(QStringLiteral("Halora"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    // Logical pixels: Qt scales them by the monitor's DPI.
    view.setMinimumSize(QSize(WindowMetrics::minimumWidth, WindowMetrics::minimumHeight));
    view.setGeometry(QRect(WindowMetrics::originX, WindowMetrics::originY, WindowMetrics::width,
                           WindowMetrics::height));
    QObject::connect(view.engine(), &QQmlEngine::quit, &application, &QCoreApplication::quit);

    // The secure display acts on the top-level window.
#ifdef Q_OS_WIN
    // Never creates the native window (winId() would): before it exists there is nothing to act on.
    const auto topLevel = [&view]() -> HWND {
        return view.handle() ? reinterpret_cast<HWND>(view.winId()) : nullptr;
    };
    Win32DisplayAffinity affinity(topLevel);
    Win32TitleBarTheme titleBar(topLevel);
    Win32WindowMessages windowMessages(view, titleBar);
    application.installNativeEventFilter(&windowMessages);
#else
    RememberedAffinity affinity;
#endif
    SecureDisplay secureDisplay(affinity);
    AffinityKeeper keeper(view, secureDisplay);
    SecureChannel channel(messenger, QStringLiteral(HALORA_APP_ID "/aman"), secureDisplay);

    const QByteArray dataDirUtf8 = dataDir.toUtf8();
    HaloraAppContext context;
    context.engine = view.engine();
    context.messenger = &messenger;
    context.dataDir = dataDirUtf8.constData();
    const char *rootUrl = start(&context);
    if (!rootUrl)
        return fail(QStringLiteral("the application library refused to start"));

    view.setSource(QUrl(QString::fromUtf8(rootUrl)));
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            qCCritical(lcHost, "%s", qPrintable(error.toString()));
        return fail(QStringLiteral("the root screen could not be loaded"));
    }
#ifdef Q_OS_WIN
    view.create();
    titleBar.apply();
#endif
    FirstFrameReveal reveal(view);
    reveal.show();
    return application.exec();
}
