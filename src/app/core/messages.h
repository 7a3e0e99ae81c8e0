#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <functional>
#include <optional>

namespace halora {

// The banners and the toast. One message shows at a time: a new one closes the one showing.
// The QML overlay draws whatever this object currently holds.
class Messages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    Q_PROPERTY(Kind kind READ kind NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
    // Grows with every message, so the overlay can replay its entry animation.
    Q_PROPERTY(int serial READ serial NOTIFY changed)
public:
    enum class Kind { Banner, Toast };
    Q_ENUM(Kind)

    static constexpr int bannerDurationMs = 5000;
    static constexpr int toastDurationMs = 2000;
    static constexpr QRgb fallbackColor = 0xFF444444;

    // The colours of the screen on display that messages are drawn in.
    struct Colors {
        QColor success;
        QColor danger;
        QColor text;
        QColor page;
    };
    // Gives them, or nothing while no screen is up.
    using ColorSource = std::function<std::optional<Colors>()>;

    // No default constructor: QML must take the running instance from create().
    explicit Messages(QObject *parent);

    static Messages *instance();
    static void setInstance(Messages *messages);
    static Messages *create(QQmlEngine *, QJSEngine *);

    void setColorSource(ColorSource source) { m_colorSource = std::move(source); }

    Q_INVOKABLE void showSnackbar(const QColor &color, const QString &message,
                                  const QString &title = {});
    Q_INVOKABLE void showSnackbarSukses(const QString &message);
    Q_INVOKABLE void showSnackbarGagal(const QString &message, const QString &title = {});
    Q_INVOKABLE void showToast();
    Q_INVOKABLE void dismiss();

    bool isVisible() const { return m_visible; }
    Kind kind() const { return m_kind; }
    QString text() const { return m_text; }
    QString title() const { return m_title; }
    QColor color() const { return m_color; }
    QColor textColor() const { return m_textColor; }
    int serial() const { return m_serial; }
    // How long the current message stays, 0 when none shows.
    int durationMs() const { return m_timer.isActive() ? m_timer.interval() : 0; }

signals:
    void changed();

private:
    void show(Kind kind, const QColor &color, const QColor &textColor, const QString &text,
              const QString &title, int durationMs);
    std::optional<Colors> colors() const;

    ColorSource m_colorSource;
    QTimer m_timer;
    bool m_visible = false;
    Kind m_kind = Kind::Banner;
    QString m_text;
    QString m_title;
    QColor m_color;
    QColor m_textColor;
    int m_serial = 0;
};

}  // namespace halora
