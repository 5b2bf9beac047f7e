// The desktop's event sounds, played through libcanberra from the freedesktop sound theme.
#pragma once

#include <string>

namespace soundplayer {

// Starts the theme's sound for an event, once, and returns at once: nullptr, or why nothing is
// heard (no sound library, device, server or theme). `appName` names the program to the sound
// server, at the first sound.
const char* Play(const std::string& eventId, const std::string& appName);
// Stops the sound still playing, if any.
void Stop();
// Whether the sound Play started is still heard.
bool Playing();

} // namespace soundplayer
