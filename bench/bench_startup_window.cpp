// The anchor of the start-up benchmark: a minimal Qt Quick window, shown the way the host shows
// its own (at the same place and size, made visible once its first frame is drawn), so that the
// two start-up times differ only by what the application adds.

#include <QGuiApplication>
#include <QQuickView>

#include "first_frame_reveal.h"
#include "platform/window_metrics.h"

using halora::host::FirstFrameReveal;
using halora::host::WindowMetrics;

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    QQuickView view;
    view.setTitle(QStringLiteral("Minimal"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setGeometry(QRect(WindowMetrics::originX, WindowMetrics::originY, WindowMetrics::width,
                           WindowMetrics::height));
    view.setSource(QUrl(QStringLiteral("qrc:/bench_startup_window.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;
    FirstFrameReveal reveal(view);
    reveal.show();
    return application.exec();
}
