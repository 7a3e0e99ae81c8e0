#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace halora {

// The selected tab of the shell, owned by the shell's page. Every change is announced.
class TabController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ index WRITE jumpTo NOTIFY indexChanged)
public:
    static constexpr int tabCount = 4;

    using QObject::QObject;

    int index() const { return m_index; }
    Q_INVOKABLE void jumpTo(int index) {
        if (index < 0 || index >= tabCount || index == m_index)
            return;
        m_index = index;
        emit indexChanged();
    }

signals:
    void indexChanged();

private:
    int m_index = 0;
};

}  // namespace halora
