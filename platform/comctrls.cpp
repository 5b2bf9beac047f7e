#include "comctrls.h"

#include "qt_support.h"

#include <QDateTimeEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace {

const QDate kEpoch(1899, 12, 30);
const QDate kFirstDay(1900, 1, 1);
const QDate kLastDay(9999, 12, 31);

QDate dateOf(TDateTime t) {
    return kEpoch.addDays(static_cast<qint64>(DateOf(t)));
}
QTime timeOf(TDateTime t) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::llround(TimeOf(t) * MSecsPerDay)) %
                                           static_cast<int>(MSecsPerDay));
}
TDateTime fromDate(QDate d) {
    return static_cast<double>(kEpoch.daysTo(d));
}
TDateTime fromTime(QTime t) {
    return t.msecsSinceStartOfDay() / MSecsPerDay;
}

} // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TControl(AOwner) {
    auto* edit = new QDateTimeEdit;
    edit->setTimeSpec(Qt::UTC); // a wall-clock value: no daylight-saving shifts
    edit->setDateRange(kFirstDay, kLastDay);
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, [this, edit] {
        FValue = Kind == dtkDate ? fromDate(edit->date()) + TimeOf(FValue)
                                 : DateOf(FValue) + fromTime(edit->time());
    });
    AttachWidget(edit);
    Configure();
}

TDateTime TDateTimePicker::MinDate() {
    return fromDate(kFirstDay);
}
TDateTime TDateTimePicker::MaxDate() {
    return fromDate(kLastDay);
}

void TDateTimePicker::Configure() {
    auto* edit = static_cast<QDateTimeEdit*>(Widget());
    QString format = toQString(Format);
    if (format.isEmpty())
        format = Kind == dtkTime
                     ? QLocale().timeFormat(QLocale::ShortFormat)
                     : QLocale().dateFormat(DateFormat == dfLong ? QLocale::LongFormat
                                                                 : QLocale::ShortFormat);
    const QSignalBlocker blocker(edit);
    edit->setDisplayFormat(format);
    edit->setCalendarPopup(Kind == dtkDate && DateMode == dmComboBox);
    ShowValue();
}

void TDateTimePicker::DateTime(TDateTime value) {
    // A date picker keeps to the days it can show; a time picker's date is not shown.
    FValue =
        Kind == dtkDate ? std::clamp(value, MinDate(), MaxDate() + 1 - 1 / MSecsPerDay) : value;
    ShowValue();
}

void TDateTimePicker::ShowValue() {
    auto* edit = static_cast<QDateTimeEdit*>(Widget());
    const QSignalBlocker blocker(edit);
    edit->setDate(dateOf(FValue));
    edit->setTime(timeOf(FValue));
}
