// The canvas's figures and text, rasterised here on its bitmap, in device pixels; each drawn
// rectangle is reported to whoever shows the canvas.
#include "graphics.h"

#include "canvas_p.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

TCanvas::TCanvas(int width, int height, TColor background) : d(std::make_unique<TCanvasPrivate>()) {
    d->Resize(width, height, background);
}

TCanvas::~TCanvas() = default;

int TCanvas::Width() const {
    return d->width;
}
int TCanvas::Height() const {
    return d->height;
}

// The colour at the centre of a logical pixel.
TColor TCanvas::Pixels(int x, int y) const {
    if (x < 0 || y < 0 || x >= d->width || y >= d->height)
        return clBlack;
    const int deviceX = static_cast<int>((x + 0.5) * d->ratio);
    const int deviceY = static_cast<int>((y + 0.5) * d->ratio);
    if (!d->bitmap.Contains(deviceX, deviceY))
        return clBlack;
    const TPixel p = d->bitmap.At(deviceX, deviceY);
    return RGB(RedOf(p), GreenOf(p), BlueOf(p));
}

// Told in device pixels; reports logical ones.
void TCanvas::Changed(int x1, int y1, int x2, int y2) {
    if (d->watcher)
        d->watcher->Drawn(d->ToLogical(Edges(x1, y1, x2, y2)));
}

void TCanvas::MoveTo(int x, int y) {
    FPenX = x;
    FPenY = y;
}

// Bresenham's line, in device pixels. A one-pixel pen leaves the end point out, so that lines
// chain without overlap; a wider pen stamps a disc of its width on every point, the ends
// included. Either way the same line always covers the same pixels, at any pixel ratio.
void TCanvas::LineTo(int x, int y) {
    const int fromX = FPenX;
    const int fromY = FPenY;
    MoveTo(x, y);
    if (d->Skips())
        return;
    const TPixel colour = ToPixel(Pen.Color);
    const double ratio = d->ratio;
    const int width = std::max(1, d->ToDevice(std::max(Pen.Width, 1)));
    std::vector<TCanvasPrivate::TOffset>& stamp = d->stamp;
    stamp.clear();
    for (int dy = 0; dy < width; ++dy)
        for (int dx = 0; dx < width; ++dx) {
            const int ex = 2 * dx - (width - 1), ey = 2 * dy - (width - 1);
            if (ex * ex + ey * ey <= width * width + width)
                stamp.push_back({dx, dy});
        }
    // Where the stamp's corner goes for a logical point: centred on the point's device pixels.
    // At a whole ratio the point's pixels start on a whole pixel: the centring is one shift.
    const bool whole = ratio == std::floor(ratio);
    const int shift = static_cast<int>(std::floor((ratio - width) / 2 + 0.5));
    const int scale = static_cast<int>(ratio);
    const auto anchor = [&](int logical) {
        return whole ? logical * scale + shift
                     : static_cast<int>(std::floor(logical * ratio + (ratio - width) / 2 + 0.5));
    };
    const int x0 = anchor(fromX), y0 = anchor(fromY), x1 = anchor(x), y1 = anchor(y);
    TBitmap& bitmap = d->bitmap;
    const int w = bitmap.Width(), h = bitmap.Height();
    const std::ptrdiff_t stride = bitmap.Stride();
    TPixel* const pixels = bitmap.Empty() ? nullptr : bitmap.Row(0);
    // A line wholly on the bitmap, the usual case, needs no check a pixel.
    const bool inside = std::min(x0, x1) >= 0 && std::min(y0, y1) >= 0 &&
                        std::max(x0, x1) + width <= w && std::max(y0, y1) + width <= h;
    // On the bitmap, the stamp is a list of offsets from its corner's pixel.
    std::vector<std::ptrdiff_t>& offsets = d->stampOffsets;
    offsets.clear();
    for (const TCanvasPrivate::TOffset& o : stamp)
        offsets.push_back(o.dy * stride + o.dx);
    auto plot = [&](int px, int py) {
        if (inside) {
            TPixel* const corner = pixels + py * stride + px;
            if (width == 1) { // the thin hand: one pixel, no stamp
                *corner = colour;
                return;
            }
            for (const std::ptrdiff_t o : offsets)
                corner[o] = colour;
            return;
        }
        for (const TCanvasPrivate::TOffset& o : stamp) {
            const int sx = px + o.dx, sy = py + o.dy;
            if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                pixels[sy * stride + sx] = colour;
        }
    };
    // The screen is told of the line as pieces: a long slanted line's bounding box would be
    // mostly pixels it never touched, each piece a call and its tiles to compare. Pieces of 32
    // steps cost the least on a clock's hands (measured against 8, 16 and whole lines).
    constexpr int kPieceSteps = 32;
    int pieceX = x0, pieceY = y0, steps = 0;
    auto reportPiece = [&](int px, int py) {
        Changed(std::min(pieceX, px), std::min(pieceY, py), std::max(pieceX, px) + width,
                std::max(pieceY, py) + width);
        pieceX = px;
        pieceY = py;
    };
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // A square stamp (every pen up to 3 device pixels) wholly on the bitmap: each step adds only
    // the column and the row it moves into, the same pixels as stamping it whole at every point.
    if (inside && width > 1 && stamp.size() == static_cast<std::size_t>(width * width)) {
        const auto fill = [&](int left, int top, int across, int down) {
            for (int row = 0; row < down; ++row)
                std::fill_n(pixels + (top + row) * stride + left, across, colour);
        };
        fill(x0, y0, width, width);
        for (int px = x0, py = y0; px != x1 || py != y1;) {
            if (++steps % kPieceSteps == 0)
                reportPiece(px, py);
            const int e2 = 2 * err;
            const bool acrossX = e2 >= dy, acrossY = e2 <= dx;
            if (acrossX) {
                err += dy;
                px += sx;
            }
            if (acrossY) {
                err += dx;
                py += sy;
            }
            if (acrossX)
                fill(sx > 0 ? px + width - 1 : px, py, 1, width);
            if (acrossY)
                fill(px, sy > 0 ? py + width - 1 : py, width, 1);
        }
        reportPiece(x1, y1);
        return;
    }
    for (int px = x0, py = y0; px != x1 || py != y1;) {
        plot(px, py);
        if (++steps % kPieceSteps == 0)
            reportPiece(px, py);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
    if (width > 1)
        plot(x1, y1);
    reportPiece(x1, y1);
}

// The ellipse is rasterised here, in device pixels: a pixel is the ellipse's when its centre is
// inside it, and the pen's when it is not also inside the ellipse the pen's width further in.
// Every ellipse of one logical size is the same device size wherever it lies, so the dots of a
// face are alike, and round at any ratio.
void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x2 - x1 < 2 || y2 - y1 < 2 || d->Skips())
        return;
    const double ratio = d->ratio;
    const int width = d->ToDevice(x2 - x1), height = d->ToDevice(y2 - y1);
    // Centred on the device image of the logical centre.
    const TPixelRect box{static_cast<int>(std::floor((x1 + x2) * ratio / 2 - width / 2.0 + 0.5)),
                         static_cast<int>(std::floor((y1 + y2) * ratio / 2 - height / 2.0 + 0.5)),
                         width, height};
    const int pen = std::max(1, d->ToDevice(std::max(Pen.Width, 1)));
    const TPixel penColour = ToPixel(Pen.Color), brushColour = ToPixel(Brush.Color);
    const double a = width / 2.0, b = height / 2.0, innerA = a - pen, innerB = b - pen;
    const TPixelRect clipped = box & d->bitmap.Rect();
    // A row at a time: the rule is decided a pixel at a time only at the span's ends, where the
    // square root's estimate is checked, so the pixels are exactly the rule's.
    const double centre = box.X + a - 0.5; // the column whose centre has dx == 0
    const int nearest = static_cast<int>(std::floor(centre + 0.5));
    const auto span = [&](double semiX, double semiY, double dy, int& first, int& last) {
        const auto inside = [&](int x) {
            const double dx = x - box.X + 0.5 - a;
            return dx * dx / (semiX * semiX) + dy * dy / (semiY * semiY) <= 1;
        };
        first = 1;
        last = 0;
        if (semiX <= 0 || semiY <= 0 || !inside(nearest))
            return;
        const double half = semiX * std::sqrt(std::max(0.0, 1 - dy * dy / (semiY * semiY)));
        first = std::min(nearest, static_cast<int>(std::ceil(centre - half)));
        last = std::max(nearest, static_cast<int>(std::floor(centre + half)));
        while (first < nearest && !inside(first))
            ++first;
        while (inside(first - 1))
            --first;
        while (last > nearest && !inside(last))
            --last;
        while (inside(last + 1))
            ++last;
    };
    const auto fill = [](TPixel* row, int from, int to, int left, int right, TPixel colour) {
        from = std::max(from, left);
        to = std::min(to, right);
        if (from <= to)
            std::fill(row + from, row + to + 1, colour);
    };
    const int l = clipped.X, r = clipped.Right() - 1;
    for (int y = clipped.Y; y < clipped.Bottom(); ++y) {
        TPixel* const row = d->bitmap.Row(y);
        const double dy = y - box.Y + 0.5 - b;
        int outerFirst, outerLast, innerFirst, innerLast;
        span(a, b, dy, outerFirst, outerLast);
        if (outerFirst > outerLast)
            continue;
        span(innerA, innerB, dy, innerFirst, innerLast);
        if (innerFirst > innerLast) {
            fill(row, outerFirst, outerLast, l, r, penColour);
            continue;
        }
        fill(row, outerFirst, innerFirst - 1, l, r, penColour);
        fill(row, innerFirst, innerLast, l, r, brushColour);
        fill(row, innerLast + 1, outerLast, l, r, penColour);
    }
    Changed(box.X, box.Y, box.Right(), box.Bottom());
}

// The text is rendered by the toolkit's writer at the device's size, over a box whose edges are
// the logical box's, mapped as every figure's are.
void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (text.empty())
        return;
    const TTextWriter& writer = CanvasTextWriter();
    if (d->Skips()) { // measured once, and rendered when next drawn
        if (text != d->text) {
            d->text = text;
            d->textWidth = writer.Width(text);
            d->textBitmap = TBitmap();
        }
        MoveTo(x + d->textWidth, y);
        return;
    }
    const TPixel colour = ToPixel(Font.Color);
    const TPixel background = ToPixel(Brush.Color);
    const bool sameText = !d->textBitmap.Empty() && text == d->text && colour == d->textColour &&
                          background == d->textBackground;
    if (!sameText) {
        d->text = text;
        d->textWidth = writer.Width(text);
        d->textColour = colour;
        d->textBackground = background;
    }
    const TPixelRect logical{x, y, d->textWidth, writer.LineHeight()};
    const TPixelRect box = d->ToDevice(logical);
    // At a fractional ratio the same text may cover a box of another size elsewhere.
    if (!sameText || box.Width != d->textBitmap.Width() || box.Height != d->textBitmap.Height()) {
        d->textBitmap = TBitmap(box.Width, box.Height);
        writer.Render(text, d->ratio, colour, background, d->textBitmap);
    }
    const TPixelRect clipped = box & d->bitmap.Rect();
    for (int row = clipped.Y; row < clipped.Bottom(); ++row)
        std::memcpy(d->bitmap.Row(row) + clipped.X,
                    d->textBitmap.Row(row - box.Y) + (clipped.X - box.X),
                    static_cast<std::size_t>(clipped.Width) * sizeof(TPixel));
    MoveTo(x + logical.Width, y);
    Changed(box.X, box.Y, box.Right(), box.Bottom());
}

int TCanvas::TextWidth(const std::string& text) const {
    return CanvasTextWriter().Width(text);
}

int TCanvas::TextHeight(const std::string& text) const {
    return text.empty() ? 0 : CanvasTextWriter().LineHeight();
}

void TCanvas::FillRect(const TRect& rect) {
    const TPixelRect box = d->ToDevice(Edges(rect.Left, rect.Top, rect.Right, rect.Bottom));
    const TPixelRect clipped = box & d->bitmap.Rect();
    if (clipped.Empty() || d->Skips())
        return;
    const TPixel colour = ToPixel(Brush.Color);
    for (int row = clipped.Y; row < clipped.Bottom(); ++row)
        std::fill_n(d->bitmap.Row(row) + clipped.X, clipped.Width, colour);
    Changed(clipped.X, clipped.Y, clipped.Right(), clipped.Bottom());
}
