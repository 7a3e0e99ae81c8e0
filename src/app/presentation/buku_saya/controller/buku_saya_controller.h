#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include "core/task.h"

#include "api/records/feature_records.h"
#include "core/controller.h"
#include "core/load_state.h"
#include "presentation/shared/book_tile_model.h"

namespace halora {

class APIClient;
class Library;
class Messages;
class Session;

// The my-books tab: the member's header and four shelves — recently read (from the service),
// continue reading (the local rows), the bookshelf (the collection) and the wishlist. The last
// three follow the member's library as it changes.
class BukuSayaController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    // The service could not be reached: the shelves show what the device knows.
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)
    Q_PROPERTY(halora::BookTileModel *baruDibaca READ baruDibaca CONSTANT)
    Q_PROPERTY(halora::BookTileModel *lanjutkanBaca READ lanjutkanBaca CONSTANT)
    Q_PROPERTY(halora::BookTileModel *lemariBuku READ lemariBuku CONSTANT)
    Q_PROPERTY(halora::BookTileModel *wishlist READ wishlist CONSTANT)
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
    BookTileModel *baruDibaca() { return &m_baruDibaca; }
    BookTileModel *lanjutkanBaca() { return &m_lanjutkanBaca; }
    BookTileModel *lemariBuku() { return &m_lemariBuku; }
    BookTileModel *wishlist() { return &m_wishlist; }

signals:
    void offlineChanged();

private:
    // Runs a load whose failure, whatever it is, ends the loading with a message.
    void start(bool quiet);
    void setLoading(bool loading);
    void setOffline(bool offline);
    void showCollection();
    void showLocalRows();
    void showWishlist();

    APIClient &m_client;
    Session &m_session;
    Library &m_library;
    Messages &m_messages;
    LoadState m_state;
    bool m_running = false;
    bool m_offline = false;
    // Covers by book id, from the bookshelf and the recently read.
    QHash<QString, QString> m_covers;
    BookTileModel m_baruDibaca;
    BookTileModel m_lanjutkanBaca;
    BookTileModel m_lemariBuku;
    BookTileModel m_wishlist;
};

}  // namespace halora
