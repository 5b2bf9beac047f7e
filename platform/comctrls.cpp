#include "comctrls.h"

#include "internal/control_p.h"
#include "internal/qt_support_p.h"

#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

namespace {

const QDate kFirstDay(1900, 1, 1);
const QDate kLastDay(9999, 12, 31);

// What each section of a display format shows, in order: the toolkit names the weekday and
// the day of the month alike.
enum class Part { Other, Weekday, Day, Month, Year };

std::vector<Part> partsOf(const QString& format) {
    std::vector<Part> parts;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == '\'') { // quoted text
            i = format.indexOf('\'', i + 1);
            i = i < 0 ? format.size() : i + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (QStringLiteral("dMyHhmszaAt").contains(c))
            parts.push_back(c == 'd'   ? (run >= 3 ? Part::Weekday : Part::Day)
                            : c == 'M' ? Part::Month
                            : c == 'y' ? Part::Year
                                       : Part::Other);
        i += run;
    }
    return parts;
}

// The keyboard of a desktop date and time picker: the picker is one Tab stop, Left and Right
// walk its sections, digits are typed into the day, month and year as a whole number, a month
// is also chosen by the first letters of its name, and Up and Down on the weekday move the
// date by a day. Typing two digits into a time section moves on, as the toolkit does.
class PickerEdit : public QDateTimeEdit {
public:
    PickerEdit() {
        setTimeSpec(Qt::UTC); // a wall-clock value: no daylight-saving shifts
        setDateRange(kFirstDay, kLastDay);
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { FTyped.clear(); });
    }

    void stepBy(int steps) override {
        if (CurrentPart() == Part::Weekday)
            setDate(date().addDays(steps));
        else
            QDateTimeEdit::stepBy(steps);
        SelectSection(currentSectionIndex());
    }

    void setDisplayFormat(const QString& format) {
        QDateTimeEdit::setDisplayFormat(format);
        FParts = partsOf(format);
    }

protected:
    bool focusNextPrevChild(bool next) override {
        return QAbstractSpinBox::focusNextPrevChild(next); // not section by section
    }

    void focusInEvent(QFocusEvent* event) override {
        QDateTimeEdit::focusInEvent(event);
        FTyped.clear();
        // Keyboard focus starts on the day of the month, not on the weekday before it.
        const auto day = std::find(FParts.begin(), FParts.end(), Part::Day);
        if (event->reason() != Qt::MouseFocusReason && day != FParts.end())
            SelectSection(static_cast<int>(day - FParts.begin()));
    }

    void keyPressEvent(QKeyEvent* event) override {
        const Part part = CurrentPart();
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            MoveSection(event->key() == Qt::Key_Left ? -1 : 1);
            return;
        }
        const QString text = event->text();
        const bool datePart = part == Part::Day || part == Part::Month || part == Part::Year;
        if (datePart && text.size() == 1 && text[0].isDigit()) {
            TypeDigit(part, text[0].digitValue());
            return;
        }
        if (part == Part::Month && text.size() == 1 && text[0].isLetter()) {
            TypeMonthLetter(text[0]);
            return;
        }
        FTyped.clear();
        QDateTimeEdit::keyPressEvent(event);
    }

private:
    std::vector<Part> FParts;
    QString FTyped; // what has been typed into the current section so far

    Part CurrentPart() const {
        const auto index = static_cast<std::size_t>(currentSectionIndex());
        return index < FParts.size() ? FParts[index] : Part::Other;
    }

    // Puts the cursor on a section and selects its text (a word or a number).
    void SelectSection(int index) {
        setCurrentSectionIndex(index);
        QLineEdit* line = lineEdit();
        const QString text = line->text();
        const int start = line->cursorPosition();
        int end = start;
        while (end < text.size() && text[end].isLetterOrNumber())
            ++end;
        line->setSelection(start, end - start);
    }

    void MoveSection(int step) {
        SelectSection(std::clamp(currentSectionIndex() + step, 0, sectionCount() - 1));
        FTyped.clear();
    }

    // Digits build the section's number; once no further digit could fit, the picker moves on.
    void TypeDigit(Part part, int digit) {
        FTyped += QChar('0' + digit);
        const int value = FTyped.toInt();
        const int digits = part == Part::Year ? 4 : 2;
        const int largest = part == Part::Day     ? date().daysInMonth()
                            : part == Part::Month ? 12
                                                  : kLastDay.year();
        const QString typed = FTyped; // setting the date clears it
        const QDate day = date();
        QDate wanted;
        if (part == Part::Day && value >= 1)
            wanted = QDate(day.year(), day.month(), std::min(value, largest));
        else if (part == Part::Month && value >= 1 && value <= 12)
            wanted = QDate(day.year(), value, 1);
        else if (part == Part::Year && typed.size() == digits)
            wanted = QDate(value, day.month(), 1);
        if (wanted.isValid()) {
            if (part != Part::Day) // keep the day, or the month's last day if shorter
                wanted = wanted.addDays(std::min(day.day(), wanted.daysInMonth()) - wanted.day());
            setDate(std::clamp(wanted, kFirstDay, kLastDay));
        }
        FTyped = typed;
        if (typed.size() >= digits || value * 10 > largest)
            MoveSection(1);
        else
            SelectSection(currentSectionIndex());
    }

    // Letters choose the first month whose name, in the user's language, begins with them.
    void TypeMonthLetter(QChar letter) {
        const QLocale locale;
        auto match = [&](const QString& prefix) {
            for (int month = 1; month <= 12; ++month)
                for (const QString& name :
                     {locale.monthName(month), locale.standaloneMonthName(month)})
                    if (name.startsWith(prefix, Qt::CaseInsensitive))
                        return month;
            return 0;
        };
        const bool letters =
            std::all_of(FTyped.begin(), FTyped.end(), [](QChar c) { return c.isLetter(); });
        QString prefix = (letters ? FTyped : QString()) + letter;
        int month = match(prefix);
        if (!month) {
            prefix = letter;
            month = match(prefix);
        }
        if (month) {
            const QDate day = date();
            const QDate first(day.year(), month, 1);
            setDate(first.addDays(std::min(day.day(), first.daysInMonth()) - 1));
        }
        SelectSection(currentSectionIndex());
        FTyped = month ? prefix : QString();
    }
};

} // namespace

TDateTimePicker::TDateTimePicker(TComponent* owner) : TControl(owner, new PickerEdit) {
    auto* edit = widgetOf<PickerEdit>(*this);
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, [this, edit] {
        FValue = Kind == dtkDate ? fromQDate(edit->date()) + TimeOf(FValue)
                                 : DateOf(FValue) + fromQTime(edit->time());
    });
    Configure();
}

TDateTime TDateTimePicker::MinDate() {
    return fromQDate(kFirstDay);
}
TDateTime TDateTimePicker::MaxDate() {
    return fromQDate(kLastDay);
}

void TDateTimePicker::Configure() {
    auto* edit = widgetOf<PickerEdit>(*this);
    QString format = toQString(Format);
    if (format.isEmpty())
        format = Kind == dtkTime
                     ? QLocale().timeFormat(QLocale::ShortFormat)
                     : QLocale().dateFormat(DateFormat == dfLong ? QLocale::LongFormat
                                                                 : QLocale::ShortFormat);
    const QSignalBlocker blocker(edit);
    edit->setDisplayFormat(format);
    edit->setCalendarPopup(Kind == dtkDate && DateMode == dmComboBox);
    // The hour after 23 is 0, the minute after 59 is 0 of the same hour.
    edit->setWrapping(Kind == dtkTime);
    ShowValue();
}

void TDateTimePicker::DateTime(TDateTime value) {
    // A date picker keeps to the days it can show; a time picker's date is not shown.
    FValue =
        Kind == dtkDate ? std::clamp(value, MinDate(), MaxDate() + 1 - 1 / MSecsPerDay) : value;
    ShowValue();
}

void TDateTimePicker::ShowValue() {
    auto* edit = widgetOf<QDateTimeEdit>(*this);
    const QSignalBlocker blocker(edit);
    edit->setDate(toQDate(FValue));
    edit->setTime(toQTime(FValue));
}
