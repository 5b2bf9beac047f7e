// What the layer knows of a canvas beyond its drawing operations: the bitmap it draws on, at the
// device pixel ratio of the screen that shows it, and who is told of each drawn rectangle.
#pragma once

#include "colors.h"
#include "graphics.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cmath>
#include <string>

// Whoever shows a canvas: told of each logical rectangle drawn on it, clipped or not.
class TCanvasWatcher {
public:
    virtual void Drawn(const QRect& logical) = 0;
    // Whether to draw now: not while nobody would see it (the watcher then takes its picture
    // for stale, to be painted anew when it is seen).
    virtual bool Drawing() = 0;

protected:
    ~TCanvasWatcher() = default;
};

class TCanvasPrivate {
public:
    static TCanvasPrivate& Of(TCanvas& canvas) { return canvas.Private(); }
    static const TCanvasPrivate& Of(const TCanvas& canvas) { return canvas.Private(); }

    // The bitmap, in device pixels: `ratio` of them to a logical pixel, which is what every
    // drawing operation takes. (The image's own pixel ratio stays 1: it is drawn on pixel by
    // pixel.)
    QImage image;
    qreal ratio = 1;
    int width = 0, height = 0; // logical
    TCanvasWatcher* watcher = nullptr;

    // The last text written, as given and as drawn, with its width: the same text written
    // again is neither converted nor shaped again, only copied.
    std::string text;
    int textWidth = 0;
    QRgb textColour = 0, textBackground = 0;
    QImage textImage;

    // A figure is left out, only its pen moved, where its watcher draws nothing now.
    bool Skips() const { return watcher && !watcher->Drawing(); }

    void Resize(int logicalWidth, int logicalHeight, TColor background, qreal deviceRatio = 1);
    void Clear(TColor background);

    // A logical edge as a device one: the same for every figure, so that what one drawing
    // covers another covers too.
    int ToDevice(int logical) const { return static_cast<int>(std::floor(logical * ratio + 0.5)); }
    QRect ToDevice(const QRect& logical) const {
        return QRect(QPoint(ToDevice(logical.left()), ToDevice(logical.top())),
                     QPoint(ToDevice(logical.left() + logical.width()) - 1,
                            ToDevice(logical.top() + logical.height()) - 1));
    }
    // The logical pixels that a device rectangle touches.
    QRect ToLogical(const QRect& device) const;
};

// A colour as the canvas draws it: the system colours are the desktop palette's.
QColor ToQColor(TColor color);
// The same as an opaque pixel, without a QColor for the colours given as red, green and blue.
inline QRgb ToRgb(TColor color) {
    if (color == clBtnFace || color == clWindowText)
        return ToQColor(color).rgb();
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}
// The font the canvas writes with: the forms' own.
QFont FormFont();
