#include "storage/book_key_provider.h"

#include <openssl/rand.h>

#include <QCoroSignal>
#include <stdexcept>

#include "core/guarded_task.h"
#include "storage/book_cipher.h"
#include "storage/secure_store.h"

namespace halora {

class SecureStorageBookKeyProvider::Load : public QObject {
    Q_OBJECT
public:
    bool finished = false;
    QByteArray key;
    std::exception_ptr error;
signals:
    void done();
};

SecureStorageBookKeyProvider::SecureStorageBookKeyProvider(SecureStore &store) : m_store(store) {}

SecureStorageBookKeyProvider::~SecureStorageBookKeyProvider() = default;

Task<QByteArray> SecureStorageBookKeyProvider::obtainKey() {
    std::shared_ptr<Load> load = m_load;
    if (!load) {
        load = std::make_shared<Load>();
        m_load = load;
        // run() keeps every failure in the load for its callers; the helper only logs.
        guarded(load.get(), run(load), {});
    }
    if (!load->finished)
        co_await qCoro(load.get(), &Load::done);
    if (load->error)
        std::rethrow_exception(load->error);
    // A copy: QCoro moves from an lvalue handed to co_return, and the key is shared.
    co_return QByteArray(load->key);
}

Task<void> SecureStorageBookKeyProvider::run(std::shared_ptr<Load> load) {
    try {
        load->key = co_await readKey();
    } catch (...) {
        load->error = std::current_exception();
        // Only forget this load if no newer one replaced it meanwhile.
        if (m_load == load)
            m_load.reset();
    }
    load->finished = true;
    emit load->done();
}

Task<QByteArray> SecureStorageBookKeyProvider::readKey() {
    const SecureStore::ReadResult stored = co_await m_store.read(entryName);
    // A new key is made only when the keyring says for certain that there is none. Any other
    // failure (a timeout, a locked or unreachable keyring) fails this load and keeps the stored
    // key: replacing it would make every stored book unreadable.
    if (stored.status == SecureStore::ReadResult::Status::Missing)
        co_return co_await buatBaru();
    if (stored.status == SecureStore::ReadResult::Status::Failed)
        throw std::runtime_error("the keyring could not be read: " + stored.error.toStdString());
    const auto decoded = QByteArray::fromBase64Encoding(stored.value.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw std::runtime_error("the stored book key is not valid Base64");
    if (decoded.decoded.size() != BookCipher::keySize)
        throw std::runtime_error("the stored book key does not have 32 bytes");
    co_return decoded.decoded;
}

Task<QByteArray> SecureStorageBookKeyProvider::buatBaru() {
    QByteArray key(BookCipher::keySize, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), BookCipher::keySize) != 1)
        throw std::runtime_error("no secure random bytes for a book key");
    const auto error = co_await m_store.write(entryName, QString::fromLatin1(key.toBase64()));
    if (error)
        throw std::runtime_error("the book key could not be stored: " + error->toStdString());
    co_return key;
}

}  // namespace halora

#include "book_key_provider.moc"
