// Which window system the toolkit runs on: asked here alone.
#pragma once

#include <QString>

// Whether a platform plugin's name is one of Wayland's ("wayland", "wayland-egl", …).
bool IsWaylandPlatform(const QString& name);
// The toolkit draws on a Wayland compositor.
bool OnWayland();
