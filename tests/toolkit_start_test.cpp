// Which window system a program asks the toolkit for, and the one line it says when none works.
#include "toolkit_start_p.h"
#include "window_system_p.h"

#include <gtest/gtest.h>

TEST(ToolkitStart, WaylandFirstWhereTheSessionIsWaylandAndTheUsersChoiceWins) {
    struct Case {
        TStartEnvironment environment;
        std::string platforms;
    } cases[] = {
        {{"", "wayland-0", ":0"}, "wayland;xcb"}, // a Wayland session with XWayland
        {{"", "wayland-0", ""}, "wayland"},
        {{"", "", ":0"}, ""}, // X11: the toolkit's default
        {{"", "", ""}, ""},
        {{"xcb", "wayland-0", ":0"}, "xcb"},
        {{"offscreen", "", ""}, "offscreen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformsToTry(c.environment), c.platforms)
            << c.environment.platform << "|" << c.environment.waylandDisplay << "|"
            << c.environment.display;
}

// The toolkit's own words for each platform it tried, as it says them.
TEST(ToolkitStart, FailureNamesTheCauseForEachPlatformTried) {
    const QString notFound = QStringLiteral("Could not find the Qt platform plugin \"%1\" in \"\"");
    const QString notLoaded = QStringLiteral(
        "Could not load the Qt platform plugin \"%1\" in \"\" even though it was found.");
    const QString noWlDisplay =
        QStringLiteral("Failed to create wl_display (No such file or directory)");
    struct Case {
        TStartEnvironment environment;
        QStringList messages;
        std::string line;
    } cases[] = {
        {{"", "", ""}, {notLoaded.arg("xcb")}, "cannot open a display: DISPLAY is not set"},
        {{"", "", ":42"},
         {QStringLiteral("could not connect to display :42"), notLoaded.arg("xcb")},
         "cannot open the display ':42'"},
        {{"", "wayland-9", ""},
         {noWlDisplay, notLoaded.arg("wayland")},
         "cannot connect to the Wayland display 'wayland-9'"},
        {{"", "wayland-9", ":42"},
         {noWlDisplay, notLoaded.arg("wayland"), notLoaded.arg("xcb")},
         "cannot connect to the Wayland display 'wayland-9'; cannot open the display ':42'"},
        {{"", "wayland-0", ""},
         {notFound.arg("wayland")},
         "cannot use Wayland: its platform plugin is not installed (qt6-wayland)"},
        {{"wayland", "", ""},
         {noWlDisplay, notLoaded.arg("wayland")},
         "cannot connect to the Wayland display 'wayland-0'"},
        {{"nosuch", "", ":0"},
         {notFound.arg("nosuch")},
         "cannot start the window system's platform plugin 'nosuch': it is not installed"},
        {{"eglfs", "", ""}, {}, "cannot start the window system's platform plugin 'eglfs'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartFailure(c.messages, c.environment), c.line);
}

// Every Wayland plugin counts as Wayland, whichever way its name goes on: the notification's
// activation token was once passed on under "wayland" alone.
TEST(WindowSystem, EveryWaylandPluginCounts) {
    const std::pair<const char*, bool> cases[] = {
        {"wayland", true}, {"wayland-egl", true}, {"wayland-brcm", true},
        {"xcb", false},    {"offscreen", false},  {"", false},
    };
    for (const auto& [name, wayland] : cases)
        EXPECT_EQ(IsWaylandPlatform(QString::fromLatin1(name)), wayland) << name;
}
