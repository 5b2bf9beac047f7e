// Pen, brush, font and the canvas they draw with. All drawing is aliased, so drawing the same
// figure again in another colour covers exactly the same pixels.
#pragma once

#include "colors.h"

#include <memory>
#include <string>

class TCanvasPrivate;

// A rectangle whose right and bottom edges lie just outside it.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite; // always solid
};

// The form's font ("MS Sans Serif", 11 pixels), in a colour of the canvas's choosing.
struct TFont {
    TColor Color = clWindowText;
};

class TCanvas {
public:
    // A canvas over a bitmap of its own, filled with `background`.
    TCanvas(int width, int height, TColor background = clWhite);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(int x, int y);
    // Draws from the current position to (x, y) and makes (x, y) current; a one-pixel pen
    // leaves (x, y) itself unpainted.
    void LineTo(int x, int y);
    // The ellipse inscribed in the rectangle whose right and bottom edges x2, y2 lie just
    // outside it: outlined with the pen, filled with the brush.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Writes text with its top-left corner at (x, y), on a background of the brush colour.
    void TextOut(int x, int y, const std::string& text);
    // The size of the box TextOut fills for this text.
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    // Fills the rectangle with the brush colour.
    void FillRect(const TRect& rect);

    TColor Pixels(int x, int y) const;
    int Width() const;
    int Height() const;

private:
    // The layer's own side of the canvas (its bitmap), opaque outside the layer, which finds it
    // with TCanvasPrivate::Of.
    friend class TCanvasPrivate;
    std::unique_ptr<TCanvasPrivate> d;
    int FPenX = 0;
    int FPenY = 0;
    void Changed(int x1, int y1, int x2, int y2);
};
