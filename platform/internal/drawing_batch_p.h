// Drawing on a control's canvas reaches the screen in batches: all that a timer tick drew goes
// out at the end of the tick, in one repaint of just the strips it touched; drawing done
// elsewhere goes out from the message loop.
#pragma once

class TGraphicSurface;

class TDrawingBatch {
public:
    TDrawingBatch();
    ~TDrawingBatch();
    TDrawingBatch(const TDrawingBatch&) = delete;
    TDrawingBatch& operator=(const TDrawingBatch&) = delete;

    // A surface with drawing to show, once the batch ends (or soon, outside any batch).
    static void Pending(TGraphicSurface* surface);
    // A surface going away, to be shown no more.
    static void Forget(TGraphicSurface* surface);
    // Shows now whatever was drawn since the last time.
    static void Flush();
};
