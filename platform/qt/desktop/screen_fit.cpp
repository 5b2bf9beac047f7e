/*
 * Both functions work out each axis on its own, through a small helper for one dimension.
 */
#include "screen_fit_p.h"

#include <algorithm>
#include <cmath>

QPoint KeptOnScreen(const QRect& frame, const QRect& area) {
    const auto fit = [](int at, int size, int first, int extent) {
        // The max comes last, so an oversized frame starts at `first`: 1200 wide on 0..1000 gives
        // -200, then 0.
        return std::max(first, std::min(at, first + extent - size));
    };
    return {fit(frame.x(), frame.width(), area.x(), area.width()),
            fit(frame.y(), frame.height(), area.y(), area.height())};
}

QSize WholeInDevicePixels(QSize size, double ratio) {
    const auto whole = [ratio](int length) {
        // At 1.25, 801 grows to 804, which is 1005 device pixels.
        for (int grown = length; grown < length + 120; ++grown) {
            const double device = grown * ratio;
            if (std::abs(device - std::round(device)) < 1e-6)
                return grown;
        }
        return length;
    };
    return {whole(size.width()), whole(size.height())};
}
