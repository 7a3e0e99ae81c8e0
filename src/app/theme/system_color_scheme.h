#pragma once

#include <QObject>

namespace halora {

// Whether the desktop currently prefers dark applications, and when that changes.
class SystemColorScheme : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isDark() const = 0;

signals:
    void changed();
};

// Follows the platform palette. HALORA_SYSTEM_COLOR_SCHEME=dark|light overrides it, for
// desktops that do not expose a scheme and for rendering screens in a chosen mode.
class PlatformColorScheme : public SystemColorScheme {
    Q_OBJECT
public:
    explicit PlatformColorScheme(QObject *parent = nullptr);
    bool isDark() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace halora
