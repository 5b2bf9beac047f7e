// The desktop's light or dark style, as the desktop's settings portal tells it (GNOME's
// "prefer-dark") or the toolkit (Qt 6.5 and later). Where the toolkit's palette does not follow
// it (GNOME's dark style under the toolkit's own light palette), every window takes a dark
// palette of ours, and the toolkit's own back when the desktop turns light again.
#pragma once

#include <QPalette>

// Follows the desktop's colour scheme from now on; nothing where neither tells one.
void FollowColourScheme();

// The application's palette under a dark scheme or a light one, given the palette the toolkit
// offers: that one where it suits the scheme (a desktop that gives its own, as KDE Plasma
// does), ours where the scheme is dark and it is light. `light` is the toolkit's light palette
// to go back to.
QPalette PaletteForScheme(bool dark, const QPalette& offered, const QPalette& light);
