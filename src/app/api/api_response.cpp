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

std::optional<qint64> exactInt(const QJsonValue &value) {
    if (!value.isDouble())
        return std::nullopt;
    // Qt keeps a whole number written out as a 64-bit integer; toInteger gives 0 for any number
    // it cannot return exactly, so 0 counts only when the number is zero.
    const qint64 whole = value.toInteger(0);
    if (whole == 0 && value.toDouble() != 0.0)
        return std::nullopt;
    return whole;
}

std::optional<qint64> truncatedInt(double number) {
    if (!std::isfinite(number))
        return std::nullopt;
    const double whole = std::trunc(number);
    // 2^63 itself does not fit; -2^63 does.
    if (whole < -0x1p63 || whole >= 0x1p63)
        return std::nullopt;
    return qint64(whole);
}

std::optional<qint64> asInt(const QJsonValue &value) {
    if (value.isDouble()) {
        if (const std::optional<qint64> whole = exactInt(value))
            return whole;
        return truncatedInt(value.toDouble());
    }
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double decimal = text.toDouble(&ok);
        if (ok)
            return truncatedInt(decimal);
    }
    return std::nullopt;
}

}  // namespace halora
