#include "presentation/token/controller/token_format.h"

#include <QLocale>
#include <QRegularExpression>
#include <limits>

namespace halora {

QString formatRupiah(std::optional<qint64> amount) {
    static const QRegularExpression thousands(QStringLiteral("(\\d)(?=(\\d{3})+(?!\\d))"));
    QString digits = QString::number(amount.value_or(0));
    digits.replace(thousands, QStringLiteral("\\1."));
    return QStringLiteral("Rp ") + digits;
}

QString formatJumlahToken(std::optional<double> tokens) {
    const double value = tokens.value_or(0);
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

qint64 parseCustomAmount(const QString &text) {
    static const QRegularExpression notDigit(QStringLiteral("[^0-9]"));
    QString digits = text;
    digits.remove(notDigit);
    bool ok = false;
    const qint64 tokens = digits.toLongLong(&ok);
    if (!ok || tokens > std::numeric_limits<qint64>::max() / hargaPerToken)
        return 0;
    return tokens;
}

QString customAmountError(const QString &text) {
    if (parseCustomAmount(text) > 0 || text.trimmed().isEmpty())
        return QString();
    static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
    if (text.contains(nonZeroDigit))
        return QStringLiteral("Jumlah token terlalu besar");
    return QStringLiteral("Masukkan jumlah token lebih dari 0");
}

}  // namespace halora
