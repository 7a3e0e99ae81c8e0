// Renders screens of the application to PNG files, without a display:
//   halora-screenshot [--route NAME]... [--all] [--size WxH]... [--theme light|dark]... --out DIR

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include "app_bootstrap.h"
#include "channel/local_messenger.h"

#include "core/router.h"
#include "routes/app_routes.h"
#include "theme/theme_controller.h"

namespace {

// Runs a nested event loop for the given milliseconds, so queued events, bindings, layout and
// rendering keep moving while the tool waits; a blocking sleep would freeze all of them.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Builds the output name from the route, the theme and the size. The route "/" becomes "shell";
// any other route loses its first character and has its slashes turned into underscores. For
// example, "/library/book" with dark at 1280x800 gives "library_book-dark-1280x800.png".
QString fileNameFor(const QString &route, const QString &theme, const QSize &size) {
    QString name = route == QLatin1String("/") ? QStringLiteral("shell") : route.mid(1);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("%1-%2-%3x%4.png").arg(name, theme).arg(size.width()).arg(size.height());
}

// Accepts only a lowercase 'x' between two integers. "1280x800" parses; "1280" and "1x2x3" fail
// the part count; "abcx800" fails its ok flag; "0x800" and "-5x800" fail isEmpty.
std::optional<QSize> parseSize(const QString &text) {
    const QStringList parts = text.split(QLatin1Char('x'));
    bool okWidth = false;
    bool okHeight = false;
    if (parts.size() != 2)
        return std::nullopt;
    const QSize size(parts[0].toInt(&okWidth), parts[1].toInt(&okHeight));
    if (!okWidth || !okHeight || size.isEmpty())
        return std::nullopt;
    return size;
}

}  // namespace

int main(int argc, char *argv[]) {
    // Both settings must come before the QGuiApplication and the first window exist. The platform
    // plugin is chosen when the application is constructed, and the graphics API must be fixed
    // before any window is created.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders Halora screens to PNG files."));
    parser.addHelpOption();
    const QCommandLineOption routeOption(QStringLiteral("route"),
                                         QStringLiteral("Route to render (repeatable)."),
                                         QStringLiteral("NAME"));
    const QCommandLineOption allOption(QStringLiteral("all"),
                                       QStringLiteral("Render every route."));
    const QCommandLineOption sizeOption(
        QStringLiteral("size"), QStringLiteral("Window size (repeatable), default 1280x800."),
        QStringLiteral("WxH"));
    const QCommandLineOption themeOption(
        QStringLiteral("theme"), QStringLiteral("light or dark (repeatable), default light."),
        QStringLiteral("MODE"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Output folder."),
                                       QStringLiteral("DIR"), QStringLiteral("screenshots"));
    const QCommandLineOption dataOption(
        QStringLiteral("data"), QStringLiteral("Data folder with the assets."),
        QStringLiteral("DIR"), QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    const QCommandLineOption argumentsOption(QStringLiteral("arguments"),
                                             QStringLiteral("Route arguments, as a JSON object."),
                                             QStringLiteral("JSON"));
    const QCommandLineOption evalOption(
        QStringLiteral("eval"),
        QStringLiteral("JavaScript run in the opened page before rendering (a screen state)."),
        QStringLiteral("JS"));
    const QCommandLineOption preferencesOption(
        QStringLiteral("preferences"),
        QStringLiteral("A preferences file to use (and keep) instead of a throwaway one."),
        QStringLiteral("FILE"));
    const QCommandLineOption suffixOption(QStringLiteral("suffix"),
                                          QStringLiteral("Appended to each file name."),
                                          QStringLiteral("TEXT"));
    parser.addOptions({routeOption, allOption, sizeOption, themeOption, outOption, dataOption,
                       argumentsOption, evalOption, suffixOption, preferencesOption});
    // Handles --help and unknown options itself, exiting before the checks below.
    parser.process(application);

    QStringList routes = parser.values(routeOption);
    // --all discards any --route values and takes every page name from AppRoutes::pages().
    if (parser.isSet(allOption)) {
        routes.clear();
        for (const auto &route : halora::AppRoutes::pages())
            routes.append(route.name);
    }
    // Usage and setup errors return 2; a failed QML load or a failed write returns 1.
    if (routes.isEmpty()) {
        std::fprintf(stderr, "Name a route with --route, or use --all.\n");
        return 2;
    }
    QList<QSize> sizes;
    for (const QString &text : parser.values(sizeOption)) {
        const auto size = parseSize(text);
        if (!size) {
            std::fprintf(stderr, "Not a size: %s (expected WxH)\n", qPrintable(text));
            return 2;
        }
        sizes.append(*size);
    }
    // Without --size or --theme, one 1280x800 light render per route is made.
    if (sizes.isEmpty())
        sizes.append(QSize(1280, 800));
    QStringList themes = parser.values(themeOption);
    if (themes.isEmpty())
        themes.append(QStringLiteral("light"));
    for (const QString &theme : themes) {
        if (theme != QLatin1String("light") && theme != QLatin1String("dark")) {
            std::fprintf(stderr, "Not a theme: %s (light or dark)\n", qPrintable(theme));
            return 2;
        }
    }
    const QDir out(parser.value(outOption));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(out.absolutePath())) {
        std::fprintf(stderr, "Cannot create %s\n", qPrintable(out.absolutePath()));
        return 2;
    }

    // A throwaway preferences file, so the rendering never touches the user's session.
    QTemporaryDir scratch;
    // The options store the messenger's address, so it must outlive the bootstrap that uses it.
    // Both live until main returns.
    halora::LocalMessenger messenger;
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    halora::AppBootstrap::Options options;
    options.dataDir = parser.value(dataOption);
    options.messenger = &messenger;
    // With --preferences, that file and a "FILE.books" folder beside it are used and kept.
    // Otherwise both go inside the temporary folder, which is removed when main returns.
    options.preferencesFile = parser.isSet(preferencesOption)
                                  ? parser.value(preferencesOption)
                                  : scratch.filePath(QStringLiteral("preferences.ini"));
    // A kept session keeps its stored books beside it, so that offline screens have some.
    options.booksDirectory = parser.isSet(preferencesOption)
                                 ? parser.value(preferencesOption) + QStringLiteral(".books")
                                 : scratch.filePath(QStringLiteral("books"));
    auto *bootstrap = new halora::AppBootstrap(options, view.engine());
    // Called before setSource, so whatever attach sets on the engine is in place when the root QML
    // is created.
    bootstrap->attach(view.engine());
    view.setSource(halora::AppBootstrap::rootUrl());
    // If the root document fails to load, every QML error is printed and nothing is rendered.
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return 1;
    }
    view.show();
    // The start-up check leaves the splash screen on its own: the screens are rendered after
    // that, or it would replace the first of them.
    for (QDeadlineTimer startup(15000);
         bootstrap->router().currentRoute() == halora::Routes::splash && !startup.hasExpired();)
        settle(50);

    // Themes form the outer loop, sizes the middle and routes the inner one, so the file count is
    // themes × sizes × routes. For example, 2 themes, 2 sizes and 3 routes give 12 files, and the
    // theme switches only twice.
    int written = 0;
    for (const QString &theme : themes) {
        bootstrap->theme().setDark(theme == QLatin1String("dark"));
        for (const QSize &size : sizes) {
            // The short wait after a resize lets the layout follow the new size before the first
            // route of that size is opened.
            view.resize(size);
            settle(100);
            for (const QString &route : routes) {
                // The JSON is parsed again for every route. Invalid JSON or a non-object gives an
                // empty map. The map is passed only when --arguments was given; otherwise a null
                // QVariant is passed.
                const QVariant arguments =
                    QJsonDocument::fromJson(parser.value(argumentsOption).toUtf8())
                        .object()
                        .toVariantMap();
                bootstrap->router().offAllNamed(
                    route, parser.isSet(argumentsOption) ? arguments : QVariant());
                // The 450 ms wait gives the newly opened page time to build and settle before it
                // is captured.
                settle(450);
                if (parser.isSet(evalOption)) {
                    // Looks for an object named "routeStack" under the root and takes its
                    // currentItem as the page. The script runs in that page's QML context with the
                    // page as its scope object. If there is no stack or no page, the script is
                    // silently skipped. Script errors are printed but do not stop the run, and the
                    // second wait lets any resulting changes render.
                    auto *stack =
                        view.rootObject()->findChild<QObject *>(QStringLiteral("routeStack"));
                    auto *page =
                        stack ? stack->property("currentItem").value<QObject *>() : nullptr;
                    if (page) {
                        QQmlExpression expression(qmlContext(page), page, parser.value(evalOption));
                        expression.evaluate();
                        if (expression.hasError())
                            std::fprintf(stderr, "%s\n", qPrintable(expression.error().toString()));
                    }
                    settle(450);
                }
                // The suffix goes before the extension: with suffix "-empty",
                // "library-light-1280x800.png" becomes "library-light-1280x800-empty.png". Every
                // ".png" occurrence in the name is affected.
                const QString file =
                    out.filePath(fileNameFor(route, theme, size)
                                     .replace(QStringLiteral(".png"),
                                              parser.value(suffixOption) + QStringLiteral(".png")));
                // The offscreen platform may keep a larger backing store after a resize.
                const QImage image = view.grabWindow().copy(QRect(QPoint(0, 0), size));
                // A failed write stops the whole run with 1, and the files already written stay in
                // place.
                if (!image.save(file)) {
                    std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
                    return 1;
                }
                // Each written path goes to stdout, one per line, followed by the total count at
                // the end.
                std::printf("%s\n", qPrintable(file));
                ++written;
            }
        }
    }
    std::printf("%d screenshots written\n", written);
    return 0;
}
