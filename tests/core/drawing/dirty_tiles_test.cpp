// The strips of the marked tiles, worked out by hand on the grid.
#include "canvas_pixels.h"
#include "dirty_tiles_p.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

const TPixelSize kArea{151, 151}; // the clock: tiles of 8 pixels, the last row and column cut short

} // namespace

// The strips Take returns for the marks of one tick, worked out by hand on the tile grid: runs of
// a row, merged down the rows only where the same run goes on, cut to the area.
TEST(DirtyTiles, TakeGivesTheStripsOfTheMarkedTiles) {
    const TPixelSize kWide{512, 64}; // 64 tiles of 8 across: a whole row is every bit of its word
    struct Case {
        const char* name;
        TPixelSize area;
        std::vector<TPixelRect> marks, strips;
    } cases[] = {
        {"a pixel", kArea, {TPixelRect{0, 0, 1, 1}}, {TPixelRect{0, 0, 8, 8}}},
        {"two tiles of a row", kArea, {TPixelRect{6, 3, 4, 1}}, {TPixelRect{0, 0, 16, 8}}},
        {"a column, merged down", kArea, {TPixelRect{9, 0, 1, 20}}, {TPixelRect{8, 0, 8, 24}}},
        {"two runs of a row",
         kArea,
         {TPixelRect{0, 0, 1, 1}, TPixelRect{40, 0, 1, 1}},
         {TPixelRect{0, 0, 8, 8}, TPixelRect{40, 0, 8, 8}}},
        {"runs that differ are not merged",
         kArea,
         {TPixelRect{0, 0, 16, 1}, TPixelRect{0, 8, 8, 1}},
         {TPixelRect{0, 0, 16, 8}, TPixelRect{0, 8, 8, 8}}},
        {"the last tile, cut to the area",
         kArea,
         {TPixelRect{150, 150, 1, 1}},
         {TPixelRect{144, 144, 7, 7}}},
        {"a mark past the area", kArea, {TPixelRect{140, -5, 40, 10}}, {TPixelRect{136, 0, 15, 8}}},
        {"a whole row of tiles", kWide, {TPixelRect{0, 20, 512, 1}}, {TPixelRect{0, 16, 512, 8}}},
        {"whole rows, merged down",
         kWide,
         {TPixelRect{0, 0, 512, 20}},
         {TPixelRect{0, 0, 512, 24}}},
    };
    for (const Case& c : cases) {
        TDirtyTiles tiles;
        for (const TPixelRect& mark : c.marks)
            tiles.Mark(mark, c.area);
        std::vector<TPixelRect> strips;
        tiles.Take(c.area, strips);
        EXPECT_EQ(strips, c.strips) << c.name;
        EXPECT_TRUE(tiles.Empty()) << c.name;
        tiles.Take(c.area, strips);
        EXPECT_TRUE(strips.empty()) << c.name << ": the grid is clean once taken";
    }
}
