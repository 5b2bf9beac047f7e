#include "comctrls.h"

#include "control_p.h"
#include "dateutils_p.h"
#include "qt_support_p.h"
#include "typed_date.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextCharFormat>
#include <QTimeZone>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

// The rules of a typed date are the core's; these only carry its days to Qt's and back.
using Part = TDatePart;

QDate QDateOf(TCivilDate day) {
    return QDate(day.Year, day.Month, day.Day);
}
TCivilDate CivilOf(QDate day) {
    return {day.year(), day.month(), day.day()};
}

const QDate kFirstDay = QDateOf(kFirstPickerDay);
const QDate kLastDay = QDateOf(kLastPickerDay);

// The keyboard of a desktop date and time picker: the picker is one Tab stop, Left and Right
// walk its sections, a separator moves to the next section (never out of the picker), digits
// are typed into the day, month and year as a whole number, a month is also chosen by the
// first letters of its name, Up and Down on the weekday move the date by a day, and Alt+Down or
// F4 open the calendar. Typing two digits into a time section moves on, as the toolkit does.
class PickerEdit : public QDateTimeEdit {
public:
    PickerEdit() {
        // A wall-clock value: no daylight-saving shifts.
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
        setTimeZone(QTimeZone::UTC);
#else
        setTimeSpec(Qt::UTC);
#endif
        setDateRange(kFirstDay, kLastDay);
        lineEdit()->installEventFilter(this);
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
            if (!FTyping) { // changed otherwise than by typing: start afresh
                FTyped.clear();
                FTypedDay = 0;
            }
        });
    }

    void stepBy(int steps) override {
        if (CurrentPart() == Part::Weekday)
            setDate(std::clamp(date().addDays(steps), kFirstDay, kLastDay));
        else
            QDateTimeEdit::stepBy(steps);
        SelectSection(currentSectionIndex());
    }

    void setDisplayFormat(const QString& format) {
        QDateTimeEdit::setDisplayFormat(format);
        FParts = DateFormatParts(format.toStdString());
        FYearDigits = YearDigits(format.toStdString());
        FSeparators = QStringLiteral("/.-");
        for (const QChar c : format)
            if (!c.isLetterOrNumber() && c != '\'' && !FSeparators.contains(c))
                FSeparators += c;
    }

protected:
    bool focusNextPrevChild(bool next) override {
        return QAbstractSpinBox::focusNextPrevChild(next); // not section by section
    }

    // The weekday crosses weeks, months and years, up to the first and last days offered.
    StepEnabled stepEnabled() const override {
        if (CurrentPart() != Part::Weekday)
            return QDateTimeEdit::stepEnabled();
        StepEnabled enabled = StepNone;
        if (date() > kFirstDay)
            enabled |= StepDownEnabled;
        if (date() < kLastDay)
            enabled |= StepUpEnabled;
        return enabled;
    }

    void focusInEvent(QFocusEvent* event) override {
        QDateTimeEdit::focusInEvent(event);
        FTyped.clear();
        FTypedDay = 0;
        FMovedOn = false;
        // Keyboard focus starts on the first number the user's language writes (the day in
        // French, the month in American English, the year in Japanese), not on a weekday
        // before it: typing replaces that section, not the whole text. A click chooses its own.
        if (event->reason() != Qt::MouseFocusReason)
            SelectSection(FirstNumber());
    }

    // A click selects the section under it, as a desktop's date and time fields do: the digits
    // typed next replace that section rather than go in beside the cursor. The line edit has
    // put its cursor by then; a selection dragged over more than one section is left as it is.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            QLineEdit* line = lineEdit();
            const int clicked = SectionAt(line->hasSelectedText() ? line->selectionStart()
                                                                  : line->cursorPosition());
            if (!line->hasSelectedText() || SectionAt(line->selectionEnd()) == clicked) {
                SelectSection(clicked);
                FTyped.clear();
                FMovedOn = false;
            }
        }
        return QDateTimeEdit::eventFilter(watched, event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const Part part = CurrentPart();
        const int key = event->key();
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        const bool movedOn = std::exchange(FMovedOn, false);
        if (calendarPopup() &&
            ((key == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
             ((key == Qt::Key_Down || key == Qt::Key_Up) && modifiers == Qt::AltModifier))) {
            OpenCalendar();
            return;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            MoveSection(key == Qt::Key_Left ? -1 : 1);
            return;
        }
        const QString text = event->text();
        if (text.size() == 1 && FSeparators.contains(text[0])) {
            // Typed after a section that was full and moved on by itself, it is already done;
            // a run of separators (", ") counts once.
            if (!movedOn)
                TypeOn();
            FMovedOn = true;
            return;
        }
        const bool datePart = part == Part::Day || part == Part::Month || part == Part::Year;
        if (datePart && text.size() == 1 && text[0].isDigit()) {
            TypeDigit(part, text[0].digitValue());
            return;
        }
        // The weekday takes no digits: they are the first number's, as if typed there.
        if (part == Part::Weekday && text.size() == 1 && text[0].isDigit() &&
            FirstNumber() < static_cast<int>(FParts.size())) {
            SelectSection(FirstNumber());
            FTyped.clear();
            TypeDigit(CurrentPart(), text[0].digitValue());
            return;
        }
        if (part == Part::Month && text.size() == 1 && text[0].isLetter()) {
            TypeMonthLetter(text[0]);
            return;
        }
        FTyped.clear();
        const int section = currentSectionIndex();
        QDateTimeEdit::keyPressEvent(event);
        FMovedOn = text.size() == 1 && text[0].isDigit() && currentSectionIndex() != section;
    }

private:
    std::vector<Part> FParts;
    int FYearDigits = 4; // "yy" shows two, as the short dates of some languages do
    QString FSeparators;
    QString FTyped;    // what has been typed into the current section so far
    int FTypedDay = 0; // the day typed, kept whole until the month and year are typed too
    bool FTyping = false;
    bool FMovedOn = false; // the last key filled its section and moved to the next

    Part CurrentPart() const {
        const auto index = static_cast<std::size_t>(currentSectionIndex());
        return index < FParts.size() ? FParts[index] : Part::Other;
    }

    // The first section written as a number (the day, the month or the year); past the last
    // section if there is none.
    int FirstNumber() const {
        const auto first = std::find_if(FParts.begin(), FParts.end(), [](Part part) {
            return part == Part::Day || part == Part::Month || part == Part::Year;
        });
        return static_cast<int>(first - FParts.begin());
    }

    // The section at a place in the text: the one it touches, a place between the end of one
    // and the start of the next being the next's; in a run of separators, the nearest.
    int SectionAt(int position) {
        QLineEdit* line = lineEdit();
        const QString text = line->text();
        const QSignalBlocker blocker(line);
        int best = 0, bestDistance = INT_MAX;
        for (int index = 0; index < sectionCount(); ++index) {
            setCurrentSectionIndex(index);
            const int start = line->cursorPosition();
            const bool number = start < text.size() && text[start].isDigit();
            int end = start;
            while (end < text.size() && (number ? text[end].isDigit() : text[end].isLetter()))
                ++end;
            const int distance = position < start ? start - position
                                 : position > end ? position - end
                                                  : 0;
            if (distance < bestDistance || (distance == 0 && position == start)) {
                best = index;
                bestDistance = distance;
            }
        }
        return best;
    }

    // Puts the cursor on a section and selects its text (a word or a number).
    void SelectSection(int index) {
        setCurrentSectionIndex(index);
        QLineEdit* line = lineEdit();
        const QString text = line->text();
        const int start = line->cursorPosition();
        // A number, or a name; a letter written beside a number (the "年" of a Japanese
        // year) is not the number's.
        const bool number = start < text.size() && text[start].isDigit();
        int end = start;
        while (end < text.size() && (number ? text[end].isDigit() : text[end].isLetter()))
            ++end;
        line->setSelection(start, end - start);
    }

    void MoveSection(int step) {
        SelectSection(std::clamp(currentSectionIndex() + step, 0, sectionCount() - 1));
        FTyped.clear();
    }

    // Typing goes on to the next section the user writes as a number, in the order of the
    // format; the weekday is skipped, and after the last such section the cursor stays.
    void TypeOn() {
        const int current = currentSectionIndex();
        int next = current + 1;
        while (next < sectionCount() && static_cast<std::size_t>(next) < FParts.size() &&
               FParts[static_cast<std::size_t>(next)] == Part::Weekday)
            ++next;
        SelectSection(next < sectionCount() ? next : current);
        FTyped.clear();
    }

    void SetTypedDate(QDate day) {
        FTyping = true;
        setDate(std::clamp(day, kFirstDay, kLastDay));
        FTyping = false;
    }

    // Digits build the section's number; once no further digit could fit, the picker moves on.
    void TypeDigit(Part part, int digit) {
        FTyped += QChar('0' + digit);
        const TTypedDigit typed =
            TypeDateDigit(part, FTyped.toInt(), static_cast<int>(FTyped.size()), FYearDigits,
                          FTypedDay, CivilOf(date()));
        FTypedDay = typed.TypedDay;
        if (typed.Date)
            SetTypedDate(QDateOf(*typed.Date));
        if (typed.MoveOn) {
            TypeOn();
            FMovedOn = true;
        } else {
            SelectSection(currentSectionIndex());
        }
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
            SetTypedDate(QDateOf(DayInMonth(day.year(), month, FTypedDay ? FTypedDay : day.day())));
        }
        SelectSection(currentSectionIndex());
        FTyped = month ? prefix : QString();
    }

    // As a click on the drop-down arrow does.
    void OpenCalendar() {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QPoint arrow =
            style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
                .center();
        QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        mousePressEvent(&press);
    }
};

// The toolkit's calendar draws its month arrows from pictures of its own (green balls under
// some styles) and its weekends in red, whatever the desktop: its arrows are drawn by the style
// instead, and every day in the palette's text colour.
void WearTheStyle(QCalendarWidget& calendar) {
    const bool leftToRight = calendar.isLeftToRight();
    for (const auto& [name, arrow] :
         {std::pair{"qt_calendar_prevmonth", leftToRight ? Qt::LeftArrow : Qt::RightArrow},
          std::pair{"qt_calendar_nextmonth", leftToRight ? Qt::RightArrow : Qt::LeftArrow}})
        if (auto* button = calendar.findChild<QToolButton*>(QLatin1String(name)))
            button->setArrowType(arrow);
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        calendar.setWeekdayTextFormat(day, QTextCharFormat());
}

} // namespace

TDateTimePicker::TDateTimePicker(TComponent* owner)
    : TControl(owner, std::make_unique<TControlPrivate>(new PickerEdit)) {
    auto* edit = WidgetOf<PickerEdit>(*this);
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit, [this, edit] {
        FValue = FSettings.Kind == dtkDate ? FromQDate(edit->date()) + TimeOf(FValue)
                                           : DateOf(FValue) + FromQTime(edit->time());
    });
    ShowSettings();
}

TDateTime TDateTimePicker::MinDate() {
    return EncodeDate(kFirstPickerDay.Year, kFirstPickerDay.Month, kFirstPickerDay.Day);
}
TDateTime TDateTimePicker::MaxDate() {
    return EncodeDate(kLastPickerDay.Year, kLastPickerDay.Month, kLastPickerDay.Day);
}

void TDateTimePicker::Settings(const TPickerSettings& settings) {
    if (settings == FSettings)
        return;
    FSettings = settings;
    ShowSettings();
}

void TDateTimePicker::ShowSettings() {
    auto* edit = WidgetOf<PickerEdit>(*this);
    const TPickerSettings& s = FSettings;
    QString format = ToQString(s.Format);
    if (format.isEmpty())
        format = s.Kind == dtkTime
                     ? QLocale().timeFormat(QLocale::ShortFormat)
                     : QLocale().dateFormat(s.DateFormat == dfLong ? QLocale::LongFormat
                                                                   : QLocale::ShortFormat);
    const QSignalBlocker blocker(edit);
    edit->setDisplayFormat(format);
    edit->setCalendarPopup(s.Kind == dtkDate && s.DateMode == dmComboBox);
    if (edit->calendarPopup())
        WearTheStyle(*edit->calendarWidget());
    // The hour after 23 is 0, the minute after 59 is 0 of the same hour.
    edit->setWrapping(s.Kind == dtkTime);
    ShowValue();
}

void TDateTimePicker::DateTime(TDateTime value) {
    // A date picker keeps to the days it can show; a time picker's date is not shown.
    FValue = FSettings.Kind == dtkDate
                 ? std::clamp(value, MinDate(), MaxDate() + 1 - 1 / MSecsPerDay)
                 : value;
    ShowValue();
}

void TDateTimePicker::ShowValue() {
    auto* edit = WidgetOf<QDateTimeEdit>(*this);
    const QSignalBlocker blocker(edit);
    edit->setDate(ToQDate(FValue));
    edit->setTime(ToQTime(FValue));
}
