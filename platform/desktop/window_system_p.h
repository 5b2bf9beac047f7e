// Which window system the toolkit runs on: asked here alone.
#pragma once

// The toolkit draws on a Wayland compositor (its platform "wayland", "wayland-egl", …).
bool OnWayland();
