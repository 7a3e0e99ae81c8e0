#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <exception>
#include <memory>

namespace halora {

class SecureStore;

// Supplies the one device key of every stored book.
class BookKeyProvider {
public:
    virtual ~BookKeyProvider() = default;
    // The 32-byte key; throws when it can be neither loaded nor made.
    virtual QCoro::Task<QByteArray> obtainKey() = 0;
};

// Keeps the key in the secure key storage under "book_key_v1", as Base64 text. Every caller of
// one load shares it; a failed load is forgotten so that the next call tries again.
class SecureStorageBookKeyProvider : public BookKeyProvider {
public:
    static inline const QString entryName = QStringLiteral("book_key_v1");

    explicit SecureStorageBookKeyProvider(SecureStore &store);
    ~SecureStorageBookKeyProvider() override;

    QCoro::Task<QByteArray> obtainKey() override;

private:
    class Load;
    QCoro::Task<void> run(std::shared_ptr<Load> load);
    QCoro::Task<QByteArray> muat();
    QCoro::Task<QByteArray> buatBaru();

    SecureStore &m_store;
    std::shared_ptr<Load> m_load;
};

}  // namespace halora
