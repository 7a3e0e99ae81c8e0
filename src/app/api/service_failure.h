#pragma once

#include <QString>
#include <optional>

#include "api/api_response.h"

namespace halora {

class Messages;

// A failed call as the member reads it: "Terjadi kesalahan koneksi" when the service could not
// be reached, otherwise the service's own message (or "Terjadi kesalahan") titled "Error " and
// the status code (0 when there was none).
struct ServiceFailure {
    QString text;
    QString title;
};

ServiceFailure serviceFailure(const std::optional<APIError> &error, std::optional<int> statusCode);

template <class T>
ServiceFailure serviceFailure(const APIResponse<T> &response) {
    return serviceFailure(response.error, response.statusCode);
}

// Tells the member why a service call failed, as every screen tells it.
void showServiceFailure(Messages &messages, const std::optional<APIError> &error,
                        std::optional<int> statusCode);

template <class T>
void showServiceFailure(Messages &messages, const APIResponse<T> &response) {
    showServiceFailure(messages, response.error, response.statusCode);
}

}  // namespace halora
