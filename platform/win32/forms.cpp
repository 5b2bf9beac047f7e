/*
 * Makes the forms' top-level windows, fills them from a description and shows them, modally or
 * not. Loading has a fixed order: BeginLoad sets frame and size, AddControl notes each control in
 * the private part, and EndLoad turns the notes into tab order and links and then drops them. A
 * modal form ends by a value: ModalResult stores it and wakes the loop in ShowModal that tests it.
 * Window messages enter through Procedure, which serves the children first and tells the form's
 * sight when the window comes into view or leaves it.
 */
#include "forms.h"

#include "form_p.h"
#include "graphic_p.h"
#include "seam.h"

#include <algorithm>

namespace {

// When one is set, ShowModal calls it in place of its own loop, and neither disables the main
// window nor adds to modalWindows.
TSeam<TModalRunner> modalRunner;
// ShowModal pushes before its loop and pops after it, so with nested modal forms the back is the
// innermost.
std::vector<HWND> modalWindows; // the newest last

constexpr DWORD kSizeable = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// A fixed dialog frame with a title and no title-bar buttons.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;

HWND makeFormWindow() {
    // The static's initialiser runs once, at the first form, so the class is registered a single
    // time.
    static const bool registered = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = TFormPrivate::Procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The program's own icon (resource 1, from its .rc), at the title bar's size and the
        // task switcher's; the system's where a program has none (the tests).
        const HINSTANCE self = GetModuleHandleW(nullptr);
        wc.hIcon = static_cast<HICON>(LoadImageW(self, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXICON),
                                                 GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
        wc.hIconSm = static_cast<HICON>(LoadImageW(self, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
        if (!wc.hIcon)
            wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        wc.lpszClassName = kFormClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    // Made without WS_VISIBLE and with the sizeable frame; BeginLoad puts the form's own styles in
    // place.
    return CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, L"", kSizeable, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

} // namespace

TFormPrivate::TFormPrivate(TForm& owner) : form(owner) {
    // Parent and SetBounds read this and leave such a window where it is.
    topLevel = true;
    Adopt(makeFormWindow());
    sight.Tell(false); // not shown yet
}

TFormPrivate::~TFormPrivate() {
    // The control's destructor has destroyed the window before it lets go of this part, so the
    // window no longer paints with the brush.
    if (FOwnBrush)
        DeleteObject(FOwnBrush);
}

HBRUSH TFormPrivate::Background() const {
    return FOwnBrush ? FOwnBrush : GetSysColorBrush(COLOR_BTNFACE);
}

COLORREF TFormPrivate::BackgroundColour() const {
    if (FColor == clBtnFace)
        return GetSysColor(COLOR_BTNFACE);
    return static_cast<COLORREF>(FColor & 0xFFFFFF); // $00BBGGRR, as a COLORREF
}

void TFormPrivate::ShowColor(TColor color) {
    // The colour is stored first because BackgroundColour reads it for the new brush. clBtnFace
    // keeps no brush: Background then asks the system each time, follows a change of the desktop's
    // colours, and the system's brush is never deleted here.
    FColor = color;
    if (FOwnBrush)
        DeleteObject(FOwnBrush);
    FOwnBrush = color == clBtnFace ? nullptr : CreateSolidBrush(BackgroundColour());
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Seen while shown and not minimised.
void TFormPrivate::TellSight() {
    sight.Tell(IsWindowVisible(hwnd) && !IsIconic(hwnd));
}

LRESULT CALLBACK TFormPrivate::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<TFormPrivate*>(TControlPrivate::Of(hwnd));
    // Null while the window is being created, before Adopt, and while it is destroyed, after the
    // control cleared its user data.
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    if (ServeChildren(hwnd, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, self->Background());
        return 1;
    }
    case WM_SYSCOLORCHANGE: // the desktop's colours changed: the canvases are painted anew
        EnumChildWindows(
            hwnd,
            [](HWND child, LPARAM) {
                // The enumeration goes down through all levels, so windows without a private part
                // turn up too; for them Of gives null and the cast keeps it null.
                if (auto* graphic =
                        dynamic_cast<TGraphicControlPrivate*>(TControlPrivate::Of(child)))
                    graphic->Invalidate();
                return TRUE;
            },
            0);
        InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case WM_SHOWWINDOW:
        // This message comes before the visibility changes, so wParam is the answer here and
        // IsWindowVisible would still give the old state.
        self->sight.Tell(wParam && !IsIconic(hwnd));
        break;
    // A hidden window gets this as well when it is resized, as in BeginLoad, so a size other than
    // minimised does not prove it is seen: TellSight asks the window.
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED)
            self->sight.Tell(false);
        else if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
            self->TellSight();
        break;
    case WM_ENTERSIZEMOVE: // the system's own loop while the user moves the window
        // The loop is the system's and no scope here encloses it, so the level is held in the
        // private part from this message to WM_EXITSIZEMOVE.
        self->sizeMoveLevel.emplace();
        break;
    case WM_EXITSIZEMOVE:
        self->sizeMoveLevel.reset();
        break;
    case DM_GETDEFID: // Return presses the button that has the focus
        // Only a direct child that calls itself a push button counts; its id goes in the low word
        // and the flag in the high one. The 0 below names no default button.
        if (HWND focus = GetFocus(); focus && GetParent(focus) == hwnd &&
                                     (SendMessageW(focus, WM_GETDLGCODE, 0, 0) &
                                      (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            return MAKELONG(GetDlgCtrlID(focus), DC_HASDEFID);
        return 0;
    case WM_CLOSE: // closed by the user: a modal form is cancelled, the main form ends the program
        // A result already chosen is kept: setting it again just wakes the loop. Other forms are
        // hidden only. The message never reaches DefWindowProcW, which would destroy the window
        // while its form object lives on.
        if (self->inModalLoop)
            self->form.ModalResult(self->form.ModalResult() == mrNone ? mrCancel
                                                                      : self->form.ModalResult());
        else if (&self->form == Application->MainForm())
            PostQuitMessage(0);
        else
            ShowWindow(hwnd, SW_HIDE);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND ModalWindow() {
    return modalWindows.empty() ? nullptr : modalWindows.back();
}

TModalRunner SetModalRunner(TModalRunner runner) {
    return modalRunner.Replace(std::move(runner));
}

TForm::TForm(TComponent* owner) : TWinControl(owner, std::make_unique<TFormPrivate>(*this)) {}

TForm::~TForm() {
    DestroyComponents(); // the controls go while their window still exists
}

void TForm::BeforeDestruction() {
    if (OnDestroy)
        OnDestroy(this);
}

std::string TForm::Caption() const {
    return WindowText(HwndOf(*this));
}
void TForm::Caption(const std::string& text) {
    SetWindowTextW(HwndOf(*this), Widen(text).c_str());
}
int TForm::ClientWidth() const {
    RECT client;
    GetClientRect(HwndOf(*this), &client);
    return client.right - client.left;
}
int TForm::ClientHeight() const {
    RECT client;
    GetClientRect(HwndOf(*this), &client);
    return client.bottom - client.top;
}

void TForm::BeginLoad(const TFormRow& row) {
    Name(row.Name);
    HWND w = HwndOf(*this);
    const DWORD style = row.BorderStyle == bsDialog ? kDialog : kSizeable;
    const DWORD exStyle =
        WS_EX_CONTROLPARENT | (row.BorderStyle == bsDialog ? WS_EX_DLGMODALFRAME : 0);
    SetWindowLongPtrW(w, GWL_STYLE, static_cast<LONG_PTR>(style));
    SetWindowLongPtrW(w, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    Caption(row.Caption);
    // Width and Height are the outer size, used when no client size is given. Otherwise
    // AdjustWindowRectEx grows the client rectangle by the frame, moving left and top below 0,
    // which is why the size is taken as a difference.
    RECT outer = {0, 0, row.Width, row.Height};
    if (row.ClientWidth > 0) {
        outer = {0, 0, row.ClientWidth, row.ClientHeight};
        AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    }
    // SWP_FRAMECHANGED makes the system work out the frame again; after a change of style alone
    // the old one would stay.
    SetWindowPos(w, nullptr, row.Left, row.Top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Records the bounds only, as the window is top-level. With Width 0 and ClientWidth 300 the
    // control's width is 300, while its window is wider by the frame.
    TControl::SetBounds(row.Left, row.Top, row.Width ? row.Width : row.ClientWidth,
                        row.Height ? row.Height : row.ClientHeight);
}

// What depends on the control's class: the caption of labels and buttons, a button's modal
// result, a picker's settings.
void TForm::AddControl(TControl& control, const TControlSetup& setup, TNotifyEvent onClick) {
    control.Name(setup.Name);
    if (auto* label = dynamic_cast<TLabel*>(&control))
        label->Caption(setup.Caption);
    if (auto* button = dynamic_cast<TButton*>(&control)) {
        button->Caption(setup.Caption);
        button->ModalResult = setup.ModalResult;
    }
    if (auto* picker = dynamic_cast<TDateTimePicker*>(&control))
        picker->Settings(setup.Picker);
    // Bounds come before Parent, which shows the window: it then appears in its place and size,
    // not as an empty one at the corner.
    control.SetBounds(setup.Left, setup.Top, setup.Width, setup.Height);
    control.Parent(this);
    control.OnClick = std::move(onClick);
    TFormPrivate& loading = TFormPrivate::Of(*this);
    loading.loaded.push_back(&control);
    // A negative order keeps a control out of the tab order; it gets no WS_TABSTOP in EndLoad.
    if (setup.TabOrder >= 0)
        loading.tabbed.emplace_back(setup.TabOrder, &control);
}

// The dialog keys walk a window's children in their z-order: the tab order is that order, the
// controls out of it (the labels) after them.
void TForm::EndLoad(const std::vector<TLabelFor>& focusControls,
                    const std::vector<TColumnHeading>& headings) {
    TFormPrivate& loading = TFormPrivate::Of(*this);
    // Stable, so controls with the same order keep the sequence in which they were added.
    std::stable_sort(loading.tabbed.begin(), loading.tabbed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each window goes directly behind the one before it: orders 2, 0, 1 end up as 0, 1, 2 from
    // the top, with the untabbed controls beneath.
    HWND after = HWND_TOP;
    for (const auto& [order, control] : loading.tabbed) {
        HWND w = HwndOf(*control);
        SetWindowLongPtrW(w, GWL_STYLE, GetWindowLongPtrW(w, GWL_STYLE) | WS_TABSTOP);
        SetWindowPos(w, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = w;
    }
    // The first control added under a name wins; a name not found gives null.
    const auto named = [&loading](const char* name) -> TControl* {
        for (TControl* control : loading.loaded)
            if (control->Name() == name)
                return control;
        return nullptr;
    };
    for (const TLabelFor& link : focusControls)
        if (auto* label = dynamic_cast<TLabel*>(named(link.Label)))
            label->FocusControl(named(link.Control));
    for (const TColumnHeading& heading : headings)
        if (auto* label = dynamic_cast<TLabel*>(named(heading.Label)))
            for (const char* name : heading.Controls)
                if (TControl* control = named(name))
                    control->AccessibleDescription(label->Caption());
    // The pointers are good for loading only: a control may be destroyed later without these lists
    // hearing of it.
    loading.loaded.clear();
    loading.tabbed.clear();
}

void TForm::Show() {
    // The handler runs before the window appears, so what it sets is there from the first sight.
    if (OnShow)
        OnShow(this);
    HWND w = HwndOf(*this);
    ShowWindow(w, SW_SHOW);
    SetForegroundWindow(w);
}

int TForm::ShowModal() {
    // Reset before OnShow, so that a result the handler sets is kept and one from the last opening
    // is not.
    FModalResult = mrNone;
    if (OnShow)
        OnShow(this);
    if (modalRunner) {
        modalRunner(*this);
    } else {
        TFormPrivate& self = TFormPrivate::Of(*this);
        HWND w = self.hwnd;
        // Owned by the main window: above it, minimised and restored with it, which is
        // disabled meanwhile; the timers tick on in the form's own loop.
        TForm* main = Application->MainForm();
        HWND owner = main && main != this ? HwndOf(*main) : nullptr;
        SetWindowLongPtrW(w, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
        if (owner)
            EnableWindow(owner, FALSE);
        // Each opening starts on the first control of the tab order.
        ShowWindow(w, SW_SHOW);
        SetForegroundWindow(w);
        // With no control to start from, this gives the first tab stop in z-order, the order
        // EndLoad laid down.
        if (HWND first = GetNextDlgTabItem(w, nullptr, FALSE))
            SetFocus(first);
        self.inModalLoop = true;
        modalWindows.push_back(w);
        RunLoop([this] { return FModalResult != mrNone; });
        modalWindows.pop_back();
        self.inModalLoop = false;
        if (owner)
            EnableWindow(owner, TRUE); // before hiding: the owner is activated, not another
        ShowWindow(w, SW_HIDE);
    }
    // A runner or the loop may come back with no result chosen; that counts as cancelled.
    return FModalResult == mrNone ? mrCancel : FModalResult;
}

void TForm::ModalResult(int value) {
    FModalResult = value;
    // The result may be set outside any message to this form. WM_NULL does nothing by itself, but
    // its arrival ends the loop's wait; without it the form could stay open until some other
    // message came.
    if (value != mrNone && TFormPrivate::Of(*this).inModalLoop)
        PostMessageW(HwndOf(*this), WM_NULL, 0, 0); // the loop looks again
}
