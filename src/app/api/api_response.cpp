#include "api/api_response.h"

#include <QJsonDocument>
#include <cmath>

namespace halora {

QByteArray JsonBody::toJson() const {
    // Each key and value is written by QJsonDocument inside a one-element array, so escaping
    // stays Qt's; only the member order is ours.
    const auto fragment = [](const QJsonValue &value) {
        const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return array.mid(1, array.size() - 2);
    };
    QByteArray json = "{";
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        if (i > 0)
            json += ',';
        json += fragment(m_members[i].first) + ':' + fragment(m_members[i].second);
    }
    return json + '}';
}

QJsonObject JsonBody::toObject() const {
    QJsonObject object;
    for (const auto &[key, value] : m_members)
        object.insert(key, value);
    return object;
}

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
