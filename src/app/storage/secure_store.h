#pragma once

#include <QString>
#include <optional>
#include "core/task.h"

namespace halora {

// Named secrets kept by the platform's secure key storage.
class SecureStore {
public:
    struct ReadResult {
        enum class Status { Found, Missing, Failed };
        Status status = Status::Missing;
        QString value;
        QString error;
    };

    virtual ~SecureStore() = default;
    virtual Task<ReadResult> read(QString name) = 0;
    // The error text, or nothing when the secret was stored.
    virtual Task<std::optional<QString>> write(QString name, QString value) = 0;
    // The error text, or nothing when the secret is gone (or was never there).
    virtual Task<std::optional<QString>> remove(QString name) = 0;
};

// The operating system's keyring (Secret Service on Linux, the Credential Manager on Windows).
// There is deliberately no plaintext fallback: a keyring that cannot be reached is an error.
class KeychainSecureStore : public SecureStore {
public:
    explicit KeychainSecureStore(QString service);

    Task<ReadResult> read(QString name) override;
    Task<std::optional<QString>> write(QString name, QString value) override;
    Task<std::optional<QString>> remove(QString name) override;

private:
    QString m_service;
};

}  // namespace halora
