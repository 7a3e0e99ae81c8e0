#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "api/records/feature_records.h"

namespace halora {

// "Rp " and the amount with a "." between thousands ("Rp 1.234.567"); nothing counts as 0.
QString formatRupiah(std::optional<qint64> amount);

// A token count: whole numbers without decimals ("100"), others with their fraction ("12.5").
QString formatJumlahToken(std::optional<double> tokens);

// The fewest tokens that can be bought as a free amount.
inline constexpr qint64 minimalToken = 100;
// The largest top-up the service takes, in rupiah.
inline constexpr qint64 maksimalTopup = 10000000;

// The rupiah price of one token bought as a free amount: the dearest per-token price among the
// packages (price over tokens, rounded up to whole rupiah), so a free amount never undercuts a
// package. The service prices a free amount by the same rule and turns the rupiah it is sent back
// into tokens. Empty when no package has both a price and tokens; a per-token price of 10^15
// rupiah or more counts as none.
std::optional<qint64> hargaPerToken(const QList<PaketToken> &packages);

// The free amount as the member typed it.
struct CustomAmount {
    qint64 tokens = 0;  // 0 unless it can be ordered
    qint64 harga = 0;   // its price in rupiah, 0 unless it can be ordered
    QString error;      // why it cannot be ordered; empty when it can, or when nothing is typed
};

// Reads whole tokens, with "." or spaces between thousands ("1.500") and an optional "token" at
// the end; a fraction ("300.5", "300,5") is refused, as is anything under `minimalToken` or
// whose price would not fit in 64 bits. `perToken` is empty while the price is not known.
CustomAmount readCustomAmount(const QString &text, std::optional<qint64> perToken);

}  // namespace halora
