#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

namespace halora {

// Why no reply arrived: no network, refused connection, time limit or cancellation.
enum class ResponseStatus { connectionError };

inline const QString gagalMembacaData = QStringLiteral("Gagal membaca data dari server");

// The failure of a call: no reply at all, or the body the service answered with.
struct APIError {
    std::optional<ResponseStatus> status;
    QJsonValue body;

    bool isConnectionError() const { return status == ResponseStatus::connectionError; }
    // The service's "message", when the body is an object that has one.
    QString message() const { return body.toObject().value(QStringLiteral("message")).toString(); }
};

// The outcome of one call: `data` exactly when it succeeded.
template <class T>
struct APIResponse {
    std::optional<T> data;
    std::optional<int> statusCode;
    std::optional<APIError> error;
};

// The result of calls whose reply carries nothing the client reads: success shows only through
// the absence of an error.
struct NoData {};

// One file of a multipart form.
struct MultipartFile {
    QString field;
    QString filePath;
    QByteArray contentType;
};

// A JSON object body that keeps its members in the order they were inserted (QJsonObject sorts
// them), as the service's request bodies are specified.
class JsonBody {
public:
    JsonBody() = default;
    JsonBody(std::initializer_list<QPair<QString, QJsonValue>> members) : m_members(members) {}
    void insert(const QString &key, const QJsonValue &value) { m_members.append({key, value}); }
    QByteArray toJson() const;
    QJsonObject toObject() const;

private:
    QList<QPair<QString, QJsonValue>> m_members;
};

// One call: path (relative to the service, or a complete URL), body, query and the reader of
// the "result" object. A reader rejects a reply by throwing.
template <class T>
struct APIParam {
    QString path;
    std::function<T(const QJsonObject &)> fromJson;
    std::optional<JsonBody> data;
    QList<QPair<QString, QString>> queryParameters;
    // Sent as "multipart/form-data" instead of a JSON body when not empty.
    QList<MultipartFile> files;
};

// A whole number read leniently from JSON: numbers are truncated toward zero, text is parsed as
// a whole or decimal number; anything else, and any number a 64-bit integer cannot hold, is
// absent.
std::optional<qint64> asInt(const QJsonValue &value);
// A JSON number that is whole and fits a 64-bit integer. Whole numbers written out in the reply
// keep every digit, also past the 53 bits a double holds.
std::optional<qint64> exactInt(const QJsonValue &value);
// A finite number truncated toward zero, when the result fits a 64-bit integer.
std::optional<qint64> truncatedInt(double number);

}  // namespace halora
