/*
 * Converts a TDateTime to the system's SYSTEMTIME and back, and uses the former to write a date in
 * words.
 */
#include "dateutils.h"

#include "calendar.h"
#include "win32_p.h"

SYSTEMTIME SystemTimeOf(TDateTime t) {
    const TSplitMoment split = SplitMoment(t);
    const TCivilDate day = CivilFromDays(split.Days);
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(day.Year);
    st.wMonth = static_cast<WORD>(day.Month);
    st.wDay = static_cast<WORD>(day.Day);
    // MSecs counts from midnight: 3723004 gives hour 1, minute 62 % 60 = 2, second 3723 % 60 = 3
    // and 4 milliseconds.
    st.wHour = static_cast<WORD>(split.MSecs / 3600000);
    st.wMinute = static_cast<WORD>(split.MSecs / 60000 % 60);
    st.wSecond = static_cast<WORD>(split.MSecs / 1000 % 60);
    st.wMilliseconds = static_cast<WORD>(split.MSecs % 1000);
    return st;
}

TDateTime FromSystemTime(const SYSTEMTIME& st) {
    return EncodeDate(st.wYear, st.wMonth, st.wDay) +
           EncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
}

// In the user's language and long form, as the system's date picker shows it.
std::string FormatLongDate(TDateTime t) {
    const SYSTEMTIME st = SystemTimeOf(t);
    wchar_t text[128] = {};
    const int length = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &st, nullptr, text, 128);
    // The length counts the closing null, hence one less; 0 means the call failed and gives an
    // empty string.
    return length > 0 ? Narrow(std::wstring_view(text, static_cast<std::size_t>(length - 1)))
                      : std::string();
}
