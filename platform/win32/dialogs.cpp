#include "dialogs.h"

#include "control_p.h"
#include "form_p.h"
#include "forms.h"
#include "seam.h"

#include <vector>

namespace {

TSeam<TMessageHandler> messageHandler;

// The boxes open, the newest last: each found as it is first activated.
std::vector<HWND> openBoxes;
HHOOK boxHook = nullptr;
bool awaitingBox = false;

LRESULT CALLBACK findBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && awaitingBox) {
        awaitingBox = false;
        openBoxes.push_back(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(boxHook, code, wParam, lParam);
}

// The window a box belongs to: the modal form open, else the active window if it is the
// program's, else the main form.
HWND boxOwner() {
    if (HWND modal = ModalWindow())
        return modal;
    TForm* main = Application->MainForm();
    HWND active = GetActiveWindow();
    if (active && (TControlPrivate::Of(active) || !main))
        return active;
    return main ? HwndOf(*main) : nullptr;
}

void showBox(const std::string& text) {
    // A box opened from a timer (the alarm) may find the program's window minimised: it comes
    // back first, the box over it.
    if (TForm* main = Application->MainForm(); main && IsIconic(HwndOf(*main)))
        ShowWindow(HwndOf(*main), SW_RESTORE);
    const std::wstring message = Widen(text);
    const std::wstring title = Widen(Application->Title);
    if (!boxHook)
        boxHook = SetWindowsHookExW(WH_CBT, findBox, nullptr, GetCurrentThreadId());
    awaitingBox = true;
    const std::size_t open = openBoxes.size();
    {
        // The box runs a loop of its own: drawing from there is outside the batch that opened it.
        const TLoopLevel level;
        MessageBoxW(boxOwner(), message.c_str(), title.c_str(), MB_OK | MB_SETFOREGROUND);
    }
    awaitingBox = false;
    openBoxes.resize(open);
}

} // namespace

void ShowMessage(const std::string& text) {
    ShowMessage(text, std::string());
}

// The box says what it is through its caption and text alone.
void ShowMessage(const std::string& text, const std::string&) {
    if (messageHandler)
        messageHandler(text);
    else
        showBox(text);
}

void CloseMessage() {
    if (!openBoxes.empty())
        PostMessageW(openBoxes.back(), WM_COMMAND, IDOK, 0);
}

TMessageHandler SetMessageHandler(TMessageHandler handler) {
    return messageHandler.Replace(std::move(handler));
}
