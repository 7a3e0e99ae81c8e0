/*
 * Enumerations for QML, each wrapped in an uncreatable QObject so screens can name values such as
 * ButtonState.Loading without making instances: button state, button look and text field shape.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace halora {

// The life cycle of a button: pressable, busy, or inert.
class ButtonState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Only an enumeration")
public:
    enum Value { Enable, Loading, Disable };
    Q_ENUM(Value)
};

class ButtonType : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Only an enumeration")
public:
    enum Value { Elevated, Outlined, Text };
    Q_ENUM(Value)
};

class TextFieldType : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Only an enumeration")
public:
    enum Value { Normal, Rounded };
    Q_ENUM(Value)
};

}  // namespace halora
