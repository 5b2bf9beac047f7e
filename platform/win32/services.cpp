// Event sounds and desktop notifications on Windows, for now: the seams as on Linux; the sound
// is the system's warning beep, heard again at each ring; a notification only flashes the main
// window's button on the taskbar.
#include "event_sound.h"
#include "forms.h"
#include "notification.h"

#include "control_p.h"
#include "seam.h"

#include <utility>

namespace {

TEventSoundStandIn* soundStandIn = nullptr;
TSeam<TNotificationHandler> notificationHandler;

void invoke(const std::vector<TNotificationAction>& actions, const std::string& id) {
    for (const TNotificationAction& a : actions)
        if (a.id == id && a.onInvoked) {
            // Run from a copy: the handler may destroy the notification, and with it the list that
            // `a` refers to. Nothing of the list is touched after the call.
            const auto handler = a.onInvoked;
            handler();
            return;
        }
}

} // namespace

bool PlayEventSound(const std::string& eventId) {
    if (soundStandIn)
        return soundStandIn->Play(eventId);
    return MessageBeep(MB_ICONWARNING) != 0;
}

void StopEventSounds() {
    if (soundStandIn)
        soundStandIn->Stop();
}

// The beep is over as soon as it starts.
bool EventSoundPlaying() {
    return soundStandIn && soundStandIn->Playing();
}

// A TDateTime counts in days, so the limit is turned into a fraction of one: 30 seconds are 30000
// ms over 86400000, about 0.00035.
TRingingSound::TRingingSound(std::string eventId, TDateTime start, double limitSeconds)
    : FEventId(std::move(eventId)), FEnd(start + limitSeconds * 1000 / MSecsPerDay) {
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

TDesktopNotification::TDesktopNotification(const std::string& summary, const std::string& body,
                                           std::vector<TNotificationAction> actions,
                                           const std::string& soundName)
    : FSummary(summary), FBody(body), FActions(std::move(actions)), FSoundName(soundName) {
    // A handler replaces the flashing altogether. It is told true here, once the members are set,
    // and false from the destructor.
    if (notificationHandler) {
        notificationHandler(*this, true);
        return;
    }
    if (TForm* main = Application->MainForm()) {
        // With FLASHW_TIMERNOFG the flashing goes on until the window comes to the foreground, so
        // the count stays 0; a zero timeout means the cursor's blink rate.
        FLASHWINFO flash = {sizeof flash, HwndOf(*main), FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
        FlashWindowEx(&flash);
    }
}

TDesktopNotification::~TDesktopNotification() {
    if (notificationHandler)
        notificationHandler(*this, false);
}

void TDesktopNotification::Invoke(const std::string& actionId) const {
    invoke(FActions, actionId);
}

TNotificationHandler SetNotificationHandler(TNotificationHandler handler) {
    return notificationHandler.Replace(std::move(handler));
}
