// Conversions between the layer's types and Qt's, for the layer's own sources only.
#pragma once

#include "colors.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

QColor toQColor(TColor color);
QFont formFont();
inline QString toQString(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string fromQString(const QString& s) {
    return s.toStdString();
}
