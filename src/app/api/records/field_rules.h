/*
 * Builds FieldRule values for schema lists. Each helper pairs the key, as a QLatin1String, with
 * one Kind. object and list also store the address of the nested schema, and that schema must
 * outlive every schema that holds the rule.
 */
#pragma once

#include "api/records/record.h"

// Short ways to write the members of a schema.
namespace halora::field {

inline FieldRule text(const char *key) {
    return {QLatin1String(key), Kind::Text};
}
inline FieldRule whole(const char *key) {
    return {QLatin1String(key), Kind::Int};
}
inline FieldRule lenient(const char *key) {
    return {QLatin1String(key), Kind::LenientInt};
}
inline FieldRule number(const char *key) {
    return {QLatin1String(key), Kind::Number};
}
inline FieldRule flag(const char *key) {
    return {QLatin1String(key), Kind::Flag};
}
inline FieldRule date(const char *key) {
    return {QLatin1String(key), Kind::DateTime};
}
inline FieldRule any(const char *key) {
    return {QLatin1String(key), Kind::Any};
}
inline FieldRule object(const char *key, const Schema &schema) {
    return {QLatin1String(key), Kind::Object, &schema};
}
inline FieldRule list(const char *key, const Schema &schema) {
    return {QLatin1String(key), Kind::ObjectList, &schema};
}
// Covers kinds that have no named helper, such as Kind::LenientDateTime.
inline FieldRule of(const char *key, Kind kind) {
    return {QLatin1String(key), kind};
}

}  // namespace halora::field
