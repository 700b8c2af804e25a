/*
 * Passes the game's sound calls on to the page's `Module.bwAudio` object through small JavaScript
 * functions. Whether that object is present and working is asked once, in the constructor, and
 * kept in `open_`. Every later call checks `open_` first, so without sound the calls do nothing
 * and `is_playing()` answers false.
 */
#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/core/log.h"

// clang-format off
EM_JS(int, bw_audio_open, (), { return Module.bwAudio && Module.bwAudio.ok() ? 1 : 0; });
// `UTF8ToString` makes a JavaScript string from the C one, so the page keeps no pointer into the
// caller's memory.
EM_JS(void, bw_audio_play, (const char* name), { Module.bwAudio.play(UTF8ToString(name)); });
EM_JS(void, bw_audio_stop, (const char* name), { Module.bwAudio.stop(UTF8ToString(name)); });
EM_JS(int, bw_audio_playing, (const char* name), {
    return Module.bwAudio.playing(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(void, bw_audio_music, (const char* name), { Module.bwAudio.music(UTF8ToString(name)); });
// `!!` turns the C integer into a real JavaScript boolean.
EM_JS(void, bw_audio_hold_music, (int held), { Module.bwAudio.holdMusic(!!held); });
EM_JS(void, bw_audio_volumes, (double music, double effects), {
    Module.bwAudio.volumes(music, effects);
});
EM_JS(void, bw_audio_pause, (int paused), { Module.bwAudio.pause(!!paused); });
// clang-format on

namespace platform {
namespace {

// Only plain names: a sound id never reaches outside the sound folder.
bool plain(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

// The functions that use `Module.bwAudio` do not test for it themselves and would throw if it were
// undefined, so they must stay behind `open_`.
WebAudio::WebAudio(Log& log) : open_(bw_audio_open() != 0) {
    if (!open_) log.info("No Web Audio in this browser; the game runs silent");
}

void WebAudio::play(const std::string& sound) {
    if (open_ && plain(sound)) bw_audio_play(sound.c_str());
}

void WebAudio::stop(const std::string& sound) {
    if (open_ && plain(sound)) bw_audio_stop(sound.c_str());
}

bool WebAudio::is_playing(const std::string& sound) const {
    return open_ && plain(sound) && bw_audio_playing(sound.c_str()) != 0;
}

void WebAudio::play_music(const std::string& track) {
    // Asking again for the current track is ignored, so the page is not told to start it anew. A
    // refused name leaves `track_` as it was.
    if (!open_ || track == track_ || !plain(track)) return;
    track_ = track;
    bw_audio_music(track.c_str());
}

void WebAudio::pause_music(bool paused) {
    // Holds the music only; `set_paused()` goes through a separate call to the page, and neither
    // changes `track_`.
    if (open_) bw_audio_hold_music(paused);
}

void WebAudio::set_volumes(double music, double effects) {
    // Volumes outside 0 to 1 are brought to the nearer end: 1.5 is sent as 1.
    if (open_) bw_audio_volumes(std::clamp(music, 0.0, 1.0), std::clamp(effects, 0.0, 1.0));
}

void WebAudio::set_paused(bool paused) {
    if (open_) bw_audio_pause(paused);
}

}  // namespace platform
