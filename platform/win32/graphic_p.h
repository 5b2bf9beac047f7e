// A graphic control's side in the layer: its canvas, and the child window that shows it. What
// is drawn on the canvas goes to the window, and from it to the screen, never back: a tick's
// drawing as the strips that changed, put straight on the window's device context, and the
// system's repaints served from the canvas.
#pragma once

#include "canvas_p.h"
#include "control_p.h"
#include "dirty_tiles_p.h"
#include "drawing_batch.h"
#include "focus_mark_p.h"
#include "graphics.h"
#include "shown_pixels_p.h"
#include "sight.h"

#include <vector>

class TGraphicControlPrivate : public TControlPrivate,
                               private TCanvasWatcher,
                               private TBatchedDrawing,
                               private TSightWatcher {
public:
    explicit TGraphicControlPrivate(TGraphicControl& control);
    ~TGraphicControlPrivate() override;

    static TGraphicControlPrivate& Of(const TGraphicControl& control) {
        return PrivateOf<TGraphicControlPrivate>(control);
    }

    TCanvas canvas{0, 0};

    void Resize(int width, int height);
    // The picture stale, painted anew at the next repaint.
    void Invalidate();
    bool Stale() const { return FStale; }
    // Painting anew: the canvas cleared to `background`; what is drawn until EndPaint goes out
    // with the repaint that found the picture stale.
    void BeginPaint(TColor background);
    void EndPaint();

    // The stale picture painted now (TGraphicControl's, which lets this class ask for it).
    static void PaintStaleOf(TGraphicControl& control) { control.PaintStale(); }

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    TGraphicControl& FControl;
    TCanvasPrivate& FCanvas;
    bool FStale = true;
    bool FPainting = false;
    bool FRepainting = false; // a repaint asked for and not yet delivered
    TFocusMark FFocusMark;
    TDirtyTiles FDrawn;
    TShownPixels FShown;
    std::vector<TPixelRect> FStrips; // kept: no allocation on a tick
    TSight* FSight = nullptr;

    void Drawn(const TPixelRect& drawn) override;
    void ShowDrawn() override;
    void Unseen() override;
    void SeenAgain() override;
    void ParentChanged() override;
    void RepaintSoon();
    void Paint(HDC dc, const RECT& area);
    void FocusChanged();
    bool Activate();
};

// Puts a rectangle of the bitmap's pixels at the same place of a device context, as a 32-bit
// top-down DIB: the bitmap's 0xFFRRGGBB are the DIB's blue, green, red and an unused byte.
void PutPixels(HDC dc, const TBitmap& bitmap, const TPixelRect& r);
