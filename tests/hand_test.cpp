#include "aiguille.h"
#include "seams.h"

#include <gtest/gtest.h>

namespace {

struct HandFixture : testing::Test {
    TCanvas canvas{151, 151, clWhite};
    TPoint centre;
    TAiguille hand{&canvas};
    void SetUp() override {
        centre.Positionner(75, 75);
        hand.Initialiser(&centre, 66, 1, clBlack);
    }
};

} // namespace

TEST_F(HandFixture, StartsOnTheCentre) {
    EXPECT_EQ(hand.Pointe().GetX(), 75);
    EXPECT_EQ(hand.Pointe().GetY(), 75);
}

TEST_F(HandFixture, TipFollowsTheDialValue) {
    const struct {
        double value;
        int x, y;
    } cases[] = {{0, 75, 9}, {15, 141, 75}, {30, 75, 141}, {45, 9, 75}, {7.5, 121, 29}};
    for (const auto& c : cases) {
        hand.Afficher(c.value);
        EXPECT_EQ(hand.Pointe().GetX(), c.x) << c.value;
        EXPECT_EQ(hand.Pointe().GetY(), c.y) << c.value;
    }
}

TEST_F(HandFixture, MovingErasesTheOldLine) {
    hand.Afficher(10);
    hand.Afficher(10); // erase and redraw the same line
    EXPECT_EQ(hand.Pointe().GetX(), 132);
    EXPECT_EQ(hand.Pointe().GetY(), 42);
    EXPECT_EQ(CountPixels(canvas, clBlack), 57); // one pixel a column, the tip left out
    EXPECT_EQ(canvas.Pixels(131, 43), clBlack);
    hand.Afficher(40);
    EXPECT_EQ(canvas.Pixels(131, 43), clWhite);
    EXPECT_EQ(CountPixels(canvas, clBlack), 57);
}

// The erase uses the brush colour of the moment, not the colour drawn in.
TEST_F(HandFixture, ErasesInTheCurrentBrushColour) {
    hand.Afficher(0);
    canvas.Brush.Color = clYellow;
    hand.Afficher(30);
    EXPECT_EQ(canvas.Pixels(75, 20), clYellow);
    EXPECT_EQ(canvas.Pixels(75, 130), clBlack);
}
