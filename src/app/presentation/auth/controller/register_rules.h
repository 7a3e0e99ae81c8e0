#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace halora {

// One rule of a new password, in the words the member reads.
struct AturanPassword {
    QString teks;
    bool (*terpenuhi)(const QString &password);
};

// Every rule of a new password, in the order they are checked.
const QList<AturanPassword> &aturanPassword();

// The first rule a new password breaks, as the member reads it under the field; nothing for a
// password that keeps them all, and for an empty one (nothing typed yet is no mistake).
std::optional<QString> validasiPasswordBaru(const QString &password);

// Whether a phone number holds 8 to 15 digits, written with nothing but spaces, dashes,
// brackets and a leading plus around them.
bool nomorMasukAkal(const QString &number);

// The service's "message" of a refused request as one text: a list becomes its lines joined by
// `separator`, anything else its text.
QString pesanLayanan(const QJsonValue &message, const QString &separator);

}  // namespace halora
