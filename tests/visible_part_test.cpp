// Drawing sent straight to the window keeps to where the control shows: its rectangle inside the
// window, less the widgets stacked above it, as the form places the clock under the "afficher"
// button.
#include "bitmap_image.h"
#include "canvas_p.h"
#include "graphics.h"
#include "shown_pixels_p.h"
#include "visible_part_p.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const QRect kClock(100, 100, 151, 151);
const QRect kButton(36, 99, 75, 25); // "afficher": its right end over the clock's corner

struct Sibling {
    QRect bounds;
    bool above = true; // made after the clock: stacked over it
    bool hidden = false;
};

struct Case {
    std::string name;
    QSize window;
    std::vector<Sibling> siblings;
    QRegion expected; // in the clock's coordinates
};

} // namespace

TEST(VisiblePart, TheClockLessWhatCoversItAndWhatTheWindowCuts) {
    const QRect whole(0, 0, 151, 151);
    const std::vector<Case> cases{
        {"none", {640, 480}, {}, whole},
        {"a button above", {640, 480}, {{kButton}}, QRegion(whole) - QRect(-64, -1, 75, 25)},
        {"a button beneath", {640, 480}, {{kButton, false}}, whole},
        {"a hidden button above", {640, 480}, {{kButton, true, true}}, whole},
        {"the clock partly outside the window", {200, 180}, {}, QRect(0, 0, 100, 80)},
        {"a sibling above partly outside the window",
         {200, 180},
         {{QRect(150, 90, 100, 40)}},
         QRegion(0, 0, 100, 80) - QRect(50, -10, 100, 40)},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(c.window);
        for (const Sibling& s : c.siblings)
            if (!s.above)
                (new QWidget(&window))->setGeometry(s.bounds);
        auto* clock = new QWidget(&window);
        clock->setGeometry(kClock);
        for (const Sibling& s : c.siblings)
            if (s.above) {
                auto* sibling = new QWidget(&window);
                sibling->setGeometry(s.bounds);
                sibling->setHidden(s.hidden);
            }
        EXPECT_EQ(TVisiblePart().Of(*clock), c.expected) << c.name;
    }
}

// Inside a panel: the panel's siblings above it cover the clock too, and the panel cuts it.
TEST(VisiblePart, EnclosingWidgetsCutAndTheirSiblingsCover) {
    QWidget window;
    window.resize(640, 480);
    auto* panel = new QWidget(&window);
    panel->setGeometry(50, 50, 200, 200);
    auto* clock = new QWidget(panel);
    clock->setGeometry(kClock); // 150,150 to 300,300 on the window
    (new QWidget(&window))->setGeometry(kButton.translated(100, 50)); // 136,149 on the window
    EXPECT_EQ(TVisiblePart().Of(*clock), QRegion(0, 0, 100, 100) - QRect(-14, -1, 75, 25));
}

// Kept from tick to tick, the part follows the button as it moves, hides and shows again.
TEST(VisiblePart, KeptItFollowsWhatCoversIt) {
    QWidget window;
    window.resize(640, 480);
    auto* clock = new QWidget(&window);
    clock->setGeometry(kClock);
    auto* button = new QWidget(&window);
    button->setGeometry(kButton);
    TVisiblePart kept;
    const QRegion covered = QRegion(0, 0, 151, 151) - QRect(-64, -1, 75, 25);
    EXPECT_EQ(kept.Of(*clock), covered);
    button->move(36, 140);
    EXPECT_EQ(kept.Of(*clock), QRegion(0, 0, 151, 151) - QRect(-64, 40, 75, 25));
    button->hide();
    EXPECT_EQ(kept.Of(*clock), QRegion(0, 0, 151, 151));
    button->move(kButton.topLeft());
    button->show();
    EXPECT_EQ(kept.Of(*clock), covered);
}

// A strip drawn across the covered corner goes out without it, and the pixels under the
// button, though drawn, are never taken as sent.
TEST(VisiblePart, CoveredPixelsNeverGoOut) {
    TCanvas canvas(151, 151);
    TCanvasPrivate& d = TCanvasPrivate::Of(canvas);
    TShownPixels shown;
    shown.Painted(d, d.bitmap.Rect());
    const QRegion visible = QRegion(0, 0, 151, 151) - QRect(-64, -1, 75, 25);

    canvas.Pen.Color = clBlack; // the top edge, as the focus frame draws it
    canvas.MoveTo(0, 0);
    canvas.LineTo(151, 0);
    std::vector<TPixelRect> strips{{0, 0, 151, 8}, {0, 8, 8, 8}};
    ClipTo(visible, strips);
    EXPECT_EQ(strips, (std::vector<TPixelRect>{{11, 0, 140, 8}}));
    shown.KeepChanged(d, strips);
    EXPECT_EQ(strips, (std::vector<TPixelRect>{{11, 0, 140, 1}}));

    strips = {{0, 0, 151, 8}}; // drawn again: the covered corner is still not the clock's
    ClipTo(visible, strips);
    shown.KeepChanged(d, strips);
    EXPECT_TRUE(strips.empty());
}
