// Starting the toolkit on the window system the session offers, and saying in one line why it
// could not.
#pragma once

#include <QStringList>
#include <functional>
#include <string>

struct TStartEnvironment {
    std::string platform;       // QT_QPA_PLATFORM, the user's own choice
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string display;        // DISPLAY
};

// The platforms to try, in QT_QPA_PLATFORM's form: the user's choice, else Wayland first where
// the session is Wayland, with X11 behind it where there is one too. Empty: the toolkit's own
// default (X11).
std::string PlatformsToTry(const TStartEnvironment& environment);

// Why the toolkit could not start, from what it said while trying each platform: one line,
// a reason for each platform it tried.
std::string StartFailure(const QStringList& messages, const TStartEnvironment& environment);

// Creates the application object; ends the program with that line and status 1 if it cannot.
// Should the display go away later, the program ends with the same line and status 1, once
// `free` has freed the application's objects and the application object. On an X screen of
// depth 16 the windows are drawn in 8-bit channels, where the server offers them.
void StartToolkit(std::function<void()> free);
