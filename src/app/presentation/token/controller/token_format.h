#pragma once

#include <QString>
#include <optional>

namespace halora {

// "Rp " and the amount with a "." between thousands ("Rp 1.234.567"); nothing counts as 0.
QString formatRupiah(std::optional<qint64> amount);

// A token count: whole numbers without decimals ("100"), others with their fraction ("12.5").
QString formatJumlahToken(std::optional<double> tokens);

// The price of one token bought as a free amount, in rupiah.
inline constexpr qint64 hargaPerToken = 100;

// The tokens typed into the free-amount field: every character but the digits is dropped and the
// rest read as a whole number; nothing, or a number whose price would not fit in 64 bits, is 0.
qint64 parseCustomAmount(const QString &text);
// Why the typed free amount cannot be ordered; empty when it can, or when nothing is typed.
QString customAmountError(const QString &text);

}  // namespace halora
