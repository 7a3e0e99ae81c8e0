#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace halora {

// Whether focus rings are drawn: after the keyboard moved or used the focus, yes; after a press
// of the mouse, a touch or a pen, no, so that a screen opened by a click shows no ring on its
// first button. It watches the application's input, and starts shown for a screen reader or a
// keyboard that has not pressed anything yet.
class FocusVisibility : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
public:
    explicit FocusVisibility(QObject *parent = nullptr);

    bool shown() const { return m_shown; }
    void setShown(bool shown);

signals:
    void shownChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_shown = true;
};

}  // namespace halora
