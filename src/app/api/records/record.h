#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <optional>
#include <stdexcept>

namespace halora {

// A reply member of the wrong kind. It is never caught inside a record: it fails the whole reply.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How one member is read.
enum class Kind {
    Text,             // JSON text
    Int,              // JSON whole number
    LenientInt,       // asInt: numbers truncated, numeric text parsed, anything else absent
    Number,           // any JSON number, kept as it is
    LenientNumber,    // a number, or text parsed as one; anything else absent
    Flag,             // JSON boolean
    DateTime,         // ISO-8601 text; other text fails
    LenientDateTime,  // ISO-8601 text; other text leaves the member absent (still must be text)
    Any,              // kept as it arrived
    Object,           // a nested record, read by its own schema
    ObjectList,       // a list of nested records, each a JSON object
    TextList,         // a list whose elements are turned into text
    IntList,          // a list of whole numbers
};

class Schema;

struct FieldRule {
    QString key;
    Kind kind = Kind::Any;
    const Schema *nested = nullptr;
    // Lists: a missing list stays absent instead of becoming empty.
    bool absentWhenMissing = false;
};

// The members one reply carries for one entity, and how each is read. A record's canonical schema
// lists every member; the variants of a reply are subsets of it with some rules changed.
class Schema {
public:
    Schema(std::initializer_list<FieldRule> fields) : m_fields(fields) {}

    // Only the named members are read (in this schema's order).
    Schema only(std::initializer_list<const char *> keys) const;
    // Replaces (or adds) the rule of one member.
    Schema with(FieldRule rule) const;
    Schema with(std::initializer_list<FieldRule> rules) const;

    // Checks every member and returns the members that were read, in their normal form: lenient
    // members converted, absent members left out, nested records normalised by their schema.
    // Throws RecordError on a member of the wrong kind.
    QJsonObject read(const QJsonObject &json) const;
    // Every member of the schema; absent members as null, nested records through their schema.
    QJsonObject write(const QJsonObject &normalised) const;

    const QList<FieldRule> &fields() const { return m_fields; }

private:
    explicit Schema(QList<FieldRule> fields) : m_fields(std::move(fields)) {}
    QList<FieldRule> m_fields;
};

// Parses ISO-8601 date-time text ("2024-05-01T10:00:00Z", with or without milliseconds or an
// offset, or a plain date); an invalid QDateTime when the text is not one.
QDateTime parseIsoDateTime(const QString &text);

// The base of every service record: the members read from a reply in their normal form, with
// typed accessors. Absent members read as null text, empty optionals and empty lists.
class Record {
public:
    Record() = default;
    Record(QJsonObject normalised, const Schema *canonical)
        : m_json(std::move(normalised)), m_canonical(canonical) {}

    // Every member of the record under its key, absent ones as null.
    QJsonObject toJson() const { return m_canonical ? m_canonical->write(m_json) : m_json; }
    QVariantMap toVariantMap() const { return toJson().toVariantMap(); }
    bool has(const QString &key) const { return m_json.contains(key); }
    QJsonValue value(const QString &key) const { return m_json.value(key); }

    QString text(const QString &key) const { return m_json.value(key).toString(); }
    std::optional<qint64> integer(const QString &key) const;
    std::optional<double> number(const QString &key) const;
    std::optional<bool> flag(const QString &key) const;
    std::optional<QDateTime> dateTime(const QString &key) const;
    QStringList texts(const QString &key) const;
    QList<qint64> integers(const QString &key) const;

protected:
    template <class R>
    std::optional<R> nested(const QString &key) const {
        const QJsonValue value = m_json.value(key);
        if (!value.isObject())
            return std::nullopt;
        return R(value.toObject(), &R::schema());
    }
    template <class R>
    QList<R> nestedList(const QString &key) const {
        QList<R> items;
        for (const QJsonValue &item : m_json.value(key).toArray())
            items.append(R(item.toObject(), &R::schema()));
        return items;
    }

    QJsonObject m_json;
    const Schema *m_canonical = nullptr;
};

// Reads a record with one of its variants (the canonical schema when none is given).
template <class R>
R readRecord(const QJsonObject &json, const Schema &variant = R::schema()) {
    return R(variant.read(json), &R::schema());
}

// Declares the constructors and the canonical schema of a record type.
#define HALORA_RECORD(Name)                               \
public:                                                   \
    Name() = default;                                     \
    Name(QJsonObject normalised, const Schema *canonical) \
        : Record(std::move(normalised), canonical) {}     \
    static const Schema &schema();                        \
    static Name fromJson(const QJsonObject &json) {       \
        return readRecord<Name>(json);                    \
    }

}  // namespace halora
