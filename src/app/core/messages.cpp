/*
 * Holds the single message the QML overlay draws. Every public show call goes through show(),
 * which overwrites the current message, bumps the serial and restarts the single-shot timer; when
 * the timer fires, dismiss hides the message. Colours come from the installed colour source while
 * a screen is up, otherwise from fallbackColor.
 */
#include "core/messages.h"

#include <QQmlEngine>

namespace halora {

namespace {
Messages *s_instance = nullptr;
const QString exitHint = QStringLiteral("Tekan sekali lagi untuk keluar");
}  // namespace

Messages::Messages(QObject *parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Messages::dismiss);
}

Messages *Messages::instance() {
    return s_instance;
}

void Messages::setInstance(Messages *messages) {
    s_instance = messages;
}

Messages *Messages::create(QQmlEngine *, QJSEngine *) {
    // Keeps the QML engine from collecting the object; QML gets whatever setInstance stored, null
    // if nothing was set yet.
    QQmlEngine::setObjectOwnership(s_instance, QQmlEngine::CppOwnership);
    return s_instance;
}

std::optional<Messages::Colors> Messages::colors() const {
    return m_colorSource ? m_colorSource() : std::nullopt;
}

void Messages::showSnackbar(const QColor &color, const QString &message, const QString &title) {
    show(Kind::Banner, color, Qt::white, message, title, bannerDurationMs);
}

void Messages::showSnackbarSukses(const QString &message) {
    const auto palette = colors();
    showSnackbar(palette ? palette->success : QColor::fromRgba(fallbackColor), message);
}

void Messages::showSnackbarGagal(const QString &message, const QString &title) {
    const auto palette = colors();
    // A failure always says something: a reply without a readable message gets the general
    // words, and a status that never arrived is no title.
    const QString text =
        message.trimmed().isEmpty() ? QStringLiteral("Terjadi kesalahan. Coba lagi.") : message;
    const QString shownTitle = title == QLatin1String("Error 0") ? QString() : title;
    showSnackbar(palette ? palette->danger : QColor::fromRgba(fallbackColor), text, shownTitle);
}

void Messages::showToast() {
    // Dark on light themes and light on dark ones: the page colour on the main text colour.
    const auto palette = colors();
    const QColor background = palette ? palette->text : QColor::fromRgba(fallbackColor);
    const QColor foreground = palette ? palette->page : QColor(Qt::white);
    show(Kind::Toast, background, foreground, exitHint, {}, toastDurationMs);
}

void Messages::dismiss() {
    // Stopping first means a dismiss from QML also cancels the pending timeout; a second dismiss
    // finds nothing visible and emits nothing.
    m_timer.stop();
    if (!m_visible)
        return;
    m_visible = false;
    emit changed();
}

void Messages::show(Kind kind, const QColor &color, const QColor &textColor, const QString &text,
                    const QString &title, int durationMs) {
    m_kind = kind;
    m_color = color;
    m_textColor = textColor;
    m_text = text;
    m_title = title;
    m_visible = true;
    ++m_serial;
    // Restarting a running timer gives the new message its full duration: a toast shown right
    // after a banner lasts 2000 ms, not what the banner had left.
    m_timer.start(durationMs);
    emit changed();
}

}  // namespace halora
