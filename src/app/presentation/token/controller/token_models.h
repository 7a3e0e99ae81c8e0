#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QUrl>

#include "api/records/feature_records.h"
#include "presentation/shared/row_list_model.h"

namespace halora {

// The token packages on offer, in the service's order: roles "jumlahToken" ("150 token"),
// "masaAktif" ("Berlaku 30 hari") and "harga" ("Rp 15.000").
class PaketTokenModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { JumlahTokenRole = Qt::UserRole + 1, MasaAktifRole, HargaRole };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_packages.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setPackages(QList<PaketToken> packages) { replaceRows(m_packages, std::move(packages)); }
    const QList<PaketToken> &packages() const { return m_packages; }

private:
    QList<PaketToken> m_packages;
};

// One place where vouchers can be had, as the voucher sheet shows it.
struct VoucherSource {
    QString judul;
    QUrl gambar;
    QString link;
    bool operator==(const VoucherSource &) const = default;
};

// The voucher sheet's cards: roles "judul", "gambar" (the picture's address) and "link".
class VoucherSourceModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { JudulRole = Qt::UserRole + 1, GambarRole, LinkRole };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_sources.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSources(QList<VoucherSource> sources) { replaceRows(m_sources, std::move(sources)); }

private:
    QList<VoucherSource> m_sources;
};

}  // namespace halora
