// The clock and the forms as a keyboard user and a screen reader meet them, on the real widgets.
#include "accessibility_p.h"
#include "annonce.h"
#include "control_p.h"
#include "fiche_alarme.h"
#include "fiche_bases.h"
#include "fiche_simple.h"
#include "graphic_control_p.h"
#include "screen_fit_p.h"
#include "seams.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <class Fiche> struct ShownWindow {
    FixedClock now{EncodeDateTime(2002, 3, 5, 10, 15, 30)};
    Fiche* form = CreateForm<Fiche>(nullptr);
    QWidget* window = WidgetOf(*form);
    QWidget* clock = WidgetOf(*form->Cadran);
    ShownWindow() {
        form->Show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        TGraphicControlPrivate::PaintStale(*form->Cadran);
    }
    ~ShownWindow() { FreeAndNil(form); }

    // Tabs from the first button until the clock has the focus; returns the Tabs it took.
    int TabToClock() {
        WidgetOf(*form->bt_positionner)->setFocus(Qt::TabFocusReason);
        for (int tabs = 1; tabs <= 10; ++tabs) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == clock)
                return tabs;
        }
        return -1;
    }
};

// Records the description changes announced to assistive technology.
struct Announcements {
    std::vector<QObject*> changed;
    Announcements() {
        AnnouncementObserver() = [this](QWidget* widget) { changed.push_back(widget); };
    }
    ~Announcements() { AnnouncementObserver() = nullptr; }
};

std::vector<TColor> Snapshot(const TCanvas& canvas) {
    std::vector<TColor> pixels;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            pixels.push_back(canvas.Pixels(x, y));
    return pixels;
}

QString Text(QObject* object, QAccessible::Text kind) {
    return QAccessible::queryAccessibleInterface(object)->text(kind);
}

} // namespace

// Tab reaches the clock right after the five buttons, in every program, and goes on from it
// to the first button.
TEST(ClockKeyboard, TabReachesTheClockAfterTheButtons) {
    ShownWindow<Tfm_bases> bases;
    EXPECT_EQ(bases.TabToClock(), 5);
    ShownWindow<Tfm_alarme> alarme;
    EXPECT_EQ(alarme.TabToClock(), 5);
    QTest::keyClick(alarme.clock, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*alarme.form->bt_positionner));
    QTest::mouseClick(alarme.clock, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), alarme.clock);
}

// In dialwake the keys of a focused control's action open the alarm dialog, as a double-click
// does; elsewhere they do nothing.
TEST(ClockKeyboard, ActionKeysOpenTheAlarmDialog) {
    ShownWindow<Tfm_alarme> alarme;
    int opened = 0;
    ModalUser user([&](TForm&) { ++opened; });
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier},
                {Qt::Key_Enter, Qt::KeypadModifier},
                {Qt::Key_Space, Qt::NoModifier},
                {Qt::Key_Menu, Qt::NoModifier},
                {Qt::Key_F10, Qt::ShiftModifier}};
    alarme.TabToClock();
    for (const auto& k : keys)
        QTest::keyClick(alarme.clock, k.key, k.modifiers);
    EXPECT_EQ(opened, 5);
    QTest::keyClick(alarme.clock, Qt::Key_A);
    QTest::keyClick(alarme.clock, Qt::Key_F10);
    EXPECT_EQ(opened, 5);

    ShownWindow<Tfm_simple> simple;
    simple.TabToClock();
    for (const auto& k : keys)
        QTest::keyClick(simple.clock, k.key, k.modifiers);
    EXPECT_EQ(opened, 5);
}

// The focus mark is drawn on the clock's edges, left alone by the ticks, and taken away
// without a trace.
TEST(ClockKeyboard, FocusMarkOnTheEdgesTicksLeaveAlone) {
    ShownWindow<Tfm_alarme> alarme;
    const TCanvas& canvas = *alarme.form->Cadran->Canvas();
    alarme.form->Cadran->Tic(nullptr);
    const std::vector<TColor> unfocused = Snapshot(canvas);
    alarme.TabToClock();
    int marked = 0;
    for (int i = 0; i < 151; ++i)
        marked += canvas.Pixels(i, 0) != unfocused[i];
    EXPECT_GT(marked, 40); // dotted: every other pixel
    const std::vector<TColor> focused = Snapshot(canvas);
    for (int s = 31; s < 60; ++s) {
        alarme.now.Set(EncodeDateTime(2002, 3, 5, 10, 15, s));
        alarme.form->Cadran->Tic(nullptr);
        for (int i = 0; i < 151; ++i)
            for (const auto& [x, y] : {std::pair{i, 0}, {i, 150}, {0, i}, {150, i}})
                ASSERT_EQ(canvas.Pixels(x, y), focused[y * 151 + x]) << x << "," << y;
    }
    alarme.now.Set(EncodeDateTime(2002, 3, 5, 10, 15, 30));
    alarme.form->Cadran->Tic(nullptr);
    WidgetOf(*alarme.form->bt_positionner)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Snapshot(canvas), unfocused);
}

TEST(SpokenClock, TimeDateAndAlarmInWords) {
    EXPECT_EQ(HeureParlee(EncodeDateTime(2002, 3, 5, 10, 8, 59)), "10 heures 8");
    EXPECT_EQ(HeureParlee(EncodeDateTime(2002, 3, 5, 1, 0, 0)), "1 heure");
    EXPECT_EQ(HeureParlee(EncodeDateTime(2002, 3, 5, 0, 5, 0)), "0 heure 5");
    EXPECT_EQ(DateParlee(EncodeDateTime(2002, 3, 5, 10, 8, 0)), "mardi 5 mars 2002");
    EXPECT_EQ(DateParlee(EncodeDateTime(2027, 1, 1, 0, 0, 0)), "vendredi 1er janvier 2027");
    EXPECT_EQ(DateParlee(EncodeDateTime(2028, 2, 29, 0, 0, 0)), "mardi 29 février 2028");
    EXPECT_EQ(AlarmeParlee(EncodeDateTime(2002, 3, 5, 10, 10, 0), "Lever"),
              "Alarme le mardi 5 mars 2002 à 10 heures 10 : Lever");
    EXPECT_EQ(AlarmeParlee(EncodeDateTime(2002, 3, 5, 10, 10, 0), ""),
              "Alarme le mardi 5 mars 2002 à 10 heures 10");
}

// A screen reader finds a graphic named "Horloge" whose description follows the minute, with
// the date and the armed alarm where the stage shows them, each change announced once.
TEST(SpokenClock, DescriptionFollowsTheMinute) {
    Announcements announced;
    ShownWindow<Tfm_alarme> alarme;
    auto& cadran = *alarme.form->Cadran;
    QAccessibleInterface* clock = QAccessible::queryAccessibleInterface(alarme.clock);
    EXPECT_EQ(clock->role(), QAccessible::Graphic);
    EXPECT_EQ(clock->text(QAccessible::Name), "Horloge");
    EXPECT_TRUE(clock->state().focusable);
    cadran.Tic(nullptr);
    EXPECT_EQ(clock->text(QAccessible::Description), "10 heures 15, mardi 5 mars 2002");
    for (int s = 31; s < 60; ++s) {
        alarme.now.Set(EncodeDateTime(2002, 3, 5, 10, 15, s));
        cadran.Tic(nullptr);
    }
    EXPECT_EQ(announced.changed.size(), 1u); // the first tick's only
    alarme.now.Set(EncodeDateTime(2002, 3, 5, 10, 16, 0));
    cadran.Tic(nullptr);
    EXPECT_EQ(clock->text(QAccessible::Description), "10 heures 16, mardi 5 mars 2002");
    EXPECT_EQ(announced.changed, (std::vector<QObject*>{alarme.clock, alarme.clock}));

    {
        ModalUser user([&](TForm&) {
            Tfm_dialogue& d = cadran.Dialogue();
            d.dtp_heure->DateTime(EncodeTime(10, 20, 0, 0));
            d.ed_libelle->Text("");
            d.bt_ok->Click();
        });
        QTest::keyClick(alarme.clock, Qt::Key_Return);
    }
    EXPECT_EQ(clock->text(QAccessible::Description),
              "10 heures 16, mardi 5 mars 2002. Alarme le mardi 5 mars 2002 à 10 heures 20");
    CapturedMessages messages;
    alarme.now.Set(EncodeDateTime(2002, 3, 5, 10, 20, 0));
    cadran.Tic(nullptr);
    EXPECT_EQ(clock->text(QAccessible::Description), "10 heures 20, mardi 5 mars 2002");

    ShownWindow<Tfm_simple> simple;
    simple.form->Cadran->Tic(nullptr);
    EXPECT_EQ(Text(simple.clock, QAccessible::Description), "10 heures 15");
}

// Main windows are frames and the dialog a dialog; the dialog's labels name their fields, and
// each point button is described by its column's label.
TEST(Roles, WindowsLabelsAndColumns) {
    ShownWindow<Tfm_alarme> alarme;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(alarme.window)->role(), QAccessible::Window);
    Tfm_dialogue& d = alarme.form->Cadran->Dialogue();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(WidgetOf(d))->role(), QAccessible::Dialog);
    const std::pair<TControl*, const char*> fields[] = {
        {d.dtp_date, "Date : "}, {d.dtp_heure, "Heure : "}, {d.ed_libelle, "Libellé"}};
    for (const auto& [field, label] : fields) {
        const auto relations =
            QAccessible::queryAccessibleInterface(WidgetOf(*field))->relations(QAccessible::Label);
        ASSERT_EQ(relations.size(), 1) << label;
        EXPECT_EQ(relations[0].first->text(QAccessible::Name).toStdString(), label);
    }
    auto& f = *alarme.form;
    for (TButton* b : {f.bt_positionner, f.bt_deplacer, f.bt_afficher})
        EXPECT_EQ(Text(WidgetOf(*b), QAccessible::Description), "Point");
    for (TButton* b : {f.bt_posPolaire, f.bt_affPolaire})
        EXPECT_EQ(Text(WidgetOf(*b), QAccessible::Description), "Point Polaire");
}

// A window is moved in just enough to be whole on its screen's area, and not at all when it is.
TEST(Screen, WindowsKeptWholeOnTheirScreen) {
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        QRect frame;
        QPoint place;
    } cases[] = {
        {{325, 214, 358, 287}, {325, 214}},  // dialwake at 1x
        {{454, 430, 357, 146}, {454, 430}},  // the dialog at 1x
        {{1000, 900, 358, 287}, {922, 737}}, // past the right and the bottom
        {{-20, -5, 358, 287}, {0, 0}},       // past the left and the top
        {{100, 100, 1400, 1100}, {0, 0}},    // larger than the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeptOnScreen(c.frame, screen), c.place) << c.frame.x() << "," << c.frame.y();
    EXPECT_EQ(KeptOnScreen({454, 430, 357, 146}, {0, 0, 640, 512}), QPoint(283, 366)); // scale 2
    EXPECT_EQ(KeptOnScreen({1300, 10, 100, 100}, {1280, 0, 1280, 1024}), QPoint(1300, 10));
}

// On a Wayland output at a fractional scale a window grows to the least size whole in device
// pixels: there the compositor can show its buffer pixel for pixel.
TEST(Screen, WindowsWholeInDevicePixels) {
    const struct {
        QSize size;
        double ratio;
        QSize whole;
    } cases[] = {
        {{322, 317}, 1.25, {324, 320}}, // 405 x 400
        {{322, 317}, 1.5, {322, 318}},  // 483 x 477
        {{358, 287}, 1.75, {360, 288}}, // 630 x 504
        {{358, 287}, 2, {358, 287}},    // whole already
        {{358, 287}, 1, {358, 287}},
        {{100, 100}, 1.0 / 3 + 1, {102, 102}}, // 4/3: multiples of 3
        {{100, 100}, 1.2345678, {100, 100}},   // no whole size near: as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeInDevicePixels(c.size, c.ratio), c.whole) << c.ratio;
}

// Where the locale names no language, the toolkit's texts and the pickers speak the system's
// own, French.
TEST(Language, FrenchWhereTheLocaleNamesNone) {
    if (QLocale::system().language() != QLocale::C)
        GTEST_SKIP() << "the locale names a language";
    EXPECT_EQ(QLocale().language(), QLocale::French);
    EXPECT_EQ(QLocale().dayName(2).toStdString(), "mardi");
}
