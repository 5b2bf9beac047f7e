// The desktop's light or dark style, as the desktop's settings portal tells it (GNOME's
// "prefer-dark", and its accent colour) or the toolkit (Qt 6.5 and later). Where the toolkit's
// palette does not follow it (GNOME's dark style under the toolkit's own light palette), every
// window takes a dark palette of ours, GNOME's own greys on GNOME, and the toolkit's own back
// when the desktop turns light again.
#pragma once

#include <QPalette>
#include <optional>

// What of the desktop's look a dark palette of ours follows.
struct TDesktopLook {
    // The desktop is GNOME, of that major version (0: not GNOME, or a Qt theme of the user's own
    // chosen): its applications' greys are libadwaita's of that release, which no Qt palette
    // gives.
    int gnome = 0;
    // The accent colour the settings portal gives (GNOME 47 on): what is selected, and links.
    std::optional<QColor> accent;
};

// The portal's accent colour, its red, green and blue from 0 to 1: none where one is out of that
// range (the portal's way of saying the user chose none).
std::optional<QColor> AccentOfPortal(double red, double green, double blue);

// Follows the desktop's colour scheme from now on; nothing where neither tells one.
void FollowColourScheme();

// The application's palette under a dark scheme or a light one, given the palette the toolkit
// offers: that one where it suits the scheme (a desktop that gives its own, as KDE Plasma
// does), ours where the scheme is dark and it is light. `light` is the toolkit's light palette
// to go back to. On GNOME a dark scheme always takes GNOME's greys.
QPalette PaletteForScheme(bool dark, const QPalette& offered, const QPalette& light,
                          const TDesktopLook& look = {});
