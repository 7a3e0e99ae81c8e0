#pragma once

#include <QString>

namespace halora {

struct SQLTable {
    static inline const QString buku = QStringLiteral("buku");
    static inline const QString bukuHalamanBintang = QStringLiteral("buku_halaman_bintang");
    // The seal of each row's end date, and the last time the service was reached per member.
    static inline const QString masaBacaSegel = QStringLiteral("masa_baca_segel");
    static inline const QString layananTerlihat = QStringLiteral("layanan_terlihat");
};

struct SQLConstants {
    static inline const QString databaseName = QStringLiteral("halora.db");
};

// Reading status texts stored in buku.status.
struct StatusBaca {
    static inline const QString belumDibaca = QStringLiteral("Belum Dibaca");
    static inline const QString belumSelesai = QStringLiteral("Belum Selesai");
    static inline const QString selesaiDibaca = QStringLiteral("Selesai Dibaca");
};

}  // namespace halora
