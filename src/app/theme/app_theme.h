/*
 * Describes one complete theme as a QML value type. The gadget exposes every field as a constant
 * property, so screens read the whole theme as one value and compare themes with the defaulted
 * equality. The font and the two sizes keep their defaults in both built themes.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

#include "theme/app_colors.h"

namespace halora {

// One built theme: the semantic colours plus the few values screens share.
struct AppTheme {
    Q_GADGET
    QML_VALUE_TYPE(appTheme)
    Q_PROPERTY(bool dark MEMBER dark CONSTANT)
    Q_PROPERTY(QColor seed MEMBER seed CONSTANT)
    Q_PROPERTY(halora::AppColors colors MEMBER colors CONSTANT)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    Q_PROPERTY(int appBarHeight MEMBER appBarHeight CONSTANT)
    Q_PROPERTY(int bottomSheetMaxWidth MEMBER bottomSheetMaxWidth CONSTANT)
public:
    bool dark = false;
    QColor seed;
    AppColors colors;
    QString fontFamily = QStringLiteral("Poppins");
    int appBarHeight = 50;
    int bottomSheetMaxWidth = 640;

    // Equal to the primary colour of AppColors::light().
    static constexpr QRgb lightSeed = 0xFF2B57AE;
    static constexpr QRgb darkSeed = 0xFF3C83CD;

    static AppTheme light();
    // Named with an underscore because a class cannot have a member function with the same name as
    // its data member dark.
    static AppTheme dark_();

    bool operator==(const AppTheme &other) const = default;
};

}  // namespace halora
