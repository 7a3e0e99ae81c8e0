#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

namespace halora {

// Text colour for a coloured badge: black on light colours, white otherwise.
QColor calculateLuminance(const QColor &color);

// The contrast ratio of two colours as the web's accessibility guidelines reckon it, from 1
// (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// `fill` made darker, a step of lightness at a time, until `text` on it reaches `ratio`;
// unchanged when it already does.
QColor darkenedUnder(const QColor &fill, const QColor &text, double ratio);

// A stable colour per book category name.
struct KategoriWarna {
    static QColor dari(const QString &kategori);
};

// The colour rules, for QML.
class ColorRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QColor kategori(const QString &name) const { return KategoriWarna::dari(name); }
    Q_INVOKABLE QColor textOn(const QColor &color) const { return calculateLuminance(color); }
};

}  // namespace halora
