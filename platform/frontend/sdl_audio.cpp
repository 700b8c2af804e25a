#include "platform/frontend/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/whole_file.h"

namespace platform {
namespace {

// On a machine without a sound card, ALSA prints every step of its search straight to stderr
// ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'" and seven more lines) while SDL
// looks for a device; SDL's own error then says it in one line, which we log. So ALSA's
// messages go unheard during the search (and only then). The library is the one SDL uses,
// reached by name as SDL may reach it; without it there is nothing to quiet.
class QuietAlsaSearch {
  public:
    QuietAlsaSearch() {
        lib_ = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (lib_) set_ = reinterpret_cast<SetHandler>(::dlsym(lib_, "snd_lib_error_set_handler"));
        if (set_) set_(&ignore);
    }
    ~QuietAlsaSearch() {
        if (set_) set_(nullptr);  // ALSA's own handler again
        if (lib_) ::dlclose(lib_);
    }
    QuietAlsaSearch(const QuietAlsaSearch&) = delete;
    QuietAlsaSearch& operator=(const QuietAlsaSearch&) = delete;

  private:
    // snd_lib_error_handler_t and snd_lib_error_set_handler of <alsa/error.h>.
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void ignore(const char*, int, const char*, int, const char*, ...) {}
    void* lib_ = nullptr;
    SetHandler set_ = nullptr;
};

}  // namespace

SdlAudio::SdlAudio(Log& log, std::filesystem::path asset_dir)
    : log_(log), dir_(asset_dir / "sounds"), music_dir_(asset_dir / "music") {
    const QuietAlsaSearch quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.info(std::string("No audio device (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.info(std::string("No audio device (") + Mix_GetError() + "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(32);
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [_, s] : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    for (auto& [_, t] : tracks_)
        if (t.music) Mix_FreeMusic(t.music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::Sound* SdlAudio::sound(const std::string& name) {
    if (!open_) return nullptr;
    auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        Sound s;
        // Only plain names: a sound id never reaches outside the sound folder.
        const bool plain = !name.empty() && name.find('/') == std::string::npos &&
                           name.find("..") == std::string::npos;
        const std::filesystem::path file = dir_ / (name + ".wav");
        // Read as a regular file first: a pipe in its place would hang the game.
        std::string problem;
        if (plain)
            if (const auto bytes = read_regular_file(file, problem)) {
                s.chunk = Mix_LoadWAV_RW(
                    SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
                if (!s.chunk) problem = Mix_GetError();
            }
        if (!s.chunk) {
            log_.error("Sound " + (plain ? file.string() : "'" + name + "'") + " cannot be loaded" +
                       (plain ? ": " + problem : std::string()));
        } else {
            s.channel = static_cast<int>(sounds_.size());
            if (s.channel >= channels_)
                channels_ = Mix_AllocateChannels(std::max(channels_ * 2, s.channel + 1));
        }
        it = sounds_.emplace(name, s).first;
    }
    return it->second.chunk ? &it->second : nullptr;
}

void SdlAudio::play(const std::string& name) {
    Sound* s = sound(name);
    if (!s) return;
    Mix_HaltChannel(s->channel);
    // A channel made after the last change of volume starts at full volume: set it each time.
    Mix_Volume(s->channel, effects_volume_);
    if (Mix_PlayChannel(s->channel, s->chunk, 0) < 0)
        log_.error("Sound " + name + " cannot play: " + Mix_GetError());
}

void SdlAudio::stop(const std::string& name) {
    auto it = sounds_.find(name);
    if (open_ && it != sounds_.end() && it->second.chunk) Mix_HaltChannel(it->second.channel);
}

bool SdlAudio::is_playing(const std::string& name) const {
    auto it = sounds_.find(name);
    return open_ && it != sounds_.end() && it->second.chunk && Mix_Playing(it->second.channel) != 0;
}

// The effects play on their own channels, each set to the effects' loudness; the music's is
// the mixer's music volume.
void SdlAudio::set_volumes(double music, double effects) {
    effects_volume_ = static_cast<int>(std::lround(std::clamp(effects, 0.0, 1.0) * MIX_MAX_VOLUME));
    if (!open_) return;
    for (const auto& [name, s] : sounds_)
        if (s.chunk) Mix_Volume(s.channel, effects_volume_);
    Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(music, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void SdlAudio::set_paused(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
    window_paused_ = paused;
    hold_music();
}

_Mix_Music* SdlAudio::track(const std::string& name) {
    auto it = tracks_.find(name);
    if (it == tracks_.end()) {
        it = tracks_.emplace(name, Track{}).first;
        Track& t = it->second;
        const bool plain = !name.empty() && name.find('/') == std::string::npos &&
                           name.find("..") == std::string::npos;
        const std::filesystem::path file = music_dir_ / (name + ".wav");
        std::string problem;
        if (plain)
            if (auto bytes = read_regular_file(file, problem)) {
                // The map's node keeps the bytes in place for as long as the track lives.
                t.bytes = std::move(*bytes);
                t.music = Mix_LoadMUS_RW(
                    SDL_RWFromConstMem(t.bytes.data(), static_cast<int>(t.bytes.size())), 1);
                if (!t.music) problem = Mix_GetError();
            }
        if (!t.music)
            log_.error("Music " + (plain ? file.string() : "'" + name + "'") + " cannot be loaded" +
                       (plain ? ": " + problem : std::string()) + "; it stays silent");
    }
    return it->second.music;
}

void SdlAudio::play_music(const std::string& name) {
    if (!open_ || name == wanted_track_) return;
    wanted_track_ = name;
    if (Mix_PlayingMusic()) {
        // The old track fades out (unless it is fading already); advance then starts this one.
        if (!mixer_track_.empty()) Mix_FadeOutMusic(kMusicFadeMs);
        mixer_track_.clear();
    } else {
        start_wanted_track();
    }
}

void SdlAudio::start_wanted_track() {
    mixer_track_ = wanted_track_;
    _Mix_Music* m = track(wanted_track_);
    if (!m) return;
    if (Mix_FadeInMusic(m, -1, kMusicFadeMs) != 0) {
        log_.error("Music " + wanted_track_ + " cannot play: " + Mix_GetError());
        return;
    }
    hold_music();
}

void SdlAudio::advance(double) {
    if (open_ && mixer_track_.empty() && !wanted_track_.empty() && !Mix_PlayingMusic())
        start_wanted_track();
}

std::string SdlAudio::music() const {
    return open_ && Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT ? mixer_track_
                                                                              : std::string();
}

bool SdlAudio::music_held() const {
    return open_ && Mix_PausedMusic() != 0;
}

void SdlAudio::pause_music(bool paused) {
    music_paused_ = paused;
    if (open_) hold_music();
}

void SdlAudio::hold_music() {
    if (window_paused_ || music_paused_)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

}  // namespace platform
