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
    // The greys and the amber are as dark as reading them on every surface at 4.5:1 needs.
    return {argb(0xFFFAFAFA), argb(0xFFFFFFFF), argb(0xFFF0F0F0), argb(0xFF141414),
            argb(0xFF6D6D6D), argb(0xFF6D6D6D), argb(0xFFE6E6E6), argb(0xFF2B57AE),
            argb(0xFF2B57AE), argb(0xFFFFFFFF), argb(0xFF1B7F4B), argb(0xFFC0392B),
            argb(0xFFA76400)};
}

AppColors AppColors::dark() {
    // The muted grey, the blue and the red are as light as reading them on cards and sheets at
    // 4.5:1 needs; filled controls carry white on the darker primaryStrong.
    return {argb(0xFF161616), argb(0xFF1F1F1F), argb(0xFF2A2A2A), argb(0xFFFCFCFC),
            argb(0xFFB3B3B3), argb(0xFF919191), argb(0xFF333333), argb(0xFF4689CF),
            argb(0xFF2F6FB5), argb(0xFFFFFFFF), argb(0xFF2E9E63), argb(0xFFDB5E5A),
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
