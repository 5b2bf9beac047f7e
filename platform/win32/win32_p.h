// The one way into the system's headers: Unicode throughout, and none of the macros that would
// rename the layer's own names (RGB, TextOut, min and max).
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>

#include <commctrl.h>

#undef RGB
#undef TextOut

#include <string>
#include <string_view>

// The layer's text is UTF-8; the system's is UTF-16.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

// A window's text, read back whole.
std::string WindowText(HWND hwnd);

// The forms' font: "MS Sans Serif" 8 pt at 96 dpi (11 pixels high). `plain` is unsmoothed, for
// the canvas, whose text must be the same pixels each time.
HFONT FormFont(bool plain = false);

// The hidden window that holds controls without a parent, and the message-only window that
// serves the timers and the calls posted to the loop.
HWND ParkingWindow();
HWND ServiceWindow();

// Message loops: how deep the code runs now, and one loop run until `done` says so or the
// program is ending (its WM_QUIT is then left for the loops outside).
int LoopLevel();
class TLoopLevel {
public:
    TLoopLevel();
    ~TLoopLevel();
    TLoopLevel(const TLoopLevel&) = delete;
    TLoopLevel& operator=(const TLoopLevel&) = delete;
};
// Returns false when WM_QUIT ended it.
template <class Done> bool RunLoop(Done done);
bool PumpOne(); // waits for one message and handles it; false at WM_QUIT (posted again)

template <class Done> bool RunLoop(Done done) {
    const TLoopLevel level;
    while (!done())
        if (!PumpOne())
            return false;
    return true;
}

// A colour of the system as the canvas's pixel, and a pixel as the system's colour.
COLORREF ColorRefOf(unsigned pixel);
