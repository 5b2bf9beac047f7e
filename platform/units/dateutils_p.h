// Conversions between the layer's moments and Qt's dates and times, for the layer's own sources.
#pragma once

#include "dateutils.h"

#include <QDate>
#include <QTime>

// The day and the time of day of a moment (rounded to the millisecond), and back.
QDate toQDate(TDateTime t);
QTime toQTime(TDateTime t);
TDateTime fromQDate(QDate d);
TDateTime fromQTime(QTime t);
