// What the layer knows of a canvas beyond its drawing operations: the bitmap it draws on, and
// who is told of each drawn rectangle.
#pragma once

#include "colors.h"
#include "graphics.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

class TCanvasPrivate {
public:
    static TCanvasPrivate& Of(TCanvas& canvas) { return *canvas.d; }
    static const TCanvasPrivate& Of(const TCanvas& canvas) { return *canvas.d; }

    QImage image;
    // Told of every rectangle drawn, clipped or not.
    std::function<void(const QRect&)> onChange;

    // The last text written, as drawn: the clock writes the same date every second.
    QString text;
    QRgb textColour = 0, textBackground = 0;
    QImage textImage;

    void Resize(int width, int height, TColor background);
    void Clear(TColor background);
};
