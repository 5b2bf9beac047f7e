// comctrls: TDateTimePicker, the date and time picker.
#pragma once

#include "controls.h"
#include "dateutils.h"

#include <string>

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };
enum TDTDateMode { dmComboBox, dmUpDown };

// How a date and time picker shows its value.
struct TPickerSettings {
    TDateTimeKind Kind = dtkDate;
    TDTDateFormat DateFormat = dfShort;
    TDTDateMode DateMode = dmComboBox;
    std::string Format = {}; // a display format such as "HH:mm"; empty for the locale's
    bool operator==(const TPickerSettings&) const = default;
};

// Holds a whole moment; the user edits its date part (dtkDate) or its time of day (dtkTime).
class TDateTimePicker : public TControl {
public:
    explicit TDateTimePicker(TComponent* owner);

    // How the picker shows its value: set, they show it anew.
    const TPickerSettings& Settings() const { return FSettings; }
    void Settings(const TPickerSettings& settings);

    TDateTime DateTime() const { return FValue; }
    void DateTime(TDateTime value);
    TDateTime Time() const { return TimeOf(FValue); }
    // Replaces the time of day and keeps the date.
    void Time(TDateTime value) { DateTime(DateOf(FValue) + TimeOf(value)); }

    // The earliest and latest days the picker offers.
    static TDateTime MinDate();
    static TDateTime MaxDate();

private:
    TPickerSettings FSettings;
    TDateTime FValue = 0;
    void ShowSettings();
    void ShowValue();
};
