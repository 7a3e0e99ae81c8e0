#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "core/task.h"

namespace halora {

class SharedPreferencesManager;

// How the reader shows the book, apart from the book itself: whether the bars are hidden, the
// search bar and its empty result, how pages are coloured (remembered on the device) and how a
// page is fitted to the window (remembered for each book).
class ReaderViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the reading screen's controller")
    Q_PROPERTY(bool chromeHidden MEMBER m_chromeHidden NOTIFY chromeChanged)
    Q_PROPERTY(bool searchMode MEMBER m_searchMode NOTIFY chromeChanged)
    Q_PROPERTY(bool noSearchResult MEMBER m_noSearchResult NOTIFY chromeChanged)
    // How pages are coloured: "normal", "night" or "sepia".
    Q_PROPERTY(QString pageMode READ pageMode WRITE setPageMode NOTIFY pageModeChanged)
    // How a page is fitted; `Automatic` until the member chooses for this book.
    Q_PROPERTY(Fit fit READ fit WRITE setFit NOTIFY fitChanged)
public:
    enum class Fit { Automatic, Width, Page };
    Q_ENUM(Fit)

    static inline const QString pageModeKey = QStringLiteral("reader_page_mode");
    // Followed by the book's id.
    static inline const QString fitKeyPrefix = QStringLiteral("reader_fit_");

    // `bookId` names the book the fit is remembered for; without `preferences` nothing is
    // remembered beyond the session.
    ReaderViewState(SharedPreferencesManager *preferences, QString bookId,
                    QObject *parent = nullptr);

    QString pageMode() const { return m_pageMode; }
    void setPageMode(const QString &mode);
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    bool chromeHidden() const { return m_chromeHidden; }
    bool searchMode() const { return m_searchMode; }

    // Reads the remembered page mode and the book's fit; a choice made meanwhile stays.
    Task<void> load();

signals:
    void chromeChanged();
    void pageModeChanged();
    void fitChanged();

private:
    QString fitKey() const { return fitKeyPrefix + m_bookId; }

    SharedPreferencesManager *m_preferences;
    QString m_bookId;
    bool m_chromeHidden = false;
    bool m_searchMode = false;
    bool m_noSearchResult = false;
    QString m_pageMode = QStringLiteral("normal");
    Fit m_fit = Fit::Automatic;
    bool m_pageModeChosen = false;
};

}  // namespace halora
