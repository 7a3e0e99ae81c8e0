#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include "core/task.h"

#include "api/records/feature_records.h"
#include "core/controller.h"
#include "core/load_state.h"
#include "presentation/buku_saya/controller/loan_model.h"
#include "presentation/shared/book_tile_model.h"

namespace halora {

class APIClient;
class Library;
class Messages;
class Session;

// The my-books tab: the member's header and four shelves, each book on one of them only. The
// books the member holds are rows with their kind, time left and reading: those being read
// under "Lanjutkan Baca", the others under "Lemari Buku". "Baru-baru Ini Dibaca" keeps the
// books read lately that are no longer held, and the wishlist those not held. The shelves
// follow the member's library as it changes.
class BukuSayaController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    // The service could not be reached: the shelves show what the device knows.
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)
    Q_PROPERTY(halora::LoanModel *lanjutkanBaca READ lanjutkanBaca CONSTANT)
    Q_PROPERTY(halora::LoanModel *lemariBuku READ lemariBuku CONSTANT)
    Q_PROPERTY(halora::BookTileModel *baruDibaca READ baruDibaca CONSTANT)
    // Books were read lately, all of them still held (and so on the shelves above).
    Q_PROPERTY(bool baruDibacaHeld READ baruDibacaHeld NOTIFY heldChanged)
    Q_PROPERTY(halora::BookTileModel *wishlist READ wishlist CONSTANT)
    // Books are wished for, all of them now held.
    Q_PROPERTY(bool wishlistHeld READ wishlistHeld NOTIFY heldChanged)
public:
    BukuSayaController(APIClient &client, Session &session, Library &library, Messages &messages,
                       QObject *parent = nullptr);

    void onInit() override;
    // The pull to refresh shows the loading state; a quiet refresh (coming back to the tab)
    // keeps the shelves on screen.
    Q_INVOKABLE void reload() { start(false); }
    Q_INVOKABLE void refresh() { start(true); }
    Task<void> load(bool quiet = false);

    LoadState *state() { return &m_state; }
    bool offline() const { return m_offline; }
    LoanModel *lanjutkanBaca() { return &m_lanjutkanBaca; }
    LoanModel *lemariBuku() { return &m_lemariBuku; }
    BookTileModel *baruDibaca() { return &m_baruDibaca; }
    bool baruDibacaHeld() const { return m_baruDibacaHeld; }
    BookTileModel *wishlist() { return &m_wishlist; }
    bool wishlistHeld() const { return m_wishlistHeld; }

signals:
    void offlineChanged();
    void heldChanged();

private:
    // Runs a load whose failure, whatever it is, ends the loading with a message.
    void start(bool quiet);
    void setOffline(bool offline);
    // Rebuilds every shelf from the library and the books read lately.
    void showShelves();
    QList<LoanRow> heldRows() const;

    APIClient &m_client;
    Session &m_session;
    Library &m_library;
    Messages &m_messages;
    LoadState m_state;
    bool m_running = false;
    bool m_offline = false;
    bool m_baruDibacaHeld = false;
    bool m_wishlistHeld = false;
    QList<BukuPerpustakaan> m_recent;
    LoanModel m_lanjutkanBaca;
    LoanModel m_lemariBuku;
    BookTileModel m_baruDibaca;
    BookTileModel m_wishlist;
};

}  // namespace halora
