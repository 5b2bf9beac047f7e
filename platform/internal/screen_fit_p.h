// Keeping a window whole on its screen.
#pragma once

#include <QPoint>
#include <QRect>

// Where a window's frame goes to be whole on the screen's area, moved in no further than that:
// its own place when it fits. A frame larger than the area keeps its top-left corner on it.
QPoint KeptOnScreen(const QRect& frame, const QRect& area);
