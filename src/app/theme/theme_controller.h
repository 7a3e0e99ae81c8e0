#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>
#include "core/task.h"

#include "core/controller.h"
#include "theme/app_theme.h"

namespace halora {

class SharedPreferencesManager;
class SystemColorScheme;

// The theme mode (system, light or dark), stored under "theme_mode", and the tenant colour.
class ThemeController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY themeChanged)
    Q_PROPERTY(halora::AppTheme theme READ theme NOTIFY themeChanged)
    Q_PROPERTY(halora::AppColors colors READ colors NOTIFY themeChanged)
    Q_PROPERTY(QColor tenantColor READ tenantColor NOTIFY tenantColorChanged)
public:
    enum class Mode { System, Light, Dark };
    Q_ENUM(Mode)

    static constexpr QRgb brandColor = 0xFF2B57AE;

    ThemeController(SharedPreferencesManager &preferences, SystemColorScheme &systemScheme,
                    QObject *parent = nullptr);

    static ThemeController *instance();
    static void setInstance(ThemeController *controller);
    static ThemeController *create(QQmlEngine *, QJSEngine *);

    void onInit() override;

    Mode mode() const { return m_mode; }
    bool isDark() const;
    AppTheme lightTheme() const;
    AppTheme darkTheme() const;
    AppTheme theme() const { return isDark() ? darkTheme() : lightTheme(); }
    AppColors colors() const { return theme().colors; }
    QColor tenantColor() const { return m_tenantColor; }

    Q_INVOKABLE void setMode(halora::ThemeController::Mode mode);
    Q_INVOKABLE void setDark(bool dark);
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void setTenantColor();

    // Completes when the stored mode has been restored (tests and start-up await it).
    Task<void> restore();

signals:
    void modeChanged();
    void themeChanged();
    void tenantColorChanged();

private:
    void applyMode(Mode mode);

    SharedPreferencesManager &m_preferences;
    SystemColorScheme &m_systemScheme;
    Mode m_mode = Mode::System;
    QColor m_tenantColor = QColor::fromRgba(brandColor);
    // Set once the user picks a mode, so a slow restore does not undo the choice.
    bool m_modeChosen = false;
};

}  // namespace halora
