// The region a tick hands to the toolkit is exactly the strips it drew, whatever their shapes.
#include "dirty_tiles_p.h"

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

std::vector<bool> Covered(const std::vector<QRect>& strips) {
    std::vector<bool> covered(static_cast<std::size_t>(kArea.width() * kArea.height()));
    for (int y = 0; y < kArea.height(); ++y)
        for (int x = 0; x < kArea.width(); ++x)
            for (const QRect& s : strips)
                if (s.contains(x, y))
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
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        TDirtyTiles tiles;
        for (const QRect& drawn : ticks[i])
            tiles.Mark(drawn, kArea);
        std::vector<QRect> strips;
        tiles.Take(kArea, strips);
        EXPECT_TRUE(Covered(TDirtyTiles::Region(strips)) == Covered(strips)) << "tick " << i;
        for (const QRect& drawn : ticks[i])
            EXPECT_TRUE(TDirtyTiles::Region(strips).contains(drawn)) << "tick " << i;
    }
}
