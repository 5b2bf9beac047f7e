// The mark a focused graphic control shows: a dotted frame on its edges, drawn on its canvas so
// that whatever shows the canvas shows it, and put there and taken away without a repaint.
#pragma once

#include "bitmap.h"
#include "pixel_rect.h"

#include <array>

class TCanvasPrivate;

class TFocusMark {
public:
    bool Shown() const { return FShown; }
    // Keeps what the edges hold, then dots them. Returns the logical rectangles changed.
    std::array<TPixelRect, 4> Draw(TCanvasPrivate& canvas);
    // Puts back what the edges held. Returns the logical rectangles changed.
    std::array<TPixelRect, 4> Erase(TCanvasPrivate& canvas);
    // The canvas was painted anew: nothing of the mark is left on it.
    void Forget() { FShown = false; }

private:
    bool FShown = false;
    std::array<TPixelRect, 4> FEdges;   // device pixels
    std::array<TBitmap, 4> FUnderneath; // what the edges held before the mark
};
