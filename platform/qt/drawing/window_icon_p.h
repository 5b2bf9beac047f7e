// The programs' icon, for the title bar and the window switcher.
#pragma once

#include <QIcon>

// The icon at every size the build stored (see icon_pixels.cpp).
QIcon WindowIcon();
