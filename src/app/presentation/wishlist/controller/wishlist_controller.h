#pragma once

#include <QtQml/qqmlregistration.h>
#include <QTimer>
#include <QVariantList>
#include "core/task.h"

#include "api/records/feature_records.h"
#include "core/controller.h"
#include "core/load_state.h"
#include "presentation/shared/book_card_model.h"

namespace halora {

class Library;

// The wishlist screen: the member's wishlist from the library, searched by title and sorted.
class WishlistController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    // False until the library's first load ends.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // Book cards of the shown entries; not loaded until the library's first load ends.
    Q_PROPERTY(halora::BookCardModel *shown READ shown CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // Loading the list; failed only while there is no list to show.
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    Q_PROPERTY(bool sortDescending READ sortDescending NOTIFY changed)
public:
    using List = QList<Wishlist>;

    explicit WishlistController(Library &library, QObject *parent = nullptr);

    void onInit() override;
    Q_INVOKABLE void reload();
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void sort();

    bool loaded() const;
    BookCardModel *shown() { return &m_cards; }
    bool empty() const;
    LoadState *state() { return &m_state; }
    bool sortDescending() const { return m_sortDescending; }
    // The shown entries, in their present order.
    List shownEntries() const { return m_shown; }

    // Orders by title in plain character order (capitals first), A to Z or Z to A.
    static void sortByTitle(List &entries, bool descending);
    // The entries whose title contains the text, ignoring case.
    static List filterByTitle(const List &entries, const QString &text);

signals:
    void changed();

private:
    // The library's list, filtered by the search text and in the chosen order.
    void refresh();
    void showCards();

    Library &m_library;
    LoadState m_state;
    List m_shown;
    BookCardModel m_cards;
    bool m_sortDescending = false;
    // The order last chosen; a reload keeps it.
    bool m_sorted = false;
    QTimer m_searchDebounce;
    QString m_searchText;
};

}  // namespace halora
