// Text, fonts, colours and the layer's two hidden windows.
#include "bitmap.h"
#include "control_p.h"
#include "win32_p.h"

#include <vector>

// The first conversion only counts, the second fills a string of that size. The length is passed
// explicitly, so no terminator is counted or written: the two bytes of "é" give one unit. Empty
// text returns early because the system call fails on a length of 0.
std::wstring Widen(std::string_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    // One more than the length, for the terminator the system writes. The text is then cut to what
    // was really read, as the length asked for beforehand may be larger.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int read = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(read > 0 ? read : 0));
    return Narrow(text);
}

HFONT FormFont(bool plain) {
    // 8 points at 96 dots an inch: a character height of 11 pixels.
    const auto make = [](DWORD quality) {
        // A negative height asks for the height of the characters without the internal leading: 8
        // × 96 / 72 is 10.67, rounded to 11.
        return CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality,
                           DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    };
    // Both fonts are made at the first call and shared from then on, so a caller must not delete
    // the one it gets.
    static const HFONT controls = make(DEFAULT_QUALITY);
    static const HFONT canvas = make(NONANTIALIASED_QUALITY);
    return plain ? canvas : controls;
}

COLORREF ColorRefOf(unsigned pixel) {
    // Red and blue change places: a pixel 0xFF102030 becomes 0x00302010, its top byte dropped.
    return static_cast<COLORREF>(RedOf(pixel) | GreenOf(pixel) << 8 | BlueOf(pixel) << 16);
}

namespace {

constexpr UINT kPostedCall = WM_APP + 1;
int loopLevel = 0;

LRESULT CALLBACK serviceProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kPostedCall) {
        // The message carries the function itself in lParam, as PostToLoop put it there.
        reinterpret_cast<void (*)()>(lParam)();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND makeHidden(const wchar_t* windowClass, WNDPROC procedure, HWND parent) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = windowClass;
    RegisterClassExW(&wc);
    return CreateWindowExW(0, windowClass, L"", WS_POPUP, 0, 0, 0, 0, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

LRESULT CALLBACK parkingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Parentless controls are children of this window, so what they send to their parent arrives
    // here. What ServeChildren does not answer gets the default handling.
    if (ServeChildren(hwnd, message, wParam, lParam, result))
        return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

HWND ParkingWindow() {
    static const HWND window = makeHidden(L"DialParking", parkingProcedure, nullptr);
    return window;
}

// Message-only: never shown, never enumerated, yet it receives what is posted to it in every
// loop, a message box's included (messages posted to the thread itself are lost there).
HWND ServiceWindow() {
    // Made at the first call and kept. A window belongs to the thread that creates it, so that
    // call must come from the thread that runs the loop, or the posted calls would wait in another
    // queue.
    static const HWND window = makeHidden(L"DialService", serviceProcedure, HWND_MESSAGE);
    return window;
}

// Returns before `call` has run; it runs when a loop next takes the message. Only a plain function
// fits, so it can carry no state of its own.
void PostToLoop(void (*call)()) {
    PostMessageW(ServiceWindow(), kPostedCall, 0, reinterpret_cast<LPARAM>(call));
}

int LoopLevel() {
    return loopLevel;
}
TLoopLevel::TLoopLevel() {
    ++loopLevel;
}
TLoopLevel::~TLoopLevel() {
    --loopLevel;
}

bool PumpOne() {
    MSG msg;
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
        // GetMessageW has taken WM_QUIT off the queue. Posted again with its exit code, it makes
        // each enclosing RunLoop return false in its turn.
        PostQuitMessage(static_cast<int>(msg.wParam)); // the loops outside end too
        return false;
    }
    // Tab, the arrows and Return move among a form's controls as in a dialog.
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    // Sixteen characters are enough for the comparison: a longer class name arrives cut and cannot
    // equal the eight of "DialForm". When IsDialogMessageW returns true it has already dispatched
    // the message, so going on would handle it twice.
    wchar_t name[16] = {};
    if (root && GetClassNameW(root, name, 16) && std::wstring_view(name) == L"DialForm" &&
        IsDialogMessageW(root, &msg))
        return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}
