// The desktop's event sounds: the sounds of the freedesktop sound theme, named by event.
#pragma once

#include "dateutils.h"

#include <string>

// Starts the theme's sound for an event ("alarm-clock-elapsed") and returns at once; it plays
// once. Where there is no sound device, server or theme, nothing is heard: one line on
// standard error says why, the program goes on, and the result is false.
bool PlayEventSound(const std::string& eventId);
// Stops the event sounds still playing.
void StopEventSounds();
// Whether a sound that PlayEventSound started is still heard.
bool EventSoundPlaying();

// An event's sound heard again and again, from construction until destruction, for at most
// `limitSeconds` of the clock Now reads. Ring is called as time passes, at least once a second:
// it starts the sound again once it has ended, and stops it for good at the limit. Where no
// sound can be played the ringing ends at once.
class TRingingSound {
public:
    TRingingSound(std::string eventId, TDateTime start, double limitSeconds);
    ~TRingingSound();
    TRingingSound(const TRingingSound&) = delete;
    TRingingSound& operator=(const TRingingSound&) = delete;

    void Ring(TDateTime now);
    bool Ringing() const { return FRinging; }

private:
    std::string FEventId;
    TDateTime FEnd;
    bool FRinging = true;
};

// Stands in for the sound card: tests record the sounds instead of playing them.
class TEventSoundStandIn {
public:
    virtual ~TEventSoundStandIn() = default;
    // Whether the sound is heard.
    virtual bool Play(const std::string& eventId) = 0;
    virtual void Stop() = 0;
    virtual bool Playing() const = 0;
};
// Puts a stand-in in place of the real sounds (nullptr restores them); returns the one it
// replaced, for the test to put back.
TEventSoundStandIn* SetEventSoundStandIn(TEventSoundStandIn* standIn);
