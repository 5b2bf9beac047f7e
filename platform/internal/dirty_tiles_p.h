// The parts of an image drawn since they were last shown, kept as a grid of small tiles: marking
// is cheap however many pieces a tick draws, and a repaint covers little more than the pixels
// that changed.
#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <vector>

class TDirtyTiles {
public:
    void Mark(const QRect& drawn, QSize area);
    bool Empty() const { return FEmpty; }
    // The marked tiles, clipped to the area, as one region; the grid is then clean.
    QRegion Take(QSize area);

private:
    std::vector<std::uint64_t> FRows; // one bit a tile
    bool FEmpty = true;
    static int Tile(QSize area);
};
