/*
 * Checks integer points that are placed outright, moved by offsets, or placed from a radius and an
 * angle in radians, around the origin or around another point.
 */
#include "point.h"

#include <gtest/gtest.h>
#include <limits>
#include <numbers>

TEST(Point, StartsAtOriginThenPlacesAndMoves) {
    TPoint p;
    EXPECT_EQ(p.GetX(), 0);
    EXPECT_EQ(p.GetY(), 0);
    p.Positionner(10, 20);
    p.Deplacer(5, 50);
    EXPECT_EQ(p.GetX(), 15);
    EXPECT_EQ(p.GetY(), 70);
    p.Deplacer(5, 50);
    EXPECT_EQ(p.GetX(), 20);
    EXPECT_EQ(p.GetY(), 120);
}

struct PolarCase {
    double rayon, angle;
    int x, y;
};

// Offsets are truncated toward zero, never floored.
TEST(PointPolaire, TruncatesTowardZero) {
    // Radius 10 at angle 2 gives about -4.16 and 9.09, hence (-4, 9); flooring would give -5. The
    // int limits fit a double exactly, so at angle 0 they come back unchanged.
    const PolarCase cases[] = {
        {10, 2, -4, 9},
        {66, -std::numbers::pi / 4, 46, -46},
        {123, 0, 123, 0},
        {std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max(), 0},
        {std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::min(), 0},
    };
    for (const auto& c : cases) {
        TPointPolaire p;
        p.Positionner(999, -999); // the previous place plays no part
        p.PositionnerPolaire(c.rayon, c.angle);
        EXPECT_EQ(p.GetX(), c.x) << c.rayon << " @ " << c.angle;
        EXPECT_EQ(p.GetY(), c.y) << c.rayon << " @ " << c.angle;
    }
}

TEST(PointPolaire, PlacesAroundACentre) {
    constexpr double pi = std::numbers::pi;
    TPoint centre;
    centre.Positionner(75, 75);
    // The offset is truncated before the centre is added: at -pi/4, y is 75 - 46 = 29, while
    // truncating the sum 28.33 would give 28.
    const PolarCase cases[] = {
        {66, -15 * pi / 30, 75, 9}, {66, 0, 141, 75}, {66, pi / 2, 75, 141}, {66, pi, 9, 75},
        {66, -pi / 4, 121, 29},
    };
    for (const auto& c : cases) {
        TPointPolaire p;
        p.PositionnerAutour(centre, c.rayon, c.angle);
        EXPECT_EQ(p.GetX(), c.x) << c.angle;
        EXPECT_EQ(p.GetY(), c.y) << c.angle;
        // Placing again starts from the centre, not from where the point already is.
        p.PositionnerAutour(centre, c.rayon, c.angle);
        EXPECT_EQ(p.GetX(), c.x) << "again " << c.angle;
    }
}
