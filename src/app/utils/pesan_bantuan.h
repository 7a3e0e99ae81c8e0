#pragma once

#include <QString>
#include <functional>

namespace halora {

// Prepared help messages, as click-to-chat links to the support number.
class PesanBantuan {
public:
    // Where the member's name and campus come from; empty texts fall back to placeholders.
    static void setSources(std::function<QString()> nama, std::function<QString()> institusi);

    static QString pembuka();
    static QString tautan(const QString &message);
    static QString tautanTanyaKoleksi();
    static QString tautanLaporMasalah();
    static QString tautanPeminat(const QString &asalKampus, const QString &nama,
                                 const QString &prodi);
    // The link for a message as it stands.
    static QString link(const QString &message);
};

}  // namespace halora
