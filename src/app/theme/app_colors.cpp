#include "theme/app_colors.h"

#include <array>

namespace halora {

namespace {

QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

QColor mix(const QColor &a, const QColor &b, double t) {
    auto channel = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
}

}  // namespace

AppColors AppColors::light() {
    return {argb(0xFFFAFAFA), argb(0xFFFFFFFF), argb(0xFFF0F0F0), argb(0xFF141414),
            argb(0xFF757575), argb(0xFF9E9E9E), argb(0xFFE6E6E6), argb(0xFF2B57AE),
            argb(0xFF2B57AE), argb(0xFFFFFFFF), argb(0xFF1B7F4B), argb(0xFFC0392B),
            argb(0xFFB26B00)};
}

AppColors AppColors::dark() {
    return {argb(0xFF161616), argb(0xFF1F1F1F), argb(0xFF2A2A2A), argb(0xFFFCFCFC),
            argb(0xFFB3B3B3), argb(0xFF8A8A8A), argb(0xFF333333), argb(0xFF3C83CD),
            argb(0xFF2F6FB5), argb(0xFFFFFFFF), argb(0xFF2E9E63), argb(0xFFD9534F),
            argb(0xFFE0973A)};
}

AppColors AppColors::lerp(const AppColors *other, double t) const {
    if (!other)
        return *this;
    const std::array fields = {
        &AppColors::background,  &AppColors::surface,       &AppColors::surfaceMuted,
        &AppColors::textPrimary, &AppColors::textSecondary, &AppColors::textMuted,
        &AppColors::border,      &AppColors::primary,       &AppColors::primaryStrong,
        &AppColors::onPrimary,   &AppColors::success,       &AppColors::danger,
        &AppColors::warning,
    };
    AppColors result = *this;
    for (auto field : fields)
        result.*field = mix(this->*field, other->*field, t);
    return result;
}

}  // namespace halora
