/*
 * Turns token packages and voucher sources into the roles QML delegates read. Package rows are
 * formatted into display text here, while source rows are handed through as stored.
 */
#include "presentation/token/controller/token_models.h"

#include "presentation/token/controller/token_format.h"

namespace halora {

QVariant PaketTokenModel::data(const QModelIndex &index, int role) const {
    // An index that isRow rejects gives an empty QVariant, which QML reads as undefined.
    if (!isRow(index))
        return {};
    const PaketToken &paket = m_packages.at(index.row());
    switch (role) {
        case JumlahTokenRole:
            return formatJumlahToken(paket.jumlahToken()) + QStringLiteral(" token");
        case MasaAktifRole:
            // A missing extra validity period shows "Berlaku 0 hari".
            return QStringLiteral("Berlaku %1 hari").arg(paket.tambahanMasaAktif().value_or(0));
        case HargaRole:
            return formatRupiah(paket.harga());
        default:
            return {};
    }
}

QHash<int, QByteArray> PaketTokenModel::roleNames() const {
    // These names are what the page's delegates bind to; renaming one breaks those bindings.
    return {{JumlahTokenRole, "jumlahToken"}, {MasaAktifRole, "masaAktif"}, {HargaRole, "harga"}};
}

QVariant VoucherSourceModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    const VoucherSource &source = m_sources.at(index.row());
    switch (role) {
        case JudulRole:
            return source.judul;
        case GambarRole:
            return source.gambar;
        case LinkRole:
            return source.link;
        default:
            return {};
    }
}

QHash<int, QByteArray> VoucherSourceModel::roleNames() const {
    return {{JudulRole, "judul"}, {GambarRole, "gambar"}, {LinkRole, "link"}};
}

}  // namespace halora
