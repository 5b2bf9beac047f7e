#include "comctrls.h"

#include "calendar.h"
#include "control_p.h"
#include "typed_date.h"

#include <algorithm>

SYSTEMTIME SystemTimeOf(TDateTime t);
TDateTime FromSystemTime(const SYSTEMTIME& st);

namespace {

// A display format as the system's picker reads it: its letters are the same as the layer's
// ("dddd d MMMM yyyy", "HH:mm"); anything else is quoted, so that it is shown as it is.
std::wstring pickerFormat(const std::string& format) {
    std::wstring out;
    bool quoted = false;
    for (const char c : format) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter == quoted) {
            out += L'\'';
            quoted = !quoted;
        }
        out += static_cast<wchar_t>(c);
    }
    if (quoted)
        out += L'\'';
    return out;
}

DWORD pickerStyle(const TPickerSettings& s) {
    if (s.Kind == dtkTime)
        return DTS_TIMEFORMAT | DTS_UPDOWN;
    return (s.DateFormat == dfLong ? DTS_LONGDATEFORMAT : DTS_SHORTDATEFORMAT) |
           (s.DateMode == dmUpDown ? DTS_UPDOWN : 0);
}

} // namespace

TDateTimePicker::TDateTimePicker(TComponent* owner)
    : TControl(owner, std::make_unique<TControlPrivate>()) {
    PrivateOf(*this).onNotify = [this](const NMHDR& header) {
        if (header.code != DTN_DATETIMECHANGE)
            return;
        const auto& change = reinterpret_cast<const NMDATETIMECHANGE&>(header);
        if (change.dwFlags != GDT_VALID)
            return;
        const TDateTime shown = FromSystemTime(change.st);
        FValue = FSettings.Kind == dtkDate ? DateOf(shown) + TimeOf(FValue)
                                           : DateOf(FValue) + TimeOf(shown);
    };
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

// The picker's kind is fixed when its window is made: another kind makes the window anew, in
// the old one's place.
void TDateTimePicker::ShowSettings() {
    TControlPrivate& p = PrivateOf(*this);
    HWND old = p.hwnd;
    HWND made = MakeChild(DATETIMEPICK_CLASSW, pickerStyle(FSettings) | WS_TABSTOP);
    if (old) {
        const LONG_PTR id = GetWindowLongPtrW(old, GWLP_ID);
        SetWindowLongPtrW(made, GWLP_ID, id);
        SetParent(made, GetParent(old));
        SetWindowPos(made, old, Left(), Top(), Width(), Height(), SWP_NOACTIVATE);
        if (IsWindowVisible(old))
            ShowWindow(made, SW_SHOWNA);
        SetWindowLongPtrW(old, GWLP_USERDATA, 0);
        DestroyWindow(old);
    }
    p.Adopt(made);
    if (!FSettings.Format.empty())
        SendMessageW(made, DTM_SETFORMATW, 0,
                     reinterpret_cast<LPARAM>(pickerFormat(FSettings.Format).c_str()));
    SYSTEMTIME range[2] = {SystemTimeOf(MinDate()), SystemTimeOf(MaxDate() + 1 - 1 / MSecsPerDay)};
    SendMessageW(made, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
    ShowValue();
}

void TDateTimePicker::DateTime(TDateTime value) {
    // A date picker keeps to the days it can show; a time picker's date is not shown.
    FValue = FSettings.Kind == dtkDate
                 ? std::clamp(value, MinDate(), MaxDate() + 1 - 1 / MSecsPerDay)
                 : value;
    ShowValue();
}

// A time picker's date is its own business: the system's picker is shown its time on a day it
// has.
void TDateTimePicker::ShowValue() {
    const TDateTime shown = FSettings.Kind == dtkDate ? FValue : MinDate() + TimeOf(FValue);
    SYSTEMTIME st = SystemTimeOf(shown);
    SendMessageW(HwndOf(*this), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}
