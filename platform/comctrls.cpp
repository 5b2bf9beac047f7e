#include "comctrls.h"

#include "qt_support.h"

#include <QDateTimeEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>

namespace {

const QDate kFirstDay(1900, 1, 1);
const QDate kLastDay(9999, 12, 31);

} // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TControl(AOwner) {
    auto* edit = new QDateTimeEdit;
    edit->setTimeSpec(Qt::UTC); // a wall-clock value: no daylight-saving shifts
    edit->setDateRange(kFirstDay, kLastDay);
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, [this, edit] {
        FValue = Kind == dtkDate ? fromQDate(edit->date()) + TimeOf(FValue)
                                 : DateOf(FValue) + fromQTime(edit->time());
    });
    AttachWidget(edit);
    Configure();
}

TDateTime TDateTimePicker::MinDate() {
    return fromQDate(kFirstDay);
}
TDateTime TDateTimePicker::MaxDate() {
    return fromQDate(kLastDay);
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
    edit->setDate(toQDate(FValue));
    edit->setTime(toQTime(FValue));
}
