// The Win32 toolkit itself, under Wine: forms made from their descriptions, the canvas put on
// the screen, and the timer's and the message box's seams.
#include "extctrls.h"
#include "forms.h"
#include "graphic_p.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

class TSampleForm : public TForm {
public:
    using TForm::TForm;
    TLabel* lbl_nom = nullptr;
    TEdit* ed_nom = nullptr;
    TButton* bt_ok = nullptr;
    TButton* bt_annuler = nullptr;
    int clicks = 0;
    void bt_okClick(TObject*) { ++clicks; }

    static const TFormDescription<TSampleForm>& Description() {
        using F = TSampleForm;
        static const TFormDescription<F> description{
            .Form = {.Name = "fm_essai",
                     .Caption = "Essai é",
                     .Left = 10,
                     .Top = 20,
                     .ClientWidth = 200,
                     .ClientHeight = 100,
                     .BorderStyle = bsDialog},
            .Controls = {
                {"lbl_nom", &F::lbl_nom, 8, 8, 1, 1, "Nom & prénom"},
                {"bt_annuler", &F::bt_annuler, 100, 60, 75, 25, "annuler", 2, nullptr, mrCancel},
                {"ed_nom", &F::ed_nom, 8, 30, 150, 21, "", 0},
                {"bt_ok", &F::bt_ok, 8, 60, 75, 25, "Ok", 1, &F::bt_okClick, mrOk},
            }};
        return description;
    }
};

std::wstring textOf(HWND w) {
    wchar_t text[64] = {};
    GetWindowTextW(w, text, 64);
    return text;
}

TEST(Win32Form, IsMadeFromItsDescription) {
    Application->Initialize();
    TSampleForm* form = CreateForm<TSampleForm>(nullptr);
    HWND w = HwndOf(*form);
    EXPECT_EQ(textOf(w), L"Essai é");
    EXPECT_EQ(form->ClientWidth(), 200);
    EXPECT_EQ(form->ClientHeight(), 100);
    // Each control a child of the form's window, with its caption, in its place.
    for (const auto& [control, caption] :
         {std::pair<TControl*, const wchar_t*>{form->lbl_nom, L"Nom & prénom"},
          {form->bt_ok, L"Ok"},
          {form->bt_annuler, L"annuler"}}) {
        HWND c = HwndOf(*control);
        EXPECT_EQ(GetParent(c), w);
        EXPECT_EQ(textOf(c), caption);
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, control->Left());
        EXPECT_EQ(r.top, control->Top());
    }
    // The label grew to its text.
    EXPECT_GT(form->lbl_nom->Width(), 30);
    EXPECT_GT(form->lbl_nom->Height(), 8);
    // The tab order is the order of the windows: the edit, Ok, then annuler.
    EXPECT_EQ(GetNextDlgTabItem(w, HwndOf(*form->ed_nom), FALSE), HwndOf(*form->bt_ok));
    EXPECT_EQ(GetNextDlgTabItem(w, HwndOf(*form->bt_ok), FALSE), HwndOf(*form->bt_annuler));
    // The button's click, as the system reports it, runs the handler and sets the result.
    SendMessageW(HwndOf(*form->bt_ok), BM_CLICK, 0, 0);
    EXPECT_EQ(form->clicks, 1);
    EXPECT_EQ(form->ModalResult(), mrOk);
    // A hint is the control's tooltip, as given.
    form->bt_ok->Hint("Alarme : <b>demain</b> & après");
    HWND tip = TControlPrivate::Of(*form->bt_ok).tooltip;
    ASSERT_TRUE(tip);
    wchar_t shown[64] = {};
    TOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = HwndOf(*form->bt_ok);
    tool.uId = reinterpret_cast<UINT_PTR>(HwndOf(*form->bt_ok));
    tool.lpszText = shown;
    SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(shown, L"Alarme : <b>demain</b> & après");
    form->ed_nom->Text("Zoé");
    EXPECT_EQ(textOf(HwndOf(*form->ed_nom)), L"Zoé");
    delete form;
}

// A bitmap whose every pixel differs from its neighbours, and a DIB section to put it on.
struct TScreenStandIn {
    static constexpr int kWidth = 37, kHeight = 23;
    TBitmap bitmap{kWidth, kHeight};
    HDC dc = CreateCompatibleDC(nullptr);
    TPixel* bits = nullptr;
    HBITMAP dib;
    TScreenStandIn() {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                bitmap.Set(x, y, PixelOf(x * 7, y * 11, x + y));
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof info.bmiHeader, kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr,
                               0);
        SelectObject(dc, dib);
    }
    ~TScreenStandIn() {
        DeleteDC(dc);
        DeleteObject(dib);
    }
    TPixel Shown(int x, int y) const { return bits[y * kWidth + x] & 0xFFFFFF; }
};

TEST(Win32Drawing, PutsExactlyTheStripItIsGiven) {
    for (const TPixelRect strip : {TPixelRect{0, 0, 37, 23}, TPixelRect{5, 14, 9, 6},
                                   TPixelRect{30, 0, 7, 3}, TPixelRect{0, 20, 37, 3}}) {
        TScreenStandIn screen;
        PutPixels(screen.dc, screen.bitmap, strip);
        GdiFlush();
        for (int y = 0; y < screen.kHeight; ++y)
            for (int x = 0; x < screen.kWidth; ++x) {
                const bool inside =
                    x >= strip.X && x < strip.Right() && y >= strip.Y && y < strip.Bottom();
                ASSERT_EQ(screen.Shown(x, y), inside ? screen.bitmap.At(x, y) & 0xFFFFFF : 0u)
                    << x << "," << y << " of strip " << strip.X << "," << strip.Y;
            }
    }
}

class TRings : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    int paints = 0;

protected:
    void Paint() override {
        ++paints;
        Canvas()->Brush.Color = clYellow;
        Canvas()->Ellipse(0, 0, Width(), Height());
        Canvas()->Pen.Color = clBlue;
        Canvas()->MoveTo(3, 30);
        Canvas()->LineTo(40, 2);
    }
};

TEST(Win32Drawing, RepaintShowsTheCanvas) {
    Application->Initialize();
    TSampleForm* form = CreateForm<TSampleForm>(nullptr);
    auto* rings = new TRings(form);
    rings->Parent(form);
    rings->SetBounds(120, 5, TScreenStandIn::kWidth, TScreenStandIn::kHeight + 10);
    form->Show(); // seen: a hidden form's canvas draws nothing
    TScreenStandIn screen;
    SendMessageW(HwndOf(*rings), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(screen.dc), PRF_CLIENT);
    GdiFlush();
    EXPECT_EQ(rings->paints, 1); // the stale picture painted for the repaint
    const TBitmap& bitmap = TCanvasPrivate::Of(*rings->Canvas()).bitmap;
    for (int y = 0; y < screen.kHeight; ++y)
        for (int x = 0; x < screen.kWidth; ++x)
            ASSERT_EQ(screen.Shown(x, y), bitmap.At(x, y) & 0xFFFFFF) << x << "," << y;
    EXPECT_EQ(bitmap.At(18, 11), PixelOf(0xFF, 0xFF, 0)); // the yellow face, not the clearing
    // A repaint alone is served from the canvas; the desktop's colours changed paint it anew.
    SendMessageW(HwndOf(*rings), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(screen.dc), PRF_CLIENT);
    EXPECT_EQ(rings->paints, 1);
    SendMessageW(HwndOf(*form), WM_SYSCOLORCHANGE, 0, 0);
    SendMessageW(HwndOf(*rings), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(screen.dc), PRF_CLIENT);
    EXPECT_EQ(rings->paints, 2);
    delete form;
}

// Handles the messages until `done`, for at most two seconds of the computer's own clock.
template <class Done> bool pumpUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return done();
}

// A clock's tick on a minimised window draws nothing, and runs again, drawing, when the window
// is restored; each tick comes just past the whole second of the clock Now reads.
TEST(Win32Timer, TicksUnseenAreMadeAgainWhenSeen) {
    Application->Initialize();
    // 997 ms into a second: the next whole second is 3 ms away, the tick a few ms past it.
    const TClockSource before =
        SetClockSource([] { return EncodeDateTime(2002, 3, 5, 10, 8, 30, 997); });
    TSampleForm* form = CreateForm<TSampleForm>(nullptr);
    auto* rings = new TRings(form);
    rings->Parent(form);
    rings->SetBounds(120, 5, 40, 40);
    form->Show();
    HWND w = HwndOf(*form);
    UpdateWindow(HwndOf(*rings));
    ASSERT_EQ(rings->paints, 1);
    TCanvas& canvas = *rings->Canvas();
    int ticks = 0;
    TTimer timer(rings);
    timer.OnTimer([&](TObject*) {
        ++ticks;
        canvas.Pen.Color = clBlack;
        canvas.MoveTo(0, 20);
        canvas.LineTo(40, 20);
    });
    EXPECT_LE(timer.RemainingTime(), 1000 - 997 + 10);
    ShowWindow(w, SW_MINIMIZE);
    ASSERT_FALSE(SightOf(*rings)->Seen());
    ASSERT_TRUE(pumpUntil([&] { return ticks == 1; }));
    EXPECT_NE(canvas.Pixels(20, 20), clBlack); // left out, unseen
    ShowWindow(w, SW_RESTORE);
    EXPECT_TRUE(SightOf(*rings)->Seen());
    EXPECT_EQ(ticks, 2); // the tick nobody saw, made again at once
    EXPECT_EQ(canvas.Pixels(20, 20), clBlack);
    EXPECT_GE(rings->paints, 2); // into a picture painted anew
    SetClockSource(before);
    timer.OnTimer(nullptr);
    delete form;
}

// The modal loop: the owner disabled while it runs, the timers ticking in it, and Return on a
// focused button pressing it, which ends the loop with the button's result.
TEST(Win32Form, ShowModalRunsItsOwnLoop) {
    Application->Initialize();
    TSampleForm* main = nullptr;
    Application->CreateForm(main);
    main->Show();
    TSampleForm* dialog = CreateForm<TSampleForm>(main);
    BOOL ownerEnabled = TRUE;
    int ticks = 0;
    TTimer timer(dialog);
    timer.Interval(30);
    timer.OnTimer([&](TObject*) {
        if (++ticks == 1) {
            ownerEnabled = IsWindowEnabled(HwndOf(*main));
            SetFocus(HwndOf(*dialog->bt_annuler));
            MSG key = {HwndOf(*dialog->bt_annuler), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
            IsDialogMessageW(HwndOf(*dialog), &key);
        } else if (ticks > 100) {
            dialog->ModalResult(mrOk); // Return pressed nothing: the test ends all the same
        }
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(HwndOf(*main)));
    EXPECT_FALSE(IsWindowVisible(HwndOf(*dialog)));
    timer.OnTimer(nullptr);
    delete main;
}

} // namespace
