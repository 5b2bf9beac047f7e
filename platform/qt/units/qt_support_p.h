// Conversions between the layer's types and Qt's, for the layer's own sources only.
#pragma once

#include "canvas_qt_p.h" // ToQColor, FormFont

#include <QFont>
#include <QString>
#include <string>

// The controls' text: the form's face and height, smoothed as the desktop smooths text.
QFont ControlFont();
inline QString ToQString(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string FromQString(const QString& s) {
    return s.toStdString();
}
