#include "event_sound.h"

#include "forms.h"
#include "internal/seam_p.h"

#include <alsa/asoundlib.h>
#include <canberra.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

TSeam<TEventSoundPlayer> soundPlayer;

// One id for every sound of the program: canberra cancels a sound by the id it was played with.
constexpr uint32_t kSoundId = 1;

// The library's context, made at the first sound and kept for the life of the program: a
// sound plays only as long as its context lives.
using Context = std::unique_ptr<ca_context, int (*)(ca_context*)>;
Context& madeContext() {
    static Context made(nullptr, ca_context_destroy);
    return made;
}

// The sound library's own account of a missing device is a dozen lines on standard error: the
// program says it in one.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

ca_context* context() {
    Context& made = madeContext();
    if (!made) {
        snd_lib_error_set_handler(quietAlsa);
        ca_context* c = nullptr;
        if (ca_context_create(&c) < 0)
            return nullptr;
        ca_context_change_props(c, CA_PROP_APPLICATION_NAME, Application->Title.c_str(),
                                CA_PROP_APPLICATION_ICON_NAME, "dial", nullptr);
        made.reset(c);
    }
    return made.get();
}

} // namespace

void PlayEventSound(const std::string& eventId) {
    if (soundPlayer) {
        soundPlayer(eventId);
        return;
    }
    ca_context* c = context();
    // The sound file is read afresh each time: an alarm rings too seldom to keep it cached.
    const int result = c ? ca_context_play(c, kSoundId, CA_PROP_EVENT_ID, eventId.c_str(),
                                           CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr)
                         : CA_ERROR_OOM;
    if (result < 0)
        std::fprintf(stderr, "%s: no sound for '%s' (no sound device or theme): %s\n",
                     program_invocation_short_name, eventId.c_str(), ca_strerror(result));
}

void StopEventSounds() {
    if (ca_context* c = madeContext().get())
        ca_context_cancel(c, kSoundId);
}

TEventSoundPlayer SetEventSoundPlayer(TEventSoundPlayer player) {
    return soundPlayer.Replace(std::move(player));
}
