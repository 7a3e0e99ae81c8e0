#pragma once

#include <QByteArray>
#include <QObject>
#include <exception>
#include <memory>
#include "core/task.h"

namespace halora {

class SecureStore;

// Supplies the one device key of every stored book.
class BookKeyProvider {
public:
    virtual ~BookKeyProvider() = default;
    // The 32-byte key; throws when it can be neither loaded nor made.
    virtual Task<QByteArray> obtainKey() = 0;
};

// Keeps the key in the secure key storage under "book_key_v1", as Base64 text. Every caller of
// one load shares it; a failed load is forgotten so that the next call tries again.
class SecureStorageBookKeyProvider : public BookKeyProvider {
public:
    static inline const QString entryName = QStringLiteral("book_key_v1");

    explicit SecureStorageBookKeyProvider(SecureStore &store);
    ~SecureStorageBookKeyProvider() override;

    Task<QByteArray> obtainKey() override;

private:
    class Load;
    Task<void> run(std::shared_ptr<Load> load);
    Task<QByteArray> readKey();
    Task<QByteArray> buatBaru();

    SecureStore &m_store;
    std::shared_ptr<Load> m_load;
};

}  // namespace halora
