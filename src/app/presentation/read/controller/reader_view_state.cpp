/*
 * Keeps the reader's page colouring and page fit, filling them from stored preferences at
 * construction and writing each later choice back. The constructor starts load() under a guard,
 * and setPageMode or setFit may run before load() resumes. In that case m_pageModeChosen and a fit
 * other than Automatic make the stored value give way to the choice. The page mode uses one key
 * for the whole device, while the fit uses a key ending in the book id.
 */
#include "presentation/read/controller/reader_view_state.h"

#include <QPointer>
#include <QStringList>

#include "core/guarded_task.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

namespace {

const QStringList pageModes{QStringLiteral("normal"), QStringLiteral("night"),
                            QStringLiteral("sepia")};

// Automatic maps to an empty name; setFit never writes it, and load() never matches it.
QString fitName(ReaderViewState::Fit fit) {
    switch (fit) {
        case ReaderViewState::Fit::Width:
            return QStringLiteral("width");
        case ReaderViewState::Fit::Page:
            return QStringLiteral("page");
        case ReaderViewState::Fit::Automatic:
            break;
    }
    return {};
}

}  // namespace

ReaderViewState::ReaderViewState(SharedPreferencesManager *preferences, QString bookId,
                                 QObject *parent)
    : QObject(parent), m_preferences(preferences), m_bookId(std::move(bookId)) {
    if (m_preferences)
        guarded(this, load(), {});
}

Task<void> ReaderViewState::load() {
    if (!m_preferences)
        co_return;
    // The object may be destroyed while a read is awaited, so each resume checks self before
    // touching members.
    QPointer<ReaderViewState> self(this);
    const std::optional<QString> mode = co_await m_preferences->readPref<QString>(pageModeKey);
    if (!self)
        co_return;
    // A stored mode outside the three known ones is ignored, and so is any stored mode once
    // setPageMode has run during the await.
    if (mode && pageModes.contains(*mode) && !m_pageModeChosen && *mode != m_pageMode) {
        m_pageMode = *mode;
        emit pageModeChanged();
    }
    if (m_bookId.isEmpty())
        co_return;
    const std::optional<QString> fit = co_await m_preferences->readPref<QString>(fitKey());
    // A fit other than Automatic here means setFit ran during the await, so the stored fit gives
    // way.
    if (!self || !fit || m_fit != Fit::Automatic)
        co_return;
    // An unknown stored name matches neither, and the fit stays Automatic.
    for (const Fit known : {Fit::Width, Fit::Page}) {
        if (*fit == fitName(known)) {
            m_fit = known;
            emit fitChanged();
        }
    }
}

void ReaderViewState::setPageMode(const QString &mode) {
    if (!pageModes.contains(mode) || mode == m_pageMode)
        return;
    m_pageMode = mode;
    // This flag stops a load() that is still awaiting its read from overwriting the choice.
    m_pageModeChosen = true;
    emit pageModeChanged();
    if (m_preferences)
        guarded(this, m_preferences->writePref(pageModeKey, mode), {});
}

void ReaderViewState::setFit(Fit fit) {
    if (fit == m_fit || fit == Fit::Automatic)
        return;
    m_fit = fit;
    emit fitChanged();
    // Without a book id there is no key, so the fit lasts only for the session.
    if (m_preferences && !m_bookId.isEmpty())
        guarded(this, m_preferences->writePref(fitKey(), fitName(fit)), {});
}

}  // namespace halora
