/*
 * Holds the toolkit's two hooks, shared by all canvases, and sizes, clears and converts
 * coordinates for a canvas. Both hooks start on built-in defaults, and setting null restores them,
 * so ToPixel and CanvasTextWriter use them without a check.
 */
#include "canvas_p.h"

#include <algorithm>

namespace {

// Where no toolkit says: the usual light grey face and black text.
TPixel usualColours(TColor system) {
    return system == clBtnFace ? PixelOf(240, 240, 240) : PixelOf(0, 0, 0);
}

TSystemColours systemColours = usualColours;

class TNoText final : public TTextWriter {
public:
    int Width(const std::string&) const override { return 0; }
    int LineHeight() const override { return 0; }
    void Render(const std::string&, double, TPixel, TPixel background,
                TBitmap& box) const override {
        box.Fill(background);
    }
};

const TNoText noText;
const TTextWriter* textWriter = &noText;

} // namespace

void SetSystemColours(TSystemColours resolve) {
    systemColours = resolve ? resolve : usualColours;
}

void SetTextWriter(const TTextWriter* writer) {
    textWriter = writer ? writer : &noText;
}

const TTextWriter& CanvasTextWriter() {
    return *textWriter;
}

TPixel ToPixel(TColor color) {
    // Tested before the bytes are split, because these two are looked up; any other colour has red
    // in its lowest byte, so 0x0000FF is pure red.
    if (color == clBtnFace || color == clWindowText)
        return systemColours(color);
    return PixelOf(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                   static_cast<int>((color >> 16) & 0xFF));
}

void TCanvasPrivate::Resize(int logicalWidth, int logicalHeight, TColor background,
                            double deviceRatio) {
    ratio = deviceRatio;
    width = std::max(logicalWidth, 0);
    height = std::max(logicalHeight, 0);
    // ToDevice reads ratio, which must therefore be set first: 101 wide at 1.5 gives 152 device
    // pixels.
    bitmap = TBitmap(ToDevice(width), ToDevice(height));
    // The cached text was rendered for the former ratio.
    textBitmap = TBitmap();
    Clear(background);
}

void TCanvasPrivate::Clear(TColor background) {
    bitmap.Fill(ToPixel(background));
}

TPixelRect TCanvasPrivate::ToLogical(const TPixelRect& device) const {
    if (ratio == 1)
        return device; // the usual case, a few times a line: no division
    // Rounded outwards so that no touched pixel is lost: at 1.5, device 1 to 4 becomes logical 0
    // to 3.
    const auto down = [this](int v) { return static_cast<int>(std::floor(v / ratio)); };
    const auto up = [this](int v) { return static_cast<int>(std::ceil(v / ratio)); };
    return Edges(down(device.X), down(device.Y), up(device.Right()), up(device.Bottom()));
}
