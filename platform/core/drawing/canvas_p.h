// What the layer knows of a canvas beyond its drawing operations: the bitmap it draws on, at the
// device pixel ratio of the screen that shows it, and who is told of each drawn rectangle.
#pragma once

#include "bitmap.h"
#include "canvas_toolkit.h"
#include "colors.h"
#include "graphics.h"
#include "pixel_rect.h"

#include <cmath>
#include <string>
#include <vector>

// Whoever shows a canvas: told of each logical rectangle drawn on it, clipped or not.
class TCanvasWatcher {
public:
    virtual void Drawn(const TPixelRect& logical) = 0;

protected:
    ~TCanvasWatcher() = default;
};

class TCanvasPrivate {
public:
    static TCanvasPrivate& Of(TCanvas& canvas) { return *canvas.d; }
    static const TCanvasPrivate& Of(const TCanvas& canvas) { return *canvas.d; }

    // The bitmap, in device pixels: `ratio` of them to a logical pixel, which is what every
    // drawing operation takes.
    TBitmap bitmap;
    double ratio = 1;
    int width = 0, height = 0; // logical
    TCanvasWatcher* watcher = nullptr;
    // Nobody sees what shows the canvas, as its watcher was last told: a figure is then left
    // out, only its pen moved.
    bool unseen = false;

    // The last text written, as given and as drawn, with its width: the same text written
    // again is neither measured nor rendered again, only copied.
    std::string text;
    int textWidth = 0;
    TPixel textColour = 0, textBackground = 0;
    TBitmap textBitmap;

    // A pen's stamp, kept: no allocation on a tick.
    struct TOffset {
        int dx, dy;
    };
    std::vector<TOffset> stamp;
    std::vector<std::ptrdiff_t> stampOffsets;

    bool Skips() const { return unseen; }

    void Resize(int logicalWidth, int logicalHeight, TColor background, double deviceRatio = 1);
    void Clear(TColor background);

    // A logical edge as a device one: the same for every figure, so that what one drawing
    // covers another covers too.
    int ToDevice(int logical) const { return static_cast<int>(std::floor(logical * ratio + 0.5)); }
    TPixelRect ToDevice(const TPixelRect& logical) const {
        return Edges(ToDevice(logical.X), ToDevice(logical.Y), ToDevice(logical.Right()),
                     ToDevice(logical.Bottom()));
    }
    // The logical pixels that a device rectangle touches.
    TPixelRect ToLogical(const TPixelRect& device) const;
};

// A colour as the canvas draws it, an opaque pixel: the system colours are the desktop's.
TPixel ToPixel(TColor color);
// The text writer the toolkit set, or one that writes nothing.
const TTextWriter& CanvasTextWriter();
