#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "core/task.h"

namespace halora {

class SharedPreferencesManager;

// How the reader shows the book, apart from the book itself: whether the bars are hidden, the
// search bar and its empty result, and how pages are coloured (remembered on the device).
class ReaderViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the reading screen's controller")
    Q_PROPERTY(bool chromeHidden MEMBER m_chromeHidden NOTIFY chromeChanged)
    Q_PROPERTY(bool searchMode MEMBER m_searchMode NOTIFY chromeChanged)
    Q_PROPERTY(bool noSearchResult MEMBER m_noSearchResult NOTIFY chromeChanged)
    // How pages are coloured: "normal", "night" or "sepia".
    Q_PROPERTY(QString pageMode READ pageMode WRITE setPageMode NOTIFY pageModeChanged)
public:
    static inline const QString pageModeKey = QStringLiteral("reader_page_mode");

    // Without `preferences` nothing is remembered beyond the session.
    explicit ReaderViewState(SharedPreferencesManager *preferences, QObject *parent = nullptr);

    QString pageMode() const { return m_pageMode; }
    void setPageMode(const QString &mode);
    bool chromeHidden() const { return m_chromeHidden; }
    bool searchMode() const { return m_searchMode; }

    // Reads the remembered page mode; a mode chosen meanwhile stays.
    Task<void> load();

signals:
    void chromeChanged();
    void pageModeChanged();

private:
    SharedPreferencesManager *m_preferences;
    bool m_chromeHidden = false;
    bool m_searchMode = false;
    bool m_noSearchResult = false;
    QString m_pageMode = QStringLiteral("normal");
    bool m_pageModeChosen = false;
};

}  // namespace halora
