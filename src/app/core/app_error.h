#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace halora {

// A failure that carries the words a member reads for it. The errors of the lower layers
// (a connection, a reply that is not the service's, a locked keyring) derive from it, so that
// the screen helper can report them without knowing those layers.
class AppError : public std::runtime_error {
public:
    AppError(const std::string &what, QString memberMessage)
        : std::runtime_error(what), m_memberMessage(std::move(memberMessage)) {}

    const QString &memberMessage() const { return m_memberMessage; }

private:
    QString m_memberMessage;
};

}  // namespace halora
