/*
 * Moves a frame the least distance that brings it inside an area; one too large keeps its top-left
 * corner visible.
 */
#include "internal/screen_fit_p.h"

#include <algorithm>

QPoint KeptOnScreen(const QRect& frame, const QRect& area) {
    const auto fit = [](int at, int size, int first, int extent) {
        return std::max(first, std::min(at, first + extent - size));
    };
    return {fit(frame.x(), frame.width(), area.x(), area.width()),
            fit(frame.y(), frame.height(), area.y(), area.height())};
}
