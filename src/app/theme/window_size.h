#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QSizeF>
#include <QVariant>

namespace halora {

// The three window size classes and the layout values that follow from them.
class WindowSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Class { Compact, Medium, Expanded };
    Q_ENUM(Class)

    using QObject::QObject;

    static Class fromSize(const QSizeF &size);

    Q_INVOKABLE static halora::WindowSize::Class of(qreal width, qreal height) {
        return fromSize(QSizeF(width, height));
    }
    // The value for the size class; a missing tablet value falls back to the mobile one.
    Q_INVOKABLE static QVariant responsive(halora::WindowSize::Class sizeClass,
                                           const QVariant &desktop, const QVariant &mobile,
                                           const QVariant &tablet = {});
    Q_INVOKABLE static int horizontalPadding(halora::WindowSize::Class sizeClass);
    // The width content may take: unlimited (infinity) on compact windows.
    Q_INVOKABLE static qreal maxWidthFor(halora::WindowSize::Class sizeClass, qreal width);
};

}  // namespace halora
