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
    // The marked tiles, clipped to the area, as strips (runs of a tile row, merged with the
    // same run of the rows below); the grid is then clean. `strips` keeps its storage.
    void Take(QSize area, std::vector<QRect>& strips);
    // The strips as one region. Merged down the rows, they are not in the banded order that
    // QRegion::setRects takes on trust: a region built from them that way drops and invents
    // pieces once the toolkit clips or maps it. A union is always well formed.
    static QRegion Region(const std::vector<QRect>& strips);

private:
    std::vector<std::uint64_t> FRows; // one bit a tile
    bool FEmpty = true;
    QSize FArea; // the grid's, and its tiles' size: worked out again only when it changes
    int FTile = 8;
    static int Tile(QSize area);
};
