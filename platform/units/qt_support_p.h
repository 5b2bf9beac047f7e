// Conversions between the layer's types and Qt's, for the layer's own sources only.
#pragma once

#include "canvas_p.h" // toQColor
#include "dateutils.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <QTime>
#include <string>

// The day and the time of day of a moment (rounded to the millisecond), and back.
QDate toQDate(TDateTime t);
QTime toQTime(TDateTime t);
TDateTime fromQDate(QDate d);
TDateTime fromQTime(QTime t);
QFont formFont();
QFont controlFont();
inline QString toQString(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string fromQString(const QString& s) {
    return s.toStdString();
}
