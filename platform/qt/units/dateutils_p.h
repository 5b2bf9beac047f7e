// Conversions between the layer's moments and Qt's dates and times, for the layer's own sources.
#pragma once

#include "dateutils.h"

#include <QDate>
#include <QTime>

// The day and the time of day of a moment (rounded to the millisecond), and back.
QDate ToQDate(TDateTime t);
QTime ToQTime(TDateTime t);
TDateTime FromQDate(QDate d);
TDateTime FromQTime(QTime t);
