/*
 * Shows a control's picture from a canvas bitmap kept in memory. Drawing outside a whole paint is
 * gathered as marked areas, and ShowDrawn copies those that changed to the window when the batch
 * ends. A picture out of date as a whole is marked stale, and the control's Paint makes it anew
 * before it is next copied. While the form is out of sight the canvas is told so and the picture
 * counts as stale, to be painted again once seen.
 */
#include "graphic_p.h"

#include "forms.h"

namespace {

const wchar_t kGraphicClass[] = L"DialGraphic";

HWND makeSurface() {
    static const bool registered = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        // Without this style the window would get no WM_LBUTTONDBLCLK.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = TGraphicControlPrivate::Procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kGraphicClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    return MakeChild(kGraphicClass, 0);
}

} // namespace

// The DIB is the strip's rows alone, taken whole: where a source rectangle is only part of a
// top-down DIB, which rows it means differs between the system's versions.
void PutPixels(HDC dc, const TBitmap& bitmap, const TPixelRect& r) {
    const TPixelRect part = r & bitmap.Rect();
    if (part.Empty())
        return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    // The width is the whole row, so X counts as in the bitmap, and the negative height means
    // top-down. For an area at X 10, Y 40, 30 wide and 5 high, the DIB is the 5 rows from row 40
    // on, copied from (10, 0) in it.
    info.bmiHeader.biWidth = bitmap.Stride();
    info.bmiHeader.biHeight = -part.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dc, part.X, part.Y, part.Width, part.Height, part.X, 0, part.Width, part.Height,
                  bitmap.Row(part.Y), &info, DIB_RGB_COLORS, SRCCOPY);
}

TGraphicControlPrivate::TGraphicControlPrivate(TGraphicControl& control)
    : FControl(control), FCanvas(TCanvasPrivate::Of(canvas)) {
    Adopt(makeSurface());
    FCanvas.watcher = this;
}

TGraphicControlPrivate::~TGraphicControlPrivate() {
    // The canvas, the drawing batch and the form's sight can each hold a pointer to this object;
    // all three must let go before it is gone.
    FCanvas.watcher = nullptr;
    TDrawingBatch::Forget(*this);
    if (FSight)
        FSight->Unwatch(*this);
}

void TGraphicControlPrivate::Resize(int width, int height) {
    FCanvas.Resize(width, height, clBtnFace, 1);
    FStale = true;
}

void TGraphicControlPrivate::Invalidate() {
    FStale = true;
    RepaintSoon();
}

void TGraphicControlPrivate::RepaintSoon() {
    // Stays set until Paint runs, so that ShowDrawn knows a WM_PAINT is due and copies no strips
    // ahead of it.
    FRepainting = true;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void TGraphicControlPrivate::BeginPaint(TColor background) {
    // Cleared at the start, so that an Invalidate made while the control paints counts for the
    // next time. Clear wipes the focus mark out with the rest, hence Forget; EndPaint draws it
    // again on top.
    FStale = false;
    FPainting = true;
    FCanvas.Clear(background);
    FFocusMark.Forget();
}

void TGraphicControlPrivate::EndPaint() {
    if (GetFocus() == hwnd)
        FFocusMark.Draw(FCanvas);
    FPainting = false;
}

void TGraphicControlPrivate::Drawn(const TPixelRect& drawn) {
    // A whole paint needs no marks: Paint and SeenAgain, which start one, copy or invalidate the
    // window themselves.
    if (FPainting)
        return;
    // The batch is told when the first area is marked and not again for those that follow.
    const bool wasEmpty = FDrawn.Empty();
    FDrawn.Mark(drawn, {FCanvas.width, FCanvas.height});
    if (wasEmpty && !FDrawn.Empty())
        TDrawingBatch::Pending(*this);
}

// At the end of the batch: the strips whose pixels changed go straight to the window, which
// the system clips to what shows of it.
void TGraphicControlPrivate::ShowDrawn() {
    // Taken even if the window turns out to be hidden: Drawn reports to the batch only from an
    // empty FDrawn, so marks left behind would keep later ones from being shown.
    FDrawn.Take({FCanvas.width, FCanvas.height}, FStrips);
    if (!IsWindowVisible(hwnd))
        return;
    if (FStale) {
        RepaintSoon();
        return;
    }
    if (FRepainting) { // a whole repaint is on its way: all of it now, in one go
        // Sends WM_PAINT at once instead of leaving it until the queue is empty; Paint then clears
        // FRepainting.
        UpdateWindow(hwnd);
        return;
    }
    FShown.KeepChanged(FCanvas, FStrips);
    if (FStrips.empty())
        return;
    HDC dc = GetDC(hwnd);
    for (const TPixelRect& strip : FStrips)
        PutPixels(dc, FCanvas.bitmap, strip);
    ReleaseDC(hwnd, dc);
}

void TGraphicControlPrivate::Unseen() {
    FCanvas.unseen = true;
    FStale = true;
}

void TGraphicControlPrivate::SeenAgain() {
    FCanvas.unseen = false;
    // Returning here loses nothing: FStale stays set, and the next Paint makes the picture first.
    if (!IsWindowVisible(hwnd) || TDrawingBatch::Open())
        return;
    TGraphicControlPrivate::PaintStaleOf(FControl);
    RepaintSoon();
}

void TGraphicControlPrivate::ParentChanged() {
    TSight* sight = SightOf(FControl);
    // A move between parents on the same form changes nothing. When the form is destroyed, this
    // runs while its sight still exists, so Unwatch below is in time.
    if (sight == FSight)
        return;
    if (FSight)
        FSight->Unwatch(*this);
    FSight = sight;
    if (!FSight)
        return;
    FSight->Watch(*this);
    FCanvas.unseen = !FSight->Seen();
    if (FCanvas.unseen)
        FStale = true;
}

// The stale picture painted first, then the area copied pixel for pixel.
void TGraphicControlPrivate::Paint(HDC dc, const RECT& area) {
    // Cleared before painting, so a repaint asked for meanwhile sets it again.
    FRepainting = false;
    if (FStale)
        PaintStaleOf(FControl);
    const TPixelRect device = Edges(area.left, area.top, area.right, area.bottom);
    PutPixels(dc, FCanvas.bitmap, device);
    FShown.Painted(FCanvas, device & FCanvas.bitmap.Rect());
}

void TGraphicControlPrivate::FocusChanged() {
    const bool focused = GetFocus() == hwnd;
    // A stale picture gets its mark from EndPaint when it is painted, so nothing is drawn on the
    // old one.
    if (FStale || focused == FFocusMark.Shown())
        return;
    for (const TPixelRect& edge : focused ? FFocusMark.Draw(FCanvas) : FFocusMark.Erase(FCanvas))
        if (!edge.Empty())
            Drawn(edge);
}

bool TGraphicControlPrivate::Activate() {
    if (!FControl.OnDblClick)
        return false;
    FControl.OnDblClick(&FControl);
    return true;
}

LRESULT CALLBACK TGraphicControlPrivate::Procedure(HWND hwnd, UINT message, WPARAM wParam,
                                                   LPARAM lParam) {
    auto* self = static_cast<TGraphicControlPrivate*>(TControlPrivate::Of(hwnd));
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // every pixel is the canvas's
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        self->Paint(dc, ps.rcPaint);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(hwnd, &client);
        self->Paint(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_TABSTOP)
            SetFocus(hwnd);
        return 0;
    case WM_LBUTTONDBLCLK:
        self->Activate();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        self->FocusChanged();
        return 0;
    case WM_GETDLGCODE: // Return too, beside the characters: it does what a double-click does
        // lParam is the key message in question, or 0 for a general query such as the form's
        // DM_GETDEFID, which thus learns that this is no push button.
        if (lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
            reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN)
            return DLGC_WANTMESSAGE;
        return DLGC_WANTCHARS;
    case WM_KEYDOWN: {
        const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
        const bool plain = !shift && !control;
        const bool activates =
            (plain && (wParam == VK_RETURN || wParam == VK_SPACE || wParam == VK_APPS)) ||
            (shift && !control && wParam == VK_F10);
        // With no OnDblClick, Activate gives false and the key takes its default course.
        if (activates && self->Activate())
            return 0;
        break;
    }
    case WM_SYSKEYDOWN: // Shift+F10 comes as a system key
        if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0 && self->Activate())
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner, std::make_unique<TGraphicControlPrivate>(*this)) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() const {
    return &TGraphicControlPrivate::Of(*this).canvas;
}

void TGraphicControl::Invalidate() {
    TGraphicControlPrivate::Of(*this).Invalidate();
}

void TGraphicControl::BoundsChanged() {
    // The canvas gets its new size first; the repaint then fills it whole.
    TGraphicControlPrivate::Of(*this).Resize(Width(), Height());
    Invalidate();
}

void TGraphicControl::PaintStale() {
    TGraphicControlPrivate& surface = TGraphicControlPrivate::Of(*this);
    // A picture up to date is left alone, so calling this again costs nothing; BeginPaint clears
    // the mark.
    if (!surface.Stale())
        return;
    // What the control leaves unpainted shows its parent's background.
    surface.BeginPaint(Parent() ? Parent()->Color() : clBtnFace);
    Paint();
    surface.EndPaint();
}

void TGraphicControl::TabStop(bool value) {
    HWND w = HwndOf(*this);
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
    // This bit is what the dialog keys go by, and a click takes the focus only where it is set.
    SetWindowLongPtrW(w, GWL_STYLE, value ? style | WS_TABSTOP : style & ~LONG_PTR(WS_TABSTOP));
}

bool TGraphicControl::Focused() const {
    return GetFocus() == HwndOf(*this);
}

void TGraphicControl::DescriptionChanged() {}
