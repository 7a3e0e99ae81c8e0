#pragma once

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include "win32/win32_top_level_messages.h"

namespace halora::host {

// Hands Qt's native messages to Win32TopLevelMessages, and tells it when the top-level window's
// native window has been created or is about to be destroyed.
class Win32WindowMessages : public QObject, public QAbstractNativeEventFilter {
public:
    Win32WindowMessages(QWindow &window, TitleBarTheme &titleBar)
        : m_messages(titleBar, [&window] { return reinterpret_cast<HWND>(window.winId()); }) {
        window.installEventFilter(this);
        if (window.handle())
            m_messages.windowCreated();
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override {
        if (eventType != "windows_generic_MSG")
            return false;
        LRESULT answer = 0;
        if (!m_messages.handle(*static_cast<const MSG *>(message), answer))
            return false;
        *result = answer;
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Sent once the native window exists, and before it is destroyed.
        if (event->type() == QEvent::PlatformSurface) {
            const auto type = static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType();
            if (type == QPlatformSurfaceEvent::SurfaceCreated)
                m_messages.windowCreated();
            else if (type == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
                m_messages.windowDestroyed();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Win32TopLevelMessages m_messages;
};

}  // namespace halora::host
