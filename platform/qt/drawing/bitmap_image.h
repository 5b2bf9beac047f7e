// The core's bitmaps and rectangles as Qt's, on the toolkit's side of the canvas.
#pragma once

#include "bitmap.h"
#include "canvas_p.h"
#include "pixel_rect.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <vector>

// The bitmap as an image, without a copy: valid while the bitmap is not resized or destroyed.
// Read only: the image copies the pixels before anything writes to it.
inline QImage ImageOf(const TBitmap& bitmap) {
    return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                  static_cast<qsizetype>(bitmap.Stride()) * qsizetype(sizeof(TPixel)),
                  QImage::Format_RGB32);
}

inline QRect ToQRect(const TPixelRect& r) {
    return QRect(r.X, r.Y, r.Width, r.Height);
}
inline TPixelRect ToPixelRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
inline TPixelSize ToPixelSize(QSize size) {
    return {size.width(), size.height()};
}
// A logical rectangle's device pixels on the canvas.
inline QRect ToDevice(const TCanvasPrivate& canvas, const QRect& logical) {
    return ToQRect(canvas.ToDevice(ToPixelRect(logical)));
}

// The strips of the dirty tiles as one region. Merged down the rows, they are not in the banded
// order that QRegion::setRects takes on trust: a region built from them that way drops and
// invents pieces once the toolkit clips or maps it. A union is always well formed.
inline QRegion RegionOf(const std::vector<TPixelRect>& strips) {
    QRegion region;
    for (const TPixelRect& strip : strips)
        region += ToQRect(strip);
    return region;
}
