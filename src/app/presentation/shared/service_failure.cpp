/*
 * Shows a failed service call as a failure snackbar, with either a fixed connection text or the
 * service's message under a status-code title.
 */
#include "presentation/shared/service_failure.h"

#include "core/messages.h"

namespace halora {

void showServiceFailure(Messages &messages, const std::optional<APIError> &error,
                        std::optional<int> statusCode) {
    if (error && error->isConnectionError()) {
        messages.showSnackbarGagal(QStringLiteral("Terjadi kesalahan koneksi"));
        return;
    }
    // An absent error and an error with an empty message both fall back to the generic "Terjadi
    // kesalahan".
    const QString message = error ? error->message() : QString();
    messages.showSnackbarGagal(message.isEmpty() ? QStringLiteral("Terjadi kesalahan") : message,
                               QStringLiteral("Error %1").arg(statusCode.value_or(0)));
}

}  // namespace halora
