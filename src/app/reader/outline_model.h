#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace halora {

// One heading of a book's table of contents, flattened: its depth and the page (0-based) it
// leads to, or -1 when it leads nowhere in this book.
struct OutlineEntry {
    QString title;
    int level = 0;
    int page = -1;
    bool operator==(const OutlineEntry &) const = default;
};

// The table of contents of a PDF, read from the file itself rather than by the PDF library:
// its walk follows the items' links (first child, next sibling) without any guard, so a loop
// would never end, and it loads every page a heading leads to, which takes seconds in a long
// book. Nothing when the outline is broken (an item reached twice, a tree too deep or too
// large) or the file cannot be read this way; no headings when there is no outline. Pages are
// 0-based, -1 where a heading leads nowhere.
std::optional<QList<OutlineEntry>> readOutline(QByteArrayView pdf);

// What the outline is like: absent, a proper tree, or broken.
enum class OutlineShape { none, tree, broken };
OutlineShape outlineShape(QByteArrayView pdf);

// The table of contents of the open book, one row per heading, with the section of the page
// shown marked as current.
class OutlineModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the viewer")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // The book's outline has been looked for (it may have none).
    Q_PROPERTY(bool loaded READ loaded NOTIFY countChanged)
public:
    enum Role { TitleRole = Qt::UserRole + 1, LevelRole, PageRole, CurrentRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_entries.size()); }
    int currentIndex() const { return m_current; }
    bool loaded() const { return m_loaded; }
    const QList<OutlineEntry> &entries() const { return m_entries; }
    // The page (1-based) the heading of `row` leads to; 0 when it leads nowhere.
    Q_INVOKABLE int pageAt(int row) const {
        return row >= 0 && row < m_entries.size() ? m_entries[row].page + 1 : 0;
    }
    void setEntries(QList<OutlineEntry> entries);
    // The page shown (0-based): the current section is the last heading at or before it.
    void setCurrentPage(int page);

signals:
    void countChanged();
    void currentIndexChanged();

private:
    QList<OutlineEntry> m_entries;
    int m_page = 0;
    int m_current = -1;
    bool m_loaded = false;
};

}  // namespace halora
