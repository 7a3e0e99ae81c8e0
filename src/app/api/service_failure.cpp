/*
 * Turns a failed call's error and status into snackbar text and title, and shows them through
 * Messages.
 */
#include "api/service_failure.h"

#include "core/messages.h"

namespace halora {

ServiceFailure serviceFailure(const std::optional<APIError> &error, std::optional<int> statusCode) {
    // A connection error ignores the status and leaves the title empty.
    if (error && error->isConnectionError())
        return {QStringLiteral("Terjadi kesalahan koneksi"), QString()};
    const QString message = error ? error->message() : QString();
    // An absent or empty message falls back to "Terjadi kesalahan", and an absent status is titled
    // "Error 0".
    return {message.isEmpty() ? QStringLiteral("Terjadi kesalahan") : message,
            QStringLiteral("Error %1").arg(statusCode.value_or(0))};
}

void showServiceFailure(Messages &messages, const std::optional<APIError> &error,
                        std::optional<int> statusCode) {
    const ServiceFailure failure = serviceFailure(error, statusCode);
    messages.showSnackbarGagal(failure.text, failure.title);
}

}  // namespace halora
