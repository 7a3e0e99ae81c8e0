/*
 * show starts the sequence; the frameSwapped connection finishes it.
 */
#include "first_frame_reveal.h"

#include <QQuickWindow>

namespace halora::host {

FirstFrameReveal::FirstFrameReveal(QQuickWindow &window) : m_window(window) {
    // frameSwapped fires after every frame; the queued connection runs reveal on this object's
    // thread, and m_revealed lets only the first one count.
    connect(&m_window, &QQuickWindow::frameSwapped, this, &FirstFrameReveal::reveal,
            Qt::QueuedConnection);
}

void FirstFrameReveal::show() {
    m_window.setOpacity(0.0);
    m_window.show();
    // A frame even when nothing asked for one.
    m_window.requestUpdate();
}

void FirstFrameReveal::reveal() {
    if (m_revealed)
        return;
    m_revealed = true;
    m_window.setOpacity(1.0);
    emit revealedChanged();
}

}  // namespace halora::host
