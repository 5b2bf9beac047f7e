// The layer's side of a control: the system's window behind it.
//
// Each class keeps what involves the system in a private class of its own, held by the public
// class as `d` and reached one way: TxxxPrivate::Of(object). A control's window stores its
// private part as its user data, so that the messages its parent receives for it (commands,
// notifications, colours) find it.
#pragma once

#include "controls.h"
#include "win32_p.h"

#include <functional>

class TSight;
class TForm;

class TControlPrivate {
public:
    TControlPrivate() = default;
    virtual ~TControlPrivate() = default;
    TControlPrivate(const TControlPrivate&) = delete;
    TControlPrivate& operator=(const TControlPrivate&) = delete;

    static TControlPrivate& Of(const TControl& control) { return *control.d; }
    // The private part a window of the layer stores, if any.
    static TControlPrivate* Of(HWND hwnd) {
        return hwnd ? reinterpret_cast<TControlPrivate*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))
                    : nullptr;
    }

    HWND hwnd = nullptr;
    HWND tooltip = nullptr; // made at the first hint
    bool topLevel = false;  // a form's: placed by itself, not inside a parent
    std::string name;

    // WM_COMMAND and WM_NOTIFY from the window, as its parent received them.
    std::function<void(WORD code)> onCommand;
    std::function<void(const NMHDR& header)> onNotify;

    // Takes the window (made by the derived class), which the control destroys with itself.
    void Adopt(HWND window);
    // The parent changed (the control's Parent is already the new one).
    virtual void ParentChanged() {}
    // The background changed: shown anew.
    virtual void ShowColor(TColor) {}
};

// A child control's window, made hidden on the parking window until it has a parent.
HWND MakeChild(const wchar_t* windowClass, DWORD style, DWORD exStyle = 0);

template <class T = TControlPrivate> T& PrivateOf(const TControl& control) {
    return static_cast<T&>(TControlPrivate::Of(control));
}
inline HWND HwndOf(const TControl& control) {
    return TControlPrivate::Of(control).hwnd;
}

// The form a control shows on, and whether anybody sees that form's window.
TForm* FormOf(const TControl& control);
TSight* SightOf(const TControl& control);

// What a parent window does for its children's messages: commands, notifications and the
// background of static text. True when handled.
bool ServeChildren(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
