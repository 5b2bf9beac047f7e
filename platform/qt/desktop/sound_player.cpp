#include "sound_player_p.h"

#include <alsa/asoundlib.h>
#include <canberra.h>
#include <cstdint>
#include <dlfcn.h>

namespace {

// The sound library is loaded at the first sound, not with the program: an alarm rings seldom,
// and its seven libraries (libcanberra, the five it links that the program does not, and ALSA's)
// would otherwise be mapped and relocated at every start.
struct SoundLibrary {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_cancel) cancel = nullptr;
    decltype(&ca_context_playing) playing = nullptr;
    decltype(&ca_strerror) strerror = nullptr;
    decltype(&snd_lib_error_set_handler) setAlsaErrorHandler = nullptr;

    bool Loaded() const { return create && changeProps && play && cancel && playing && strerror; }
};

template <class F> void bind(void* library, const char* name, F& function) {
    if (library)
        function = reinterpret_cast<F>(dlsym(library, name));
}

const SoundLibrary& soundLibrary() {
    static const SoundLibrary library = [] {
        SoundLibrary l;
        void* canberra = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        bind(canberra, "ca_context_create", l.create);
        bind(canberra, "ca_context_change_props", l.changeProps);
        bind(canberra, "ca_context_play", l.play);
        bind(canberra, "ca_context_cancel", l.cancel);
        bind(canberra, "ca_context_playing", l.playing);
        bind(canberra, "ca_strerror", l.strerror);
        bind(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL), "snd_lib_error_set_handler",
             l.setAlsaErrorHandler);
        return l;
    }();
    return library;
}

// One id for every sound of the program: canberra cancels a sound by the id it was played with.
constexpr uint32_t kSoundId = 1;

// The library's context, made at the first sound and kept for the life of the program: a
// sound plays only as long as its context lives. It is never destroyed: at exit that would close
// the sound device under the library's own thread, which may still be playing the last sound.
ca_context*& madeContext() {
    static ca_context* made = nullptr;
    return made;
}

// The sound library's own account of a missing device is a dozen lines on standard error: the
// program says it in one.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The sound library's context, or why there is none.
ca_context* context(const std::string& appName, const char*& whyNot) {
    const SoundLibrary& library = soundLibrary();
    if (!library.Loaded()) {
        whyNot = "the sound library libcanberra.so.0 cannot be loaded";
        return nullptr;
    }
    ca_context*& made = madeContext();
    if (!made) {
        if (library.setAlsaErrorHandler)
            library.setAlsaErrorHandler(quietAlsa);
        ca_context* c = nullptr;
        if (const int result = library.create(&c); result < 0) {
            whyNot = library.strerror(result);
            return nullptr;
        }
        library.changeProps(c, CA_PROP_APPLICATION_NAME, appName.c_str(),
                            CA_PROP_APPLICATION_ICON_NAME, "dial", nullptr);
        made = c;
    }
    return made;
}

} // namespace

namespace soundplayer {

const char* Play(const std::string& eventId, const std::string& appName) {
    const char* whyNot = nullptr;
    if (ca_context* c = context(appName, whyNot)) {
        // The sound file is read afresh each time: an alarm rings too seldom to keep it cached.
        const int result = soundLibrary().play(c, kSoundId, CA_PROP_EVENT_ID, eventId.c_str(),
                                               CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr);
        if (result < 0)
            whyNot = soundLibrary().strerror(result);
    }
    return whyNot;
}

void Stop() {
    if (ca_context* c = madeContext())
        soundLibrary().cancel(c, kSoundId);
}

bool Playing() {
    int playing = 0;
    if (ca_context* c = madeContext())
        soundLibrary().playing(c, kSoundId, &playing);
    return playing != 0;
}

} // namespace soundplayer
