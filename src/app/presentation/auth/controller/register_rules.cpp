/*
 * Holds the registration checks: an ordered list of password rules, each a text with a predicate,
 * which both the checklist model and validasiPasswordBaru walk. It also has a test of whether a
 * phone number is plausible, and a flattener that turns a service message of any JSON shape into
 * display text.
 */
#include "presentation/auth/controller/register_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace halora {

namespace {

bool containsAny(const QString &text, bool (*accepts)(QChar)) {
    // An empty text has no character to accept, so the result is false.
    return std::any_of(text.cbegin(), text.cend(), accepts);
}

}  // namespace

const QList<AturanPassword> &aturanPassword() {
    // Only the ASCII ranges count: an accented capital is no capital.
    static const QList<AturanPassword> rules = {
        {QStringLiteral("Password minimal 8 karakter"),
         [](const QString &p) { return p.size() >= 8; }},
        {QStringLiteral("Password harus mengandung huruf besar (A-Z)"),
         [](const QString &p) {
             return containsAny(p, [](QChar c) { return c >= u'A' && c <= u'Z'; });
         }},
        {QStringLiteral("Password harus mengandung huruf kecil (a-z)"),
         [](const QString &p) {
             return containsAny(p, [](QChar c) { return c >= u'a' && c <= u'z'; });
         }},
        {QStringLiteral("Password harus mengandung angka (0-9)"),
         [](const QString &p) {
             return containsAny(p, [](QChar c) { return c >= u'0' && c <= u'9'; });
         }},
        {QStringLiteral("Password harus mengandung simbol (!@#$%^&*)"),
         [](const QString &p) {
             return containsAny(
                 p, [](QChar c) { return QStringView(u"!@#$%^&*(),.?\":{}|<>").contains(c); });
         }},
    };
    return rules;
}

std::optional<QString> validasiPasswordBaru(const QString &password) {
    // An empty password gets no message, so nothing is reported before typing. After that the
    // first broken rule in list order wins: "abc" is refused for its length first.
    if (password.isEmpty())
        return std::nullopt;
    for (const AturanPassword &rule : aturanPassword())
        if (!rule.terpenuhi(password))
            return rule.teks;
    return std::nullopt;
}

bool nomorMasukAkal(const QString &number) {
    const QString text = number.trimmed();
    // Digits with the usual punctuation, and a plus only in front: letters are no phone number.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // "+62 812-3456-7890" passes this character check, while "0812+3456" fails because its
        // plus is not first.
        const bool allowed = (c >= u'0' && c <= u'9') || c == u' ' || c == u'-' || c == u'(' ||
                             c == u')' || (c == u'+' && i == 0);
        if (!allowed)
            return false;
    }
    const auto digits =
        std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // Digits are counted only after every character passed. A blank number has 0 digits and gives
    // false, and the example above has 12 digits and passes.
    return digits >= 8 && digits <= 15;
}

QString pesanLayanan(const QJsonValue &message, const QString &separator) {
    if (message.isArray()) {
        QStringList lines;
        for (const QJsonValue &line : message.toArray())
            lines.append(line.isString() ? line.toString() : pesanLayanan(line, separator));
        return lines.join(separator);
    }
    if (message.isString())
        return message.toString();
    if (message.isNull() || message.isUndefined())
        return QString();
    if (message.isObject())
        return QString::fromUtf8(QJsonDocument(message.toObject()).toJson(QJsonDocument::Compact));
    // A number or a flag, as JSON writes it.
    return QString::fromUtf8(QJsonDocument(QJsonArray{message}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

}  // namespace halora
