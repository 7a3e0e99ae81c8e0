#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

#include "core/messages.h"
#include "theme/color_rules.h"

namespace halora {

// The thirteen semantic colours every screen reads through the theme.
struct AppColors {
    Q_GADGET
    QML_VALUE_TYPE(appColors)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor surfaceMuted MEMBER surfaceMuted CONSTANT)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
    Q_PROPERTY(QColor textMuted MEMBER textMuted CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor primaryStrong MEMBER primaryStrong CONSTANT)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
    // QML reads names of the form "onX" as signal handlers; screens use this name instead.
    Q_PROPERTY(QColor primaryContent MEMBER onPrimary CONSTANT)
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(QColor danger MEMBER danger CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
public:
    QColor background;
    QColor surface;
    QColor surfaceMuted;
    QColor textPrimary;
    QColor textSecondary;
    QColor textMuted;
    QColor border;
    QColor primary;
    QColor primaryStrong;
    QColor onPrimary;
    QColor success;
    QColor danger;
    QColor warning;

    static AppColors light();
    static AppColors dark();

    // Each colour moved linearly towards `other` by `t` (0 keeps this set, 1 gives `other`);
    // without another set the current one stays.
    AppColors lerp(const AppColors *other, double t) const;

    bool operator==(const AppColors &other) const = default;
};

// The colours banners and toasts are drawn in, taken from a theme's set. Banners write in white,
// so their fills are darkened where the dark theme's lighter status colours would not carry it.
inline Messages::Colors messageColorsOf(const AppColors &colors) {
    constexpr double textContrast = 4.5;
    return {darkenedUnder(colors.success, Qt::white, textContrast),
            darkenedUnder(colors.danger, Qt::white, textContrast), colors.textPrimary,
            colors.background};
}

}  // namespace halora
