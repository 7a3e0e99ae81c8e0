#pragma once

#include <QCoroSignal>
#include <QHash>
#include <QSet>
#include <QTimer>

#include "storage/secure_store.h"

// Secrets in memory, standing in for the keyring (the keyring itself is tested on its own).
class MemorySecureStore : public halora::SecureStore {
public:
    QHash<QString, QString> entries;
    // A keyring that answers late, as the real one over D-Bus may.
    int readDelayMs = 0;
    // A keyring that takes this long to store or remove an entry.
    int writeDelayMs = 0;
    // Entries the keyring refuses to write (a locked or failing keyring).
    QSet<QString> refusedWrites;
    // A keyring that cannot be read at all (locked, or its service gone).
    bool failReads = false;

    halora::Task<ReadResult> read(QString name) override {
        co_await pause(readDelayMs);
        if (failReads)
            co_return ReadResult{ReadResult::Status::Failed, {}, QStringLiteral("no keyring")};
        if (!entries.contains(name))
            co_return ReadResult{ReadResult::Status::Missing, {}, {}};
        co_return ReadResult{ReadResult::Status::Found, entries.value(name), {}};
    }
    halora::Task<std::optional<QString>> write(QString name, QString value) override {
        co_await pause(writeDelayMs);
        if (refusedWrites.contains(name))
            co_return QStringLiteral("the keyring refused");
        entries.insert(name, value);
        co_return std::nullopt;
    }
    halora::Task<std::optional<QString>> remove(QString name) override {
        co_await pause(writeDelayMs);
        entries.remove(name);
        co_return std::nullopt;
    }

private:
    static halora::Task<void> pause(int ms) {
        if (ms <= 0)
            co_return;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(ms);
        co_await qCoro(&timer, &QTimer::timeout);
    }
};
