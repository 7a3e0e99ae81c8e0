// The host: opens the window, starts the QML engine with the application library from the data
// folder beside the executable, and runs until the window is closed.

#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QQmlEngine>
#include <QQuickView>
#include <cstdio>

#include "app_entry.h"
#include "channel/local_messenger.h"

namespace {

constexpr QPoint windowOrigin(10, 10);
constexpr QSize windowSize(1280, 800);
constexpr QSize minimumWindowSize(400, 640);

int fail(const QString &message) {
    std::fprintf(stderr, "halora: %s\n", qPrintable(message));
    return 1;
}

QString libraryFileName() {
#if defined(Q_OS_WIN)
    return QStringLiteral("app.dll");
#else
    return QStringLiteral("app.so");
#endif
}

}  // namespace

int main(int argc, char *argv[]) {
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

    halora::LocalMessenger messenger;
    QQuickView view;
    view.setTitle(QStringLiteral("Halora"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setMinimumSize(minimumWindowSize);
    view.setGeometry(QRect(windowOrigin, windowSize));
    QObject::connect(view.engine(), &QQmlEngine::quit, &application, &QCoreApplication::quit);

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
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return fail(QStringLiteral("the root screen could not be loaded"));
    }
    view.show();
    return application.exec();
}
