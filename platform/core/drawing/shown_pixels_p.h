// What the screen was last sent of a canvas, so that only the pixels that changed since go out:
// a tick often erases a figure and draws it again where it was, and sends nothing for it then.
#pragma once

#include "bitmap.h"
#include "pixel_rect.h"

#include <vector>

class TCanvasPrivate;

class TShownPixels {
public:
    // Narrows each drawn strip (logical) to the box of its device pixels that differ from what
    // was last sent, drops the strips where none do, and takes what is left as sent.
    void KeepChanged(const TCanvasPrivate& canvas, std::vector<TPixelRect>& strips);
    // Device pixels painted on the screen from the canvas.
    void Painted(const TCanvasPrivate& canvas, const TPixelRect& device);

private:
    TBitmap FShown; // device pixels, as the canvas's bitmap
    void Follow(const TCanvasPrivate& canvas);
};
