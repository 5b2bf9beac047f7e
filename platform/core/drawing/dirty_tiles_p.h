// The parts of an image drawn since they were last shown, kept as a grid of small tiles: marking
// is cheap however many pieces a tick draws, and a repaint covers little more than the pixels
// that changed.
#pragma once

#include "pixel_rect.h"

#include <cstdint>
#include <vector>

class TDirtyTiles {
public:
    void Mark(const TPixelRect& drawn, TPixelSize area);
    bool Empty() const { return FEmpty; }
    // The marked tiles, clipped to the area, as strips (runs of a tile row, merged with the
    // same run of the rows below); the grid is then clean. `strips` keeps its storage.
    void Take(TPixelSize area, std::vector<TPixelRect>& strips);

private:
    std::vector<std::uint64_t> FRows; // one bit a tile
    bool FEmpty = true;
    TPixelSize FArea; // the grid's, and its tiles' size: worked out again only when it changes
    int FTile = 8;
    static int Tile(TPixelSize area);
};
