#include "core/guarded_task.h"

#include "api/api_client.h"
#include "api/api_response.h"
#include "session/shared_preferences_manager.h"

namespace halora {

QString failureMessage(const std::exception_ptr &error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ResponseDecodeError &) {
        return gagalMembacaData;
    } catch (const TransportError &) {
        return QStringLiteral("Terjadi kesalahan koneksi");
    } catch (const SessionStoreError &) {
        return QStringLiteral("Data sesi di perangkat ini tidak dapat dibaca. Coba lagi.");
    } catch (...) {
    }
    return QStringLiteral("Terjadi kesalahan. Coba lagi.");
}

QCoro::Task<void> guarded(QPointer<QObject> owner, QCoro::Task<void> task,
                          std::function<void(const QString &)> failed) {
    std::exception_ptr error;
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (error && owner && failed)
        failed(failureMessage(error));
}

}  // namespace halora
