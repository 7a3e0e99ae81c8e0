#pragma once

#include <QObject>

class QQuickWindow;

namespace halora::host {

// Keeps a window invisible to the user until its first frame has been drawn, so it never
// flashes empty: the window is mapped fully transparent, and made opaque after the first frame.
class FirstFrameReveal : public QObject {
    Q_OBJECT
public:
    explicit FirstFrameReveal(QQuickWindow &window);

    // Maps the window (transparent) and forces one frame.
    void show();
    bool revealed() const { return m_revealed; }

signals:
    void revealedChanged();

private:
    void reveal();

    QQuickWindow &m_window;
    bool m_revealed = false;
};

}  // namespace halora::host
