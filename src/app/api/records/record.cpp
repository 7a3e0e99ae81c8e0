/*
 * Turns JSON reply objects into a normal form and back, and reads typed values out of that form.
 * Schema::read walks its rules in order and hands each present, non-null member to readMember.
 * readMember checks the member's kind, converts lenient kinds, recurses into nested schemas and
 * throws RecordError through wrongKind on a mismatch. Schema::write goes the other way and emits
 * every rule key, with null where a member is missing. only and with derive new schemas by copying
 * rule lists, and Record's accessors read the normalised object without throwing.
 */
#include "api/records/record.h"

#include <QJsonDocument>
#include <cmath>

#include "api/api_response.h"

namespace halora {

namespace {

// Example: key "size" with expected "a whole number" gives the message "size" is not a whole
// number, with the key in quotes.
[[noreturn]] void wrongKind(const QString &key, const char *expected) {
    throw RecordError(
        QStringLiteral("\"%1\" is not %2").arg(key, QLatin1String(expected)).toStdString());
}

QJsonValue wholeValue(qint64 number) {
    return QJsonValue(number);
}

// Accepts a finite JSON number, or text that parses as a finite number once trimmed, so " 2.5 "
// gives 2.5. Text that parses to a non-finite value, other text and every other kind give nullopt.
std::optional<double> lenientNumber(const QJsonValue &value) {
    if (value.isDouble())
        return std::isfinite(value.toDouble()) ? std::optional(value.toDouble()) : std::nullopt;
    if (value.isString()) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(number))
            return number;
    }
    return std::nullopt;
}

// Strings pass unchanged. A number that exactInt reads as whole prints without a fraction; other
// numbers use QString::number's default format of six significant digits. Objects and arrays
// become compact JSON, and null or undefined give a null QString.
QString asText(const QJsonValue &value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Double:
            if (const std::optional<qint64> whole = exactInt(value))
                return QString::number(*whole);
            return QString::number(value.toDouble());
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Object:
            return QString::fromUtf8(
                QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        case QJsonValue::Array:
            return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        default:
            return QString();
    }
}

// The normal form of one present, non-null member; an undefined value leaves it absent.
QJsonValue readMember(const FieldRule &rule, const QJsonValue &value) {
    // Each case does one of three things: it returns the value to store, returns Undefined so
    // Schema::read leaves the member out, or throws. RecordError from a nested read passes
    // straight up, so one bad member at any depth fails the whole read.
    switch (rule.kind) {
        case Kind::Text:
            if (!value.isString())
                wrongKind(rule.key, "text");
            return value;
        case Kind::Int: {
            // Out of range fails like a fraction: there is no whole number to keep.
            const std::optional<qint64> number = exactInt(value);
            if (!number)
                wrongKind(rule.key, "a whole number");
            return wholeValue(*number);
        }
        case Kind::LenientInt: {
            // A value that asInt cannot read leaves the member absent instead of failing.
            const std::optional<qint64> number = asInt(value);
            return number ? wholeValue(*number) : QJsonValue(QJsonValue::Undefined);
        }
        case Kind::Number:
            if (!value.isDouble())
                wrongKind(rule.key, "a number");
            return value;
        case Kind::LenientNumber: {
            const std::optional<double> number = lenientNumber(value);
            return number ? QJsonValue(*number) : QJsonValue(QJsonValue::Undefined);
        }
        case Kind::Flag:
            if (!value.isBool())
                wrongKind(rule.key, "a flag");
            return value;
        case Kind::DateTime:
            if (!value.isString() || !parseIsoDateTime(value.toString()).isValid())
                wrongKind(rule.key, "an ISO-8601 date-time");
            return value;
        case Kind::LenientDateTime:
            // Non-text still throws here; only text that parseIsoDateTime rejects is dropped.
            if (!value.isString())
                wrongKind(rule.key, "text");
            return parseIsoDateTime(value.toString()).isValid() ? value
                                                                : QJsonValue(QJsonValue::Undefined);
        case Kind::Any:
            return value;
        case Kind::Object:
            if (!value.isObject())
                wrongKind(rule.key, "an object");
            // rule.nested must be set for Object and ObjectList rules; field::object and
            // field::list both set it.
            return rule.nested->read(value.toObject());
        case Kind::ObjectList:
        case Kind::TextList:
        case Kind::IntList: {
            if (!value.isArray())
                wrongKind(rule.key, "a list");
            QJsonArray items;
            for (const QJsonValue &item : value.toArray()) {
                if (rule.kind == Kind::ObjectList) {
                    if (!item.isObject())
                        wrongKind(rule.key, "a list of objects");
                    items.append(rule.nested->read(item.toObject()));
                } else if (rule.kind == Kind::IntList) {
                    const std::optional<qint64> number = exactInt(item);
                    if (!number)
                        wrongKind(rule.key, "a list of whole numbers");
                    items.append(wholeValue(*number));
                } else {
                    // TextList never fails on an item: every item is stored as asText renders it,
                    // so true becomes "true".
                    items.append(asText(item));
                }
            }
            return items;
        }
    }
    return QJsonValue(QJsonValue::Undefined);
}

bool isList(Kind kind) {
    return kind == Kind::ObjectList || kind == Kind::TextList || kind == Kind::IntList;
}

}  // namespace

QDateTime parseIsoDateTime(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    // Retries text that has a space instead of 'T' after a yyyy-MM-dd date by turning the space at
    // index 10 into 'T'. The size > 10 check keeps index 10 in range.
    if (!parsed.isValid() && trimmed.size() > 10 && trimmed.at(10) == QLatin1Char(' ')) {
        QString withT = trimmed;
        withT[10] = QLatin1Char('T');
        parsed = QDateTime::fromString(withT, Qt::ISODateWithMs);
    }
    return parsed;
}

Schema Schema::only(std::initializer_list<const char *> keys) const {
    QList<FieldRule> kept;
    // Rules form the outer loop and keys the inner one. The result therefore keeps this schema's
    // order, ignores unknown keys, repeats a rule whose key is listed twice, and has no rules for
    // an empty list.
    for (const FieldRule &rule : m_fields)
        for (const char *key : keys)
            if (rule.key == QLatin1String(key))
                kept.append(rule);
    return Schema(kept);
}

Schema Schema::with(FieldRule rule) const {
    QList<FieldRule> fields = m_fields;
    // Only the first rule with a matching key is replaced, and it keeps its position; a new key is
    // appended at the end. Nested schema pointers are copied, not the schemas they point to.
    for (FieldRule &field : fields)
        if (field.key == rule.key) {
            field = rule;
            return Schema(fields);
        }
    fields.append(rule);
    return Schema(fields);
}

Schema Schema::with(std::initializer_list<FieldRule> rules) const {
    Schema changed = *this;
    // Rules are applied in order, so a later rule for the same key wins.
    for (const FieldRule &rule : rules)
        changed = changed.with(rule);
    return changed;
}

QJsonObject Schema::read(const QJsonObject &json) const {
    QJsonObject normalised;
    for (const FieldRule &rule : m_fields) {
        // Members of json that no rule names are dropped.
        const QJsonValue value = json.value(rule.key);
        if (value.isUndefined() || value.isNull()) {
            // A missing or null list becomes [] unless absentWhenMissing is set. Every other kind
            // is simply left out, so {"size": null} reads as {}.
            if (isList(rule.kind) && !rule.absentWhenMissing)
                normalised.insert(rule.key, QJsonArray());
            continue;
        }
        const QJsonValue member = readMember(rule, value);
        if (!member.isUndefined())
            normalised.insert(rule.key, member);
    }
    return normalised;
}

QJsonObject Schema::write(const QJsonObject &normalised) const {
    QJsonObject json;
    for (const FieldRule &rule : m_fields) {
        const QJsonValue value = normalised.value(rule.key);
        if (value.isUndefined() || value.isNull()) {
            // Keys missing from normalised, such as members a variant did not read, come out as
            // null, so every key of the schema is present.
            json.insert(rule.key, QJsonValue::Null);
        } else if (rule.kind == Kind::Object && value.isObject()) {
            json.insert(rule.key, rule.nested->write(value.toObject()));
        } else if (rule.kind == Kind::ObjectList && value.isArray()) {
            QJsonArray items;
            for (const QJsonValue &item : value.toArray())
                items.append(rule.nested->write(item.toObject()));
            json.insert(rule.key, items);
        } else {
            json.insert(rule.key, value);
        }
    }
    return json;
}

std::optional<qint64> Record::integer(const QString &key) const {
    // Members of other number kinds are truncated; ones too large for 64 bits read as absent.
    const QJsonValue value = m_json.value(key);
    // Numeric text and other kinds read as absent here, even if an Any rule stored them.
    if (!value.isDouble())
        return std::nullopt;
    if (const std::optional<qint64> whole = exactInt(value))
        return whole;
    return truncatedInt(value.toDouble());
}

std::optional<double> Record::number(const QString &key) const {
    const QJsonValue value = m_json.value(key);
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

std::optional<bool> Record::flag(const QString &key) const {
    const QJsonValue value = m_json.value(key);
    return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
}

std::optional<QDateTime> Record::dateTime(const QString &key) const {
    const QJsonValue value = m_json.value(key);
    if (!value.isString())
        return std::nullopt;
    // The text is parsed again on every call. Stored text that parseIsoDateTime rejects, which Any
    // or Text rules allow, reads as nullopt.
    const QDateTime parsed = parseIsoDateTime(value.toString());
    return parsed.isValid() ? std::optional(parsed) : std::nullopt;
}

QStringList Record::texts(const QString &key) const {
    QStringList items;
    // A missing or non-list member gives an empty list, because toArray then returns an empty
    // array. Items are converted by asText, as in TextList reads.
    for (const QJsonValue &item : m_json.value(key).toArray())
        items.append(asText(item));
    return items;
}

QList<qint64> Record::integers(const QString &key) const {
    QList<qint64> items;
    // Whole-number lists hold only exact values; any other item is left out.
    for (const QJsonValue &item : m_json.value(key).toArray())
        if (const std::optional<qint64> whole = exactInt(item))
            items.append(*whole);
    return items;
}

}  // namespace halora
