#pragma once

#include <QString>

namespace halora {

struct SQLTable {
    static inline const QString buku = QStringLiteral("buku");
    static inline const QString bukuHalamanBintang = QStringLiteral("buku_halaman_bintang");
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
