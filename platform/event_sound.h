// The desktop's event sounds: the sounds of the freedesktop sound theme, named by event.
#pragma once

#include <functional>
#include <string>

// Starts the theme's sound for an event ("alarm-clock-elapsed") and returns at once; it plays
// once. Where there is no sound device, server or theme, nothing is heard: one line on
// standard error says why, and the program goes on.
void PlayEventSound(const std::string& eventId);
// Stops the event sounds still playing.
void StopEventSounds();

// Replaces what PlayEventSound does (tests record the event instead of playing it;
// StopEventSounds then does nothing); an empty function restores the real sound. Returns the player
// it replaced.
using TEventSoundPlayer = std::function<void(const std::string& eventId)>;
TEventSoundPlayer SetEventSoundPlayer(TEventSoundPlayer player);
