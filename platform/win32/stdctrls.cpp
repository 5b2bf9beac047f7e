/*
 * Makes the label, the push button and the edit field out of the system's own window classes. Each
 * constructor creates the child window and hands it to TControl; the text lives in that window
 * alone, converted between UTF-8 and UTF-16 on each access. A label is never smaller than its
 * text, whichever of caption or bounds is set. A button's click notification runs Click, which
 * passes the modal result to the form and then calls the handler.
 */
#include "stdctrls.h"

#include "control_p.h"
#include "forms.h"

#include <algorithm>

namespace {

std::unique_ptr<TControlPrivate> child(const wchar_t* windowClass, DWORD style, DWORD exStyle = 0) {
    auto priv = std::make_unique<TControlPrivate>();
    priv->Adopt(MakeChild(windowClass, style, exStyle));
    return priv;
}

// The size a label's text takes in the forms' font.
SIZE textSize(HWND hwnd) {
    const std::wstring text = Widen(WindowText(hwnd));
    HDC dc = GetDC(hwnd);
    // Measuring uses the font selected in the context, which starts out as the system's default
    // one. The former font goes back before the context is released.
    HGDIOBJ before = SelectObject(dc, FormFont());
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // An empty text measures 0 by 0; the font's height keeps an empty label one line high.
    if (text.empty()) {
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    SelectObject(dc, before);
    ReleaseDC(hwnd, dc);
    return size;
}

} // namespace

// Plain text: an ampersand is shown, never taken for a mnemonic.
TLabel::TLabel(TComponent* owner) : TControl(owner, child(L"STATIC", SS_LEFT | SS_NOPREFIX)) {}

std::string TLabel::Caption() const {
    return WindowText(HwndOf(*this));
}

void TLabel::Caption(const std::string& text) {
    SetWindowTextW(HwndOf(*this), Widen(text).c_str());
    // Fits the label to the new text. It grows but does not shrink: at 80 pixels wide, a text of
    // 50 leaves it at 80, one of 120 widens it to 120.
    SetBounds(Left(), Top(), Width(), Height());
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    const SIZE fit = textSize(HwndOf(*this));
    TControl::SetBounds(left, top, std::max<int>(width, fit.cx), std::max<int>(height, fit.cy));
}

void TLabel::FocusControl(TControl* control) {
    FFocusControl = control;
}

TButton::TButton(TComponent* owner) : TControl(owner, child(L"BUTTON", BS_PUSHBUTTON)) {
    PrivateOf(*this).onCommand = [this](WORD code) {
        if (code == BN_CLICKED)
            Click();
    };
}

std::string TButton::Caption() const {
    return WindowText(HwndOf(*this));
}

void TButton::Caption(const std::string& text) {
    SetWindowTextW(HwndOf(*this), Widen(text).c_str());
}

void TButton::Click() {
    // The walk ends at the nearest form above the button. The result is set before OnClick runs,
    // so a handler can still change it; a ModalResult of 0 leaves the form's alone.
    if (ModalResult != 0)
        for (TControl* c = this; c; c = c->Parent())
            if (auto* form = dynamic_cast<TForm*>(c)) {
                form->ModalResult(ModalResult);
                break;
            }
    if (OnClick)
        OnClick(this);
}

TEdit::TEdit(TComponent* owner)
    : TControl(owner, child(L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE)) {
    // Without this, typing would stop at the edit control's default limit of 32767 characters.
    SendMessageW(HwndOf(*this), EM_SETLIMITTEXT, 0, 0); // as long as the system allows
}

std::string TEdit::Text() const {
    return WindowText(HwndOf(*this));
}
void TEdit::Text(const std::string& text) {
    SetWindowTextW(HwndOf(*this), Widen(text).c_str());
}
