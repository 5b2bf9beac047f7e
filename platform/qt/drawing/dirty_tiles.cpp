/*
 * Records drawn rectangles as bits in a grid of square tiles, one 64-bit word for each row of
 * tiles. Mark sets the bits, Take empties the grid into strips of whole tiles cut to the area, and
 * Region unites those strips.
 */
#include "dirty_tiles_p.h"

#include <algorithm>
#include <bit>
#include <utility>

// At most 64 tiles across, at least 8 pixels wide.
int TDirtyTiles::Tile(QSize area) {
    // Rounded up so that a row fits one word: 1000 pixels give tiles of 16, hence 63 columns.
    return std::max(8, (area.width() + 63) / 64);
}

// Called a few times for every line drawn: kept to integer steps.
void TDirtyTiles::Mark(const QRect& drawn, QSize area) {
    const int left = std::max(drawn.left(), 0), right = std::min(drawn.right(), area.width() - 1);
    const int top = std::max(drawn.top(), 0), bottom = std::min(drawn.bottom(), area.height() - 1);
    if (left > right || top > bottom)
        return;
    // Another size means another grid, so marks made at the old size are dropped.
    if (area != FArea) {
        FArea = area;
        FTile = Tile(area);
        FRows.assign(static_cast<std::size_t>((area.height() + FTile - 1) / FTile), 0);
    }
    FEmpty = false;
    const int tile = FTile;
    const int first = left / tile, last = right / tile;
    // With tiles of 8, x from 10 to 30 gives columns 1 to 3, mask 0b1110. A full row is set apart
    // because shifting by 64 is undefined.
    const std::uint64_t mask = (last - first == 63 ? ~0ULL : ((1ULL << (last - first + 1)) - 1))
                               << first;
    for (int row = top / tile; row <= bottom / tile; ++row)
        FRows[static_cast<std::size_t>(row)] |= mask;
}

void TDirtyTiles::Take(QSize area, std::vector<QRect>& strips) {
    FEmpty = true;
    strips.clear();
    const int tile = Tile(area);
    const QRect bounds(QPoint(0, 0), area);
    for (std::size_t row = 0; row < FRows.size(); ++row) {
        std::uint64_t bits = std::exchange(FRows[row], 0);
        for (int col = 0; bits;) {
            const int skip = std::countr_zero(bits);
            bits >>= skip;
            col += skip;
            const int run = std::countr_one(bits);
            const QRect r =
                QRect(col * tile, static_cast<int>(row) * tile, run * tile, tile) & bounds;
            // The same columns marked in consecutive rows grow one strip downwards instead of
            // adding another.
            const auto above = std::find_if(strips.begin(), strips.end(), [&](const QRect& s) {
                return s.left() == r.left() && s.right() == r.right() && s.bottom() + 1 == r.top();
            });
            if (above != strips.end())
                above->setBottom(r.bottom());
            else
                strips.push_back(r);
            bits = run == 64 ? 0 : bits >> run;
            col += run;
        }
    }
}

QRegion TDirtyTiles::Region(const std::vector<QRect>& strips) {
    QRegion region;
    for (const QRect& strip : strips)
        region += strip;
    return region;
}
