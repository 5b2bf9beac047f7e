/*
 * Turns each digit typed into a date field into the next date to show. DateFormatParts and
 * YearDigits read the display format and supply the kind of field and the year length that
 * TypeDateDigit takes. No state is kept here: the day typed so far goes out in TypedDay and has to
 * come back as typedDay with the next digit.
 */
#include "typed_date.h"

#include <algorithm>

TCivilDate KeptInPicker(TCivilDate day) {
    return std::clamp(day, kFirstPickerDay, kLastPickerDay);
}

std::vector<TDatePart> DateFormatParts(std::string_view format) {
    constexpr std::string_view fieldLetters = "dMyHhmszaAt";
    std::vector<TDatePart> parts;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'') { // quoted text
            const std::size_t close = format.find('\'', i + 1);
            // An unclosed quote swallows the rest of the format.
            i = close == std::string_view::npos ? format.size() : close + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        // A whole run of one letter is one field, so "dddd d" gives Weekday, then Day; separators
        // add nothing.
        if (fieldLetters.find(c) != std::string_view::npos)
            parts.push_back(c == 'd'   ? (run >= 3 ? TDatePart::Weekday : TDatePart::Day)
                            : c == 'M' ? TDatePart::Month
                            : c == 'y' ? TDatePart::Year
                                       : TDatePart::Other);
        i += run;
    }
    return parts;
}

int YearDigits(std::string_view format) {
    return format.find("yyyy") != std::string_view::npos ? 4 : 2;
}

TCivilDate DayInMonth(int year, int month, int day) {
    return KeptInPicker({year, month, std::min(day, DaysInMonth(year, month))});
}

TTypedDigit TypeDateDigit(TDatePart part, int value, int digitsTyped, int yearDigits, int typedDay,
                          TCivilDate shown) {
    const int digits = part == TDatePart::Year ? yearDigits : 2;
    const int largest = part == TDatePart::Day     ? 31
                        : part == TDatePart::Month ? 12
                        : digits == 2              ? 99
                                                   : kLastPickerDay.Year;
    int year = shown.Year, month = shown.Month;
    bool changed = true;
    // A two-digit year stays in the century shown: 31 typed over 2024 gives 2031.
    if (part == TDatePart::Day && value >= 1)
        typedDay = value;
    else if (part == TDatePart::Month && value >= 1 && value <= 12)
        month = value;
    else if (part == TDatePart::Year && digitsTyped == digits)
        year = digits == 2 ? shown.Year / 100 * 100 + value // in the century shown
                           : std::max(value, kFirstPickerDay.Year);
    else
        changed = false;
    // Moves on once another digit would pass the limit: day 4 does, as 40 > 31, while day 3 waits
    // for a possible 30 or 31.
    TTypedDigit result{std::nullopt, typedDay, digitsTyped >= digits || value * 10 > largest};
    if (changed)
        result.Date = DayInMonth(year, month, typedDay ? typedDay : shown.Day);
    return result;
}
