// The part of a widget that its window shows, which both ways of sending drawing past the
// toolkit's repaint (X11's put, Wayland's subsurface) keep inside.
#pragma once

#include "pixel_rect.h"

#include <QRect>
#include <QRegion>
#include <vector>

class QWidget;

// In the widget's own logical coordinates: its rectangle cut to each enclosing widget's up to
// the window, less every shown widget stacked above it (its children, the siblings after it, and
// those after each enclosing widget), as the toolkit's repaint stacks them. Kept: worked out
// again only when what cuts or covers the widget has moved, shown or hidden, so that a tick only
// walks the widgets.
class TVisiblePart {
public:
    const QRegion& Of(const QWidget& widget);

private:
    std::vector<QRect> FCuts, FNow; // what the region was worked out from, and what it is now
    QRegion FRegion;
};

// Cuts each rectangle to the region, keeping its pieces inside it. `rects` keeps its storage.
void ClipTo(const QRegion& region, std::vector<TPixelRect>& rects);
