/*
 * Holds the theme mode (light, dark or system) and turns it into a dark flag for QML through a
 * singleton instance that C++ registers. restore loads the saved mode after start-up, and setMode
 * saves each choice without waiting. A choice made while restore is pending wins. themeChanged
 * fires only when the resolved darkness flips, whether from a mode change or a desktop change in
 * system mode.
 */
#include "theme/theme_controller.h"

#include <QQmlEngine>

#include "core/guarded_task.h"
#include "storage/session_keys.h"
#include "storage/shared_preferences_manager.h"
#include "theme/system_color_scheme.h"

namespace halora {

namespace {
// Set through setInstance. create hands the same object to QML, so it must be set before QML first
// asks for the singleton.
ThemeController *s_instance = nullptr;

QString storedName(ThemeController::Mode mode) {
    switch (mode) {
        case ThemeController::Mode::Light:
            return QStringLiteral("light");
        case ThemeController::Mode::Dark:
            return QStringLiteral("dark");
        case ThemeController::Mode::System:
            break;
    }
    return QStringLiteral("system");
}
}  // namespace

ThemeController::ThemeController(SharedPreferencesManager &preferences,
                                 SystemColorScheme &systemScheme, QObject *parent)
    : Controller(parent), m_preferences(preferences), m_systemScheme(systemScheme) {
    // Desktop changes only matter while the mode follows the system.
    connect(&m_systemScheme, &SystemColorScheme::changed, this, [this] {
        if (m_mode == Mode::System)
            emit themeChanged();
    });
}

ThemeController *ThemeController::instance() {
    return s_instance;
}

void ThemeController::setInstance(ThemeController *controller) {
    s_instance = controller;
}

ThemeController *ThemeController::create(QQmlEngine *, QJSEngine *) {
    // Keeps the QML engine from deleting an object that C++ owns.
    QQmlEngine::setObjectOwnership(s_instance, QQmlEngine::CppOwnership);
    return s_instance;
}

void ThemeController::onInit() {
    // Not awaited: the first frame may still be drawn in the system mode.
    guarded(this, restore(), {});
}

bool ThemeController::isDark() const {
    return m_mode == Mode::System ? m_systemScheme.isDark() : m_mode == Mode::Dark;
}

AppTheme ThemeController::lightTheme() const {
    return AppTheme::light();
}

AppTheme ThemeController::darkTheme() const {
    return AppTheme::dark_();
}

void ThemeController::setMode(Mode mode) {
    // Set before anything else, so that a restore still waiting on the store leaves this choice
    // alone.
    m_modeChosen = true;
    applyMode(mode);
    // Not awaited; the mode is already applied, and the write runs under guarded.
    guarded(this, m_preferences.writePref(SessionKeys::themeMode, storedName(mode)), {});
}

void ThemeController::setDark(bool dark) {
    setMode(dark ? Mode::Dark : Mode::Light);
}

void ThemeController::toggle() {
    // This always leaves system mode. For example, following a dark desktop, a toggle sets the
    // mode to Light.
    setDark(!isDark());
}

void ThemeController::setTenantColor() {
    // The campus colour stored under "color" deliberately does not recolour the themes.
    const QColor brand = QColor::fromRgba(brandColor);
    if (m_tenantColor == brand)
        return;
    m_tenantColor = brand;
    emit tenantColorChanged();
}

Task<void> ThemeController::restore() {
    const std::optional<QString> stored =
        co_await m_preferences.readPref<QString>(SessionKeys::themeMode);
    // The user chose a mode while the read was pending, so the stored one is ignored.
    if (m_modeChosen)
        co_return;
    if (stored == QLatin1String("dark"))
        applyMode(Mode::Dark);
    else if (stored == QLatin1String("light"))
        applyMode(Mode::Light);
    else
        applyMode(Mode::System);
}

void ThemeController::applyMode(Mode mode) {
    // The same mode emits nothing.
    if (mode == m_mode)
        return;
    const bool wasDark = isDark();
    m_mode = mode;
    emit modeChanged();
    // For example, switching from System on a dark desktop to Dark emits modeChanged but not
    // themeChanged.
    if (wasDark != isDark())
        emit themeChanged();
}

}  // namespace halora
