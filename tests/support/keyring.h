#pragma once

#include <QString>
#include <QTest>
#include <optional>

#include "storage/secure_store.h"
#include "support/await_task.h"

// Why the system keyring cannot be used in this run, or nothing when it can. Outside the test
// command (which starts a session bus and a keyring of its own) there may be none.
inline std::optional<QString> keyringUnavailable() {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return QStringLiteral("no session bus, so no Secret Service (scripts/test starts one)");
    static const std::optional<QString> reason = []() -> std::optional<QString> {
        halora::KeychainSecureStore probe(QStringLiteral("halora-test-probe"));
        const auto result = awaitTask(probe.read(QStringLiteral("probe")));
        if (result.status == halora::SecureStore::ReadResult::Status::Failed)
            return QStringLiteral("the Secret Service cannot be used: ") + result.error;
        return std::nullopt;
    }();
    return reason;
}

#define SKIP_WITHOUT_KEYRING()                                     \
    do {                                                           \
        if (const auto why = keyringUnavailable())                 \
            QSKIP(qPrintable(QStringLiteral("skipped: ") + *why)); \
    } while (false)
