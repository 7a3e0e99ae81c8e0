#include "storage/secure_store.h"

#include <qt6keychain/keychain.h>
#include <QCoroSignal>

namespace halora {

namespace {

// Every job talks to the keyring only: the insecure plaintext fallback stays off.
template <class Job>
Job *prepare(Job *job, const QString &name) {
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(name);
    return job;
}

}  // namespace

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<SecureStore::ReadResult> KeychainSecureStore::read(QString name) {
    auto *job = prepare(new QKeychain::ReadPasswordJob(m_service), name);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    ReadResult result;
    if (job->error() == QKeychain::NoError) {
        result.status = ReadResult::Status::Found;
        result.value = job->textData();
    } else if (job->error() == QKeychain::EntryNotFound) {
        result.status = ReadResult::Status::Missing;
    } else {
        result.status = ReadResult::Status::Failed;
        result.error = job->errorString();
    }
    co_return result;
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::write(QString name, QString value) {
    auto *job = prepare(new QKeychain::WritePasswordJob(m_service), name);
    job->setTextData(value);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError)
        co_return job->errorString();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::remove(QString name) {
    auto *job = prepare(new QKeychain::DeletePasswordJob(m_service), name);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        co_return job->errorString();
    co_return std::nullopt;
}

}  // namespace halora
