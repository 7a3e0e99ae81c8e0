#include "api/api_response.h"

#include <cmath>

namespace halora {

std::optional<qint64> asInt(const QJsonValue &value) {
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        return qint64(std::trunc(number));
    }
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double decimal = text.toDouble(&ok);
        if (ok && std::isfinite(decimal))
            return qint64(std::trunc(decimal));
    }
    return std::nullopt;
}

}  // namespace halora
