#include "globals/game_context.h"

#include <cstdlib>

#include "globals/global.h"
#include "globals/global_data.h"
#include "platform/core/simulated_ads.h"

namespace bonewild {

GameContext::GameContext(platform::Options opts, const Prepare& prepare)
    : platform::Runtime(std::move(opts)) {
    if (prepare) prepare(*this);
    // On the desktop, `--platform Android` brings the simulated advert service.
    if (platform().os_name == "Android" && !ads())
        set_ads(std::make_unique<platform::SimulatedAds>(options().ads_fail));
    data_ = std::make_unique<GlobalData>(storage(), log());
    // The save moments of a frame (a king's bones land together) are written once, after the
    // frame's adds, removes and drawing, so the save is on disk before the next frame starts.
    tree().add_frame_hook([this](double) { data_->save_requested(); });
    utils_ = std::make_unique<GlobalUtils>(*this);
    // Without a file the settings take the system's language; a --lang is for this run only.
    const char* locale = std::getenv("LANG");
    settings_ = std::make_unique<Settings>(
        storage(), log(), platform::Translation::language_from_locale(locale ? locale : ""));
    // With --lang, the settings' language waits until the player picks one.
    if (options().lang) applied_language_ = settings_->values().language;
    settings_->changed.connect([this] { apply_settings(); });
    apply_settings();
    global_ =
        static_cast<Global*>(tree().add_service_node(std::make_unique<Global>(*this, *data_)));
}

void GameContext::apply_settings() {
    const SettingsValues& v = settings_->values();
    audio().set_volumes(settings_->music_gain(), settings_->effects_gain());
    if (v.language != applied_language_) translation().set_language(v.language);
    applied_language_ = v.language;
    if (full_screen_) full_screen_(v.full_screen);
}

GameContext::~GameContext() {
    shut_down_tree();
    // A save asked for outside a frame (or by a node leaving just now) still lands.
    data_->save_requested();
}

GameContext& game(const platform::Node& node) {
    return static_cast<GameContext&>(node.context());
}

}  // namespace bonewild
