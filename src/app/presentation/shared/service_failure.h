#pragma once

#include <optional>

#include "api/api_response.h"

namespace halora {

class Messages;

// Tells the member why a service call failed, as every screen tells it: "Terjadi kesalahan
// koneksi" when the service could not be reached, otherwise the service's own message titled
// "Error " and the status code (0 when there was none).
void showServiceFailure(Messages &messages, const std::optional<APIError> &error,
                        std::optional<int> statusCode);

template <class T>
void showServiceFailure(Messages &messages, const APIResponse<T> &response) {
    showServiceFailure(messages, response.error, response.statusCode);
}

}  // namespace halora
