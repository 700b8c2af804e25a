/*
 * Builds a game's services from its options and drives its tree in fixed steps. The log comes
 * first because storage and translation take a reference to it. A frame hook passes each frame's
 * time on to the clock, audio and adverts.
 */
#include "platform/core/context.h"

#include <cmath>
#include <cstdlib>
#include <system_error>

namespace platform {

// A directory the user names is taken from the working directory at start-up, once: a later
// change of directory never moves the save file.
std::filesystem::path Context::resolve_data_dir(const Options& opts) {
    std::filesystem::path given;
    if (opts.data_dir)
        given = *opts.data_dir;
    else if (const char* env = std::getenv("BONEWILD_DATA_DIR"); env && *env)
        given = env;
    else
        return Storage::default_dir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::error_code ec;
    // If the working directory can't be read, the path is kept as given.
    std::filesystem::path absolute = std::filesystem::absolute(given, ec);
    return ec ? given : absolute;
}

Context::Context(Options opts) : opts_(std::move(opts)) {
    log_ = std::make_unique<Log>();
    if (opts_.capture_log) log_->capture(true);
    random_ = std::make_unique<RandomService>(opts_.seed);
    if (opts_.seed)
        clock_ = std::make_unique<GameClock>(opts_.clock.value_or(ClockTime{}));
    else
        clock_ = std::make_unique<SystemClock>();
    storage_ = std::make_unique<Storage>(resolve_data_dir(opts_), *log_);
    translation_ = std::make_unique<Translation>(*log_);
    if (opts_.lang)
        translation_->set_language(*opts_.lang);
    else if (const char* lang = std::getenv("LANG"))
        translation_->set_language(Translation::language_from_locale(lang));
    if (opts_.platform) platform_.os_name = *opts_.platform;
    audio_ = std::make_unique<RecordingAudio>();
    opener_ = std::make_unique<RecordingOpener>();
    tree_ = std::make_unique<Tree>(*this);
    // The hook looks the services up through `this` each frame, so one replaced later by a setter
    // still gets its time.
    tree_->add_frame_hook([this](double dt) {
        clock_->advance(dt);
        audio_->advance(dt);
        if (ads_) ads_->advance(dt);
    });
}

Context::~Context() {
    // Nodes are cleared while all the services still exist.
    shut_down_tree();
}

void Context::shut_down_tree() {
    if (tree_) tree_->clear();
}

void Context::step_frames(long frames) {
    for (long i = 0; i < frames; ++i) tree_->frame(Tree::kPhysicsStep);
}

void Context::step_seconds(double seconds) {
    // Rounds to the nearest whole frame, as the division may fall just short: 0.1 s gives 6 frames
    // of 1/60 s, and anything under half a step gives none.
    step_frames(static_cast<long>(std::llround(seconds / Tree::kPhysicsStep)));
}

}  // namespace platform
