/*
 * Double-press exit check: a first press shows a toast and emits hintShown, and a second press
 * within windowMs confirms the exit.
 */
#include "core/exit_confirmation.h"

#include "core/messages.h"

namespace halora {

ExitConfirmation::ExitConfirmation(QObject *parent)
    : QObject(parent), m_clock([] { return QDateTime::currentDateTime(); }) {}

bool ExitConfirmation::konfirmasiKeluar() {
    const QDateTime now = m_clock();
    if (m_lastHint && m_lastHint->msecsTo(now) < windowMs)
        return true;
    // Each unconfirmed press restarts the window from now.
    m_lastHint = now;
    if (Messages *messages = Messages::instance())
        messages->showToast();
    emit hintShown();
    return false;
}

}  // namespace halora
