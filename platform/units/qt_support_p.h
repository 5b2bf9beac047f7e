// Conversions between the layer's types and Qt's, for the layer's own sources only.
#pragma once

#include "canvas_p.h" // toQColor

#include <QFont>
#include <QString>
#include <string>

QFont formFont();
QFont controlFont();
inline QString toQString(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string fromQString(const QString& s) {
    return s.toStdString();
}
