// Conversions between the layer's types and Qt's, for the layer's own sources only.
#pragma once

#include "canvas_p.h" // ToQColor, FormFont

#include <QFont>
#include <QString>
#include <string>

// The controls' text: the form's font, smoothed where the windows cannot show it unsmoothed.
QFont ControlFont();
inline QString ToQString(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string FromQString(const QString& s) {
    return s.toStdString();
}
