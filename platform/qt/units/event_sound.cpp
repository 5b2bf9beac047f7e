#include "event_sound.h"

#include "forms.h"
#include "sound_player_p.h"

#include <cerrno>
#include <cstdio>
#include <utility>

namespace {

TEventSoundStandIn* soundStandIn = nullptr;

} // namespace

bool PlayEventSound(const std::string& eventId) {
    if (soundStandIn)
        return soundStandIn->Play(eventId);
    const char* whyNot = soundplayer::Play(eventId, Application->Title);
    if (whyNot)
        std::fprintf(stderr, "%s: no sound for '%s' (no sound device or theme): %s\n",
                     program_invocation_short_name, eventId.c_str(), whyNot);
    return !whyNot;
}

void StopEventSounds() {
    if (soundStandIn) {
        soundStandIn->Stop();
    } else {
        soundplayer::Stop();
    }
}

bool EventSoundPlaying() {
    if (soundStandIn)
        return soundStandIn->Playing();
    return soundplayer::Playing();
}

// TDateTime counts in days, so a limit of 60 seconds adds 60000 / 86400000, about 0.0007.
TRingingSound::TRingingSound(std::string eventId, TDateTime start, double limitSeconds)
    : FEventId(std::move(eventId)), FEnd(start + limitSeconds * 1000 / MSecsPerDay) {
    // Without a sound the ringing ends at once: the reason is said once, not every second.
    FRinging = PlayEventSound(FEventId);
}

TRingingSound::~TRingingSound() {
    if (FRinging)
        StopEventSounds();
}

void TRingingSound::Ring(TDateTime now) {
    if (!FRinging)
        return;
    if (now >= FEnd) {
        // Cleared so that the destructor does not stop, later, a sound somebody else has started.
        FRinging = false;
        StopEventSounds();
    } else if (!EventSoundPlaying()) {
        FRinging = PlayEventSound(FEventId);
    }
}

TEventSoundStandIn* SetEventSoundStandIn(TEventSoundStandIn* standIn) {
    std::swap(soundStandIn, standIn);
    return standIn;
}
