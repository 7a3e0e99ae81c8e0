/*
 * Decides whether focus rings show by filtering every event of the application. A key press other
 * than a lone modifier turns them on, and a mouse, touch or tablet press turns them off.
 */
#include "shared/focus_visibility.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace halora {

FocusVisibility::FocusVisibility(QObject *parent) : QObject(parent) {
    // Without an application instance no filter is installed, and `shown` stays at its initial
    // value.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void FocusVisibility::setShown(bool shown) {
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

bool FocusVisibility::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            // Modifiers alone (Ctrl held for a shortcut with the mouse) do not count.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt &&
                key != Qt::Key_Meta)
                setShown(true);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            setShown(false);
            break;
        default:
            break;
    }
    // The events are only watched; the base filter lets every one of them through.
    return QObject::eventFilter(watched, event);
}

}  // namespace halora
