#include "dateutils.h"

#include "dateutils_p.h"

#include "calendar.h"
#include "qt_support_p.h"

#include <QDate>
#include <QLocale>

// The calendar itself is the core's; Qt's dates are only what the toolkit's widgets show.
QDate ToQDate(TDateTime t) {
    const TCivilDate day = CivilFromDays(SplitMoment(t).Days);
    return QDate(day.Year, day.Month, day.Day);
}
QTime ToQTime(TDateTime t) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(SplitMoment(t).MSecs));
}
TDateTime FromQDate(QDate d) {
    return d.isValid() ? EncodeDate(d.year(), d.month(), d.day()) : kNoDate;
}
TDateTime FromQTime(QTime t) {
    return t.msecsSinceStartOfDay() / MSecsPerDay;
}

std::string FormatLongDate(TDateTime t) {
    return FromQString(QLocale().toString(ToQDate(t), QLocale::LongFormat));
}
