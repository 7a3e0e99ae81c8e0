#include "presentation/read/controller/reader_view_state.h"

#include <QPointer>
#include <QStringList>

#include "core/guarded_task.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

namespace {

const QStringList pageModes{QStringLiteral("normal"), QStringLiteral("night"),
                            QStringLiteral("sepia")};

}  // namespace

ReaderViewState::ReaderViewState(SharedPreferencesManager *preferences, QObject *parent)
    : QObject(parent), m_preferences(preferences) {
    if (m_preferences)
        guarded(this, load(), {});
}

Task<void> ReaderViewState::load() {
    if (!m_preferences)
        co_return;
    QPointer<ReaderViewState> self(this);
    const std::optional<QString> mode = co_await m_preferences->readPref<QString>(pageModeKey);
    if (!self)
        co_return;
    if (mode && pageModes.contains(*mode) && !m_pageModeChosen && *mode != m_pageMode) {
        m_pageMode = *mode;
        emit pageModeChanged();
    }
}

void ReaderViewState::setPageMode(const QString &mode) {
    if (!pageModes.contains(mode) || mode == m_pageMode)
        return;
    m_pageMode = mode;
    m_pageModeChosen = true;
    emit pageModeChanged();
    if (m_preferences)
        guarded(this, m_preferences->writePref(pageModeKey, mode), {});
}

}  // namespace halora
