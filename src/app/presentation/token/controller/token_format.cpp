/*
 * Text and number rules for buying tokens: rupiah and token-count formatting, the per-token price
 * of a free amount taken from the packages, and the check of a typed free amount against that
 * price and the limits declared with it. hargaPerToken's result is what readCustomAmount expects
 * as `perToken`.
 */
#include "presentation/token/controller/token_format.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace halora {

QString formatRupiah(std::optional<qint64> amount) {
    // Matches each digit followed by whole groups of three digits up to the end, and puts a "."
    // after it: 1234567 becomes "1.234.567".
    static const QRegularExpression thousands(QStringLiteral("(\\d)(?=(\\d{3})+(?!\\d))"));
    QString digits = QString::number(amount.value_or(0));
    digits.replace(thousands, QStringLiteral("\\1."));
    return QStringLiteral("Rp ") + digits;
}

QString formatJumlahToken(std::optional<double> tokens) {
    const double value = tokens.value_or(0);
    // FloatingPointShortest gives the shortest text that reads back as the same double, so 100.0
    // prints "100" and 12.5 prints "12.5".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

std::optional<qint64> hargaPerToken(const QList<PaketToken> &packages) {
    qint64 price = 0;
    for (const PaketToken &paket : packages) {
        const double harga = double(paket.harga().value_or(0));
        const double tokens = paket.jumlahToken().value_or(0);
        // For example, 15000 rupiah for 150 tokens gives 100, and 10000 for 3 tokens gives
        // 3333.33, rounded up to 3334. A package missing its price or tokens gives 0 and is passed
        // over.
        const double perToken = tokens > 0 && harga > 0 ? std::ceil(harga / tokens) : 0;
        // Keeping the value under 10^15 keeps the qint64 conversion in range.
        if (perToken > 0 && perToken < 1e15)
            price = std::max(price, qint64(perToken));
    }
    return price > 0 ? std::optional<qint64>(price) : std::nullopt;
}

CustomAmount readCustomAmount(const QString &text, std::optional<qint64> perToken) {
    static const QRegularExpression suffix(QStringLiteral("\\s*token$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Digits, or groups of three after the first with "." or a space between them.
    static const QRegularExpression whole(QStringLiteral("^(?:\\d+|\\d{1,3}(?:[.\\s]\\d{3})+)$"));
    // A number with a separator that is not between thousands: a fraction.
    static const QRegularExpression fraction(QStringLiteral("^[\\d.,\\s]*\\d[\\d.,\\s]*$"));
    static const QRegularExpression negative(QStringLiteral("^-\\s*[\\d.,\\s]*\\d[\\d.,\\s]*$"));
    static const QRegularExpression notDigit(QStringLiteral("\\D"));

    QString typed = text.trimmed();
    // The suffix goes first, so "1.500 token" is checked as "1.500".
    typed.remove(suffix);
    if (typed.isEmpty())
        return {};
    CustomAmount amount;
    // The three fallbacks are tried in order: "300.5" fails `whole` (one digit after the dot) and
    // matches `fraction`; "-100" fails both and matches `negative`; "abc" matches none. "1,500"
    // also counts as a fraction, since a comma is never a thousands separator here.
    if (!whole.match(typed).hasMatch()) {
        if (fraction.match(typed).hasMatch())
            amount.error = QStringLiteral("Jumlah token harus bilangan bulat");
        else if (negative.match(typed).hasMatch())
            amount.error = QStringLiteral("Masukkan jumlah token lebih dari 0");
        else
            amount.error = QStringLiteral("Masukkan jumlah token dengan angka");
        return amount;
    }
    // After `whole` has matched only digits and separators remain, so "1 500" becomes "1500".
    typed.remove(notDigit);
    bool fits = false;
    // toLongLong reports an overflow through `fits`, so twenty nines give "terlalu besar" rather
    // than a wrapped number.
    const qint64 tokens = typed.toLongLong(&fits);
    if (!fits)
        amount.error = QStringLiteral("Jumlah token terlalu besar");
    else if (tokens == 0)
        amount.error = QStringLiteral("Masukkan jumlah token lebih dari 0");
    else if (tokens < minimalToken)
        amount.error = QStringLiteral("Minimal %1 token").arg(minimalToken);
    else if (!perToken || *perToken <= 0)
        amount.error = QStringLiteral("Harga token belum tersedia");
    else if (tokens > std::numeric_limits<qint64>::max() / *perToken)
        amount.error = QStringLiteral("Jumlah token terlalu besar");
    else if (tokens * *perToken > maksimalTopup)
        amount.error = QStringLiteral("Maksimal Rp10.000.000 sekali top up");
    else
        amount = {tokens, tokens * *perToken, QString()};
    return amount;
}

}  // namespace halora
