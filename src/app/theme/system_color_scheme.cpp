/*
 * Reports whether the desktop prefers dark. An environment variable wins over everything, and the
 * application palette is the fallback. An application-wide event filter turns palette changes into
 * the changed signal.
 */
#include "theme/system_color_scheme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace halora {

PlatformColorScheme::PlatformColorScheme(QObject *parent) : SystemColorScheme(parent) {
    if (qApp)
        qApp->installEventFilter(this);
}

bool PlatformColorScheme::isDark() const {
    // Any value other than "dark" or "light" falls through to the palette.
    const QByteArray forced = qgetenv("HALORA_SYSTEM_COLOR_SCHEME");
    if (forced == "dark")
        return true;
    if (forced == "light")
        return false;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QPalette palette = QGuiApplication::palette();
    // Dark when the window background is darker than its text, as in light text on a dark
    // background.
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

bool PlatformColorScheme::eventFilter(QObject *watched, QEvent *event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        emit changed();
    return SystemColorScheme::eventFilter(watched, event);
}

}  // namespace halora
