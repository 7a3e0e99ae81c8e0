#pragma once

#include <QEvent>
#include <QObject>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include "platform/display_affinity.h"

namespace halora::host {

// Applies the last requested display affinity again whenever the native window is recreated
// (for example when it moves to another screen), so protection never silently lapses.
class AffinityKeeper : public QObject {
public:
    AffinityKeeper(QWindow &window, SecureDisplay &display) : m_display(display) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated)
            m_display.apply();
        return QObject::eventFilter(watched, event);
    }

private:
    SecureDisplay &m_display;
};

}  // namespace halora::host
