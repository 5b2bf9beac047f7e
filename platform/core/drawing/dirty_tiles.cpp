/*
 * Collects drawn rectangles as bits in a grid, one 64-bit word a tile row, and turns them back
 * into rectangles to repaint. Mark sets bits and rebuilds the grid when the area changes; Take
 * empties it and joins neighbouring tiles.
 */
#include "dirty_tiles_p.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

// At most 64 tiles across, at least 8 pixels wide.
int TDirtyTiles::Tile(TPixelSize area) {
    // Rounded up so that a row fits one word: 1000 pixels give tiles of 16, hence 63 across.
    return std::max(8, (area.Width + 63) / 64);
}

// Called a few times for every line drawn: kept to integer steps.
void TDirtyTiles::Mark(const TPixelRect& drawn, TPixelSize area) {
    const int left = std::max(drawn.X, 0), right = std::min(drawn.Right(), area.Width) - 1;
    const int top = std::max(drawn.Y, 0), bottom = std::min(drawn.Bottom(), area.Height) - 1;
    if (left > right || top > bottom)
        return;
    // A new size starts a blank grid, so marks made at the former size are dropped.
    if (area != FArea) {
        FArea = area;
        FTile = Tile(area);
        FRows.assign(static_cast<std::size_t>((area.Height + FTile - 1) / FTile), 0);
    }
    FEmpty = false;
    const int tile = FTile;
    const int first = left / tile, last = right / tile;
    // Tiles 2 to 4 give 0b111 << 2 = 0b11100. A full row is a case of its own, since shifting a
    // 64-bit value by 64 is undefined.
    const std::uint64_t mask = (last - first == 63 ? ~0ULL : ((1ULL << (last - first + 1)) - 1))
                               << first;
    for (int row = top / tile; row <= bottom / tile; ++row)
        FRows[static_cast<std::size_t>(row)] |= mask;
}

void TDirtyTiles::Take(TPixelSize area, std::vector<TPixelRect>& strips) {
    FEmpty = true;
    strips.clear();
    const int tile = FTile; // the rows were marked in tiles of this size
    const TPixelRect bounds{0, 0, area.Width, area.Height};
    for (std::size_t row = 0; row < FRows.size(); ++row) {
        std::uint64_t bits = std::exchange(FRows[row], 0);
        for (int col = 0; bits;) {
            const int skip = std::countr_zero(bits);
            bits >>= skip;
            col += skip;
            const int run = std::countr_one(bits);
            const TPixelRect r =
                TPixelRect{col * tile, static_cast<int>(row) * tile, run * tile, tile} & bounds;
            // Only a strip with the same sides that ends where this one starts can grow downwards,
            // so the result stays an exact rectangle.
            const auto above = std::find_if(strips.begin(), strips.end(), [&](const TPixelRect& s) {
                return s.X == r.X && s.Width == r.Width && s.Bottom() == r.Y;
            });
            if (above != strips.end())
                above->Height = r.Bottom() - above->Y;
            else
                strips.push_back(r);
            // A run of 64 would again be an undefined shift.
            bits = run == 64 ? 0 : bits >> run;
            col += run;
        }
    }
}
