#pragma once

#include <QString>
#include <QVariant>

namespace halora {

// One call on a named channel: a method name plus one argument value.
struct MethodCall {
    QString method;
    QVariant argument;
};

// The outcome of a call. `NoHandler` means the other side has installed nothing for the
// channel at all, which callers usually treat differently from an error.
struct MethodResult {
    enum class Kind { Success, Error, NotImplemented, NoHandler };

    Kind kind = Kind::Success;
    QVariant value;
    QString errorCode;
    QString errorMessage;

    static MethodResult success(QVariant value = {}) {
        return {Kind::Success, std::move(value), {}, {}};
    }
    static MethodResult error(QString code, QString message = {}) {
        return {Kind::Error, {}, std::move(code), std::move(message)};
    }
    static MethodResult notImplemented() { return {Kind::NotImplemented, {}, {}, {}}; }
    static MethodResult noHandler() { return {Kind::NoHandler, {}, {}, {}}; }

    bool isSuccess() const { return kind == Kind::Success; }
};

}  // namespace halora
