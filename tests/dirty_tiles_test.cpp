// The region a tick hands to the toolkit is exactly the strips it drew, whatever their shapes.
#include "bitmap_image.h"
#include "dirty_tiles_p.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QSize kArea(151, 151); // the clock: tiles of 8 pixels, the last row and column cut short

// The pixels of the area that a region covers, as the toolkit sees it once it has clipped the
// region to the widget and moved it onto the window.
std::vector<bool> Covered(const QRegion& region) {
    std::vector<bool> covered(static_cast<std::size_t>(kArea.width() * kArea.height()));
    const QPoint onWindow(100, 100);
    for (const QRect& r : (region & QRect(QPoint(0, 0), kArea)).translated(onWindow))
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QPoint p = QPoint(x, y) - onWindow;
                if (QRect(QPoint(0, 0), kArea).contains(p))
                    covered[static_cast<std::size_t>(p.y() * kArea.width() + p.x())] = true;
            }
    return covered;
}

// The pixels of the area in a tile (8 pixels a side) that a drawn rectangle touches: the answer
// by the grid alone, without the strips.
std::vector<bool> TilesTouched(const std::vector<QRect>& drawn) {
    std::vector<bool> covered(static_cast<std::size_t>(kArea.width() * kArea.height()));
    for (int y = 0; y < kArea.height(); ++y)
        for (int x = 0; x < kArea.width(); ++x)
            for (const QRect& d : drawn)
                if (d.intersects(QRect(x / 8 * 8, y / 8 * 8, 8, 8)))
                    covered[static_cast<std::size_t>(y * kArea.width() + x)] = true;
    return covered;
}

} // namespace

// Runs merged down the rows beside runs that are not: a hand from the centre to each corner,
// the second hand and the date together, and tall and short runs side by side.
TEST(DirtyTiles, RegionCoversExactlyTheStrips) {
    const std::vector<std::vector<QRect>> ticks = {
        {QRect(0, 0, 16, 40), QRect(32, 8, 8, 8), QRect(60, 20, 30, 4)},
        {QRect(75, 75, 2, 66), QRect(46, 99, 60, 13), QRect(20, 40, 56, 3)},
        {QRect(10, 10, 66, 66), QRect(75, 10, 66, 66), QRect(10, 75, 66, 66),
         QRect(75, 75, 66, 66)},
        {QRect(140, 0, 11, 151), QRect(0, 144, 151, 7), QRect(70, 70, 10, 10)},
    };
    // Worked out on the grid: 10 + 1 + 5 whole tiles; 9 + 18 + 8 less the 2 the first two
    // share; columns and rows 1 to 17 of tiles (pixels 8 to 143); the last two columns (8 + 7
    // pixels wide) and the last row (7 high), less their corner, and the 2 × 2 tiles at (64, 64).
    const long kPixels[] = {16 * 64, 33 * 64, 136 * 136, 15 * 151 + 151 * 7 - 15 * 7 + 4 * 64};
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        TDirtyTiles tiles;
        for (const QRect& drawn : ticks[i])
            tiles.Mark(ToPixelRect(drawn), ToPixelSize(kArea));
        std::vector<TPixelRect> strips;
        tiles.Take(ToPixelSize(kArea), strips);
        const std::vector<bool> covered = Covered(RegionOf(strips));
        EXPECT_TRUE(covered == TilesTouched(ticks[i])) << "tick " << i;
        EXPECT_EQ(std::count(covered.begin(), covered.end(), true), kPixels[i]) << "tick " << i;
        for (const QRect& drawn : ticks[i])
            EXPECT_TRUE(RegionOf(strips).contains(drawn)) << "tick " << i;
    }
}
