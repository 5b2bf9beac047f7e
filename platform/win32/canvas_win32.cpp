// The canvas's side on Win32: the system's colours, read at each drawing, and text in the
// forms' font, written by GDI into a DIB section and copied onto the core's bitmap.
#include "canvas_toolkit.h"
#include "win32_p.h"

#include <cstring>

namespace {

TPixel systemColour(TColor system) {
    const COLORREF c = GetSysColor(system == clBtnFace ? COLOR_BTNFACE : COLOR_WINDOWTEXT);
    return PixelOf(GetRValue(c), GetGValue(c), GetBValue(c));
}

class TGdiTextWriter final : public TTextWriter {
public:
    TGdiTextWriter() : FDc(CreateCompatibleDC(nullptr)) {
        SelectObject(FDc, FormFont(true));
        TEXTMETRICW metrics;
        GetTextMetricsW(FDc, &metrics);
        FLineHeight = metrics.tmHeight;
    }

    int Width(const std::string& text) const override {
        const std::wstring wide = Widen(text);
        SIZE size = {};
        GetTextExtentPoint32W(FDc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return size.cx;
    }
    int LineHeight() const override { return FLineHeight; }

    // The box is at the device size; at 96 dpi a device pixel is a logical one.
    void Render(const std::string& text, double, TPixel colour, TPixel background,
                TBitmap& box) const override {
        box.Fill(background);
        if (box.Empty())
            return;
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = box.Width();
        info.bmiHeader.biHeight = -box.Height(); // top-down, as the bitmap's rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(FDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!dib)
            return;
        const auto bytes = static_cast<std::size_t>(box.Width()) * box.Height() * sizeof(TPixel);
        std::memcpy(bits, box.Bits(), bytes);
        HGDIOBJ before = SelectObject(FDc, dib);
        SetBkMode(FDc, TRANSPARENT);
        SetTextColor(FDc, ColorRefOf(colour));
        SetTextAlign(FDc, TA_TOP | TA_LEFT);
        const std::wstring wide = Widen(text);
        TextOutW(FDc, 0, 0, wide.c_str(), static_cast<int>(wide.size()));
        GdiFlush();
        // GDI leaves the fourth byte as it likes: the canvas's pixels are opaque.
        const auto* written = static_cast<const TPixel*>(bits);
        for (int y = 0; y < box.Height(); ++y)
            for (int x = 0; x < box.Width(); ++x)
                box.Set(x, y, written[y * box.Width() + x] | 0xFF000000u);
        SelectObject(FDc, before);
        DeleteObject(dib);
    }

private:
    HDC FDc;
    int FLineHeight = 0;
};

} // namespace

void ServeCanvases() {
    static const TGdiTextWriter writer;
    SetSystemColours(systemColour);
    SetTextWriter(&writer);
}
