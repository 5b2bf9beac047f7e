// Keeping a window whole on its screen, and in whole device pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window's frame goes to be whole on the screen's area, moved in no further than that:
// its own place when it fits. A frame larger than the area keeps its top-left corner on it.
QPoint KeptOnScreen(const QRect& frame, const QRect& area);

// The least size from `size` on whose width and height are whole numbers of device pixels at
// the ratio (a fractional scale of a Wayland output: 1.25 wants multiples of 4, 1.5 of 2). A
// compositor then shows the window's buffer pixel for pixel instead of resampling it. Ratios
// with no such size near (not a multiple of 1/120, the protocol's step) leave it as it is.
QSize WholeInDevicePixels(QSize size, double ratio);
