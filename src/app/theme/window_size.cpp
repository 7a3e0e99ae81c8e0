/*
 * Sorts a window size into compact, medium or expanded and maps each class to a layout value;
 * every function is static and keeps no state.
 */
#include "theme/window_size.h"

#include <limits>

namespace halora {

WindowSize::Class WindowSize::fromSize(const QSizeF &size) {
    // Compact when either side is under 480 or the width is under 600: 800×400 is compact, 700×900
    // medium, 1280×800 expanded.
    if (std::min(size.width(), size.height()) < 480 || size.width() < 600)
        return Compact;
    return size.width() >= 1024 ? Expanded : Medium;
}

QVariant WindowSize::responsive(Class sizeClass, const QVariant &desktop, const QVariant &mobile,
                                const QVariant &tablet) {
    switch (sizeClass) {
        case Expanded:
            return desktop;
        case Medium:
            return tablet.isValid() ? tablet : mobile;
        // Compact leaves the switch and gets the mobile value below.
        case Compact:
            break;
    }
    return mobile;
}

int WindowSize::horizontalPadding(Class sizeClass) {
    switch (sizeClass) {
        case Expanded:
            return 24;
        case Medium:
            return 20;
        case Compact:
            break;
    }
    return 16;
}

qreal WindowSize::maxWidthFor(Class sizeClass, qreal width) {
    return sizeClass == Compact ? std::numeric_limits<qreal>::infinity() : width;
}

}  // namespace halora
