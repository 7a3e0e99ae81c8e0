#pragma once

#include <QtQml/qqmlregistration.h>
#include "core/task.h"

#include "core/controller.h"
#include "presentation/transaksi/controller/riwayat_list.h"

namespace halora {

class APIClient;
class Messages;

// "/transaksi-digital": the member's digital loans ("Pinjam") and rentals ("Sewa"), each tab its
// own list and filters, both loaded at once.
class TransaksiDigitalController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::RiwayatList *pinjam READ pinjam CONSTANT)
    Q_PROPERTY(halora::RiwayatList *sewa READ sewa CONSTANT)
public:
    TransaksiDigitalController(APIClient &client, Messages &messages, QObject *parent = nullptr);

    void onInit() override;

    RiwayatList *pinjam() { return &m_pinjam; }
    RiwayatList *sewa() { return &m_sewa; }

private:
    Task<void> loadPinjam();
    Task<void> loadSewa();

    APIClient &m_client;
    Messages &m_messages;
    RiwayatList m_pinjam;
    RiwayatList m_sewa;
};

// "/transaksi-fisik": the printed books the campus library lent the member.
class TransaksiFisikController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::RiwayatList *riwayat READ riwayat CONSTANT)
public:
    TransaksiFisikController(APIClient &client, Messages &messages, QObject *parent = nullptr);

    void onInit() override;

    RiwayatList *riwayat() { return &m_riwayat; }

private:
    Task<void> load();

    APIClient &m_client;
    Messages &m_messages;
    RiwayatList m_riwayat;
};

}  // namespace halora
