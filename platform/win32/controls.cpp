/*
 * Gives each control its system window and keeps the two in step. From Adopt until the control's
 * destructor the window carries the private part as its user data, and ServeChildren, run from a
 * parent's window procedure, uses that to get from a message back to the child it concerns. Child
 * windows start hidden on the parking window; setting a parent moves and shows them, clearing it
 * sends them back. A child's FParent and its parent's FControls change together, so neither is
 * left pointing at a control that is gone.
 */
#include "controls.h"

#include "control_p.h"
#include "form_p.h"
#include "forms.h"

namespace {

int nextControlId = 100; // past IDOK and IDCANCEL, which the dialog keys send

} // namespace

void TControlPrivate::Adopt(HWND window) {
    hwnd = window;
    // Messages sent while CreateWindowExW still runs come before this, so a window procedure must
    // cope with Of(hwnd) giving null.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont()), FALSE);
}

HWND MakeChild(const wchar_t* windowClass, DWORD style, DWORD exStyle) {
    // For a child window the menu argument is its control id: the first one made gets 100, the
    // next 101.
    return CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0, 0,
                           0, ParkingWindow(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId++)),
                           GetModuleHandleW(nullptr), nullptr);
}

// The walk starts at the control itself, so a form answers with itself; a chain of parents that
// ends before a form gives null.
TForm* FormOf(const TControl& control) {
    for (const TControl* c = &control; c; c = c->Parent())
        if (auto* form = dynamic_cast<const TForm*>(c))
            return const_cast<TForm*>(form);
    return nullptr;
}

// The pointer leads into the form's private part and lives no longer than the form: who keeps it
// must ask again when the parent changes.
TSight* SightOf(const TControl& control) {
    TForm* form = FormOf(control);
    return form ? &TFormPrivate::Of(*form).sight : nullptr;
}

bool ServeChildren(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_COMMAND:
        // A menu or accelerator command has 0 in lParam: Of gives null then and the message stays
        // unhandled.
        if (TControlPrivate* child = TControlPrivate::Of(reinterpret_cast<HWND>(lParam));
            child && child->onCommand) {
            child->onCommand(HIWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (TControlPrivate* child = TControlPrivate::Of(header.hwndFrom);
            child && child->onNotify) {
            child->onNotify(header);
            result = 0;
            return true;
        }
        return false;
    }
    case WM_CTLCOLORSTATIC: // labels show their form's background
        // The cast passes a form's private part alone; under another parent the message stays
        // unhandled. The brush handed back remains the form's to delete.
        if (auto* form = dynamic_cast<TFormPrivate*>(TControlPrivate::Of(parent))) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, form->BackgroundColour());
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            result = reinterpret_cast<LRESULT>(form->Background());
            return true;
        }
        return false;
    default:
        return false;
    }
}

TControl::TControl(TComponent* owner, std::unique_ptr<TControlPrivate> priv)
    : TComponent(owner), d(std::move(priv)) {}

TControl::~TControl() {
    if (FParent)
        std::erase(FParent->FControls, this);
    if (d->tooltip)
        DestroyWindow(d->tooltip);
    if (d->hwnd) {
        SetWindowLongPtrW(d->hwnd, GWLP_USERDATA, 0); // its messages find nothing from now on
        DestroyWindow(d->hwnd);
    }
}

std::string TControl::Name() const {
    return d->name;
}

void TControl::Name(const std::string& name) {
    d->name = name;
}

// Giving the same parent again is not idle: the control moves to the end of FControls and to the
// top (or bottom) of the z-order. ParentChanged comes last, as it may look up through the new
// parent for the form.
void TControl::Parent(TWinControl* parent) {
    if (FParent)
        std::erase(FParent->FControls, this);
    FParent = parent;
    if (FParent)
        FParent->FControls.push_back(this);
    if (HWND w = d->hwnd; w && !d->topLevel) {
        SetParent(w, parent ? HwndOf(*parent) : ParkingWindow());
        SetWindowPos(w, DrawnBeneathSiblings() ? HWND_BOTTOM : HWND_TOP, FLeft, FTop, FWidth,
                     FHeight, SWP_NOACTIVATE);
        ShowWindow(w, parent ? SW_SHOWNA : SW_HIDE);
    }
    d->ParentChanged();
}

// A tooltip of the system's, as plain text on lines of at most 80 letters of its font; one
// that is empty shows nothing.
void TControl::Hint(const std::string& text) {
    FHint = text;
    // No tooltip is made for an empty text, but one that exists still takes it, so that the old
    // text goes and TTM_ACTIVATE below turns the tooltip off.
    if (!d->hwnd || (text.empty() && !d->tooltip))
        return;
    const std::wstring wide = Widen(text);
    TOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE; // what every version of the common controls takes
    // The tool is the whole window (uId is a handle), and the tooltip listens to that window's
    // mouse messages by itself, so nothing has to relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = d->hwnd; // the same whatever the parent: the text is given, never asked for
    tool.uId = reinterpret_cast<UINT_PTR>(d->hwnd);
    tool.lpszText = const_cast<wchar_t*>(wide.c_str());
    if (!d->tooltip) {
        d->tooltip = CreateWindowExW(
            WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
            GetAncestor(d->hwnd, GA_ROOT), nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(d->tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont()), FALSE);
        constexpr int kLettersALine = 80;
        // A maximum width is also what makes a tooltip break lines; 80 letters at 5 pixels give
        // 400.
        SendMessageW(d->tooltip, TTM_SETMAXTIPWIDTH, 0, kLettersALine * 5);
        SendMessageW(d->tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        SendMessageW(d->tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(d->tooltip, TTM_ACTIVATE, !text.empty(), 0);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const bool resized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (d->hwnd && !d->topLevel)
        SetWindowPos(d->hwnd, nullptr, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // Told after the window has its new size, and not for a mere move.
    if (resized)
        BoundsChanged();
}

void TControl::Invalidate() {
    if (d->hwnd)
        InvalidateRect(d->hwnd, nullptr, TRUE);
}

void TControl::AccessibleName(const std::string&) {}

void TControl::AccessibleDescription(const std::string& text) {
    if (text == FDescription)
        return;
    FDescription = text;
    DescriptionChanged();
}

void TControl::DescriptionChanged() {}

TWinControl::TWinControl(TComponent* owner, std::unique_ptr<TControlPrivate> priv)
    : TControl(owner, std::move(priv)) {
    // The private part was complete before it was handed over, so its own ShowColor runs here
    // although the control is still under construction.
    ShowColor();
}

// Its controls may outlive it (their owner frees them later): they have no parent then, and
// their windows go back to the parking window before its own goes.
TWinControl::~TWinControl() {
    // FParent is cleared directly: calling Parent(nullptr) would erase from FControls while this
    // loop walks it.
    for (TControl* control : FControls) {
        control->FParent = nullptr;
        if (HWND w = control->d->hwnd) {
            ShowWindow(w, SW_HIDE);
            SetParent(w, ParkingWindow());
        }
        control->d->ParentChanged();
    }
}

void TWinControl::Color(TColor value) {
    if (value == FColor)
        return;
    FColor = value;
    ShowColor();
    for (TControl* control : FControls)
        control->ParentColorChanged();
}

void TWinControl::ShowColor() {
    TControlPrivate::Of(*this).ShowColor(FColor);
}
