// The jungle started on a crafted save file, with its HUD and top bar at hand.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/timer.h"
#include "scenes/HUD.h"
#include "scenes/huds/TopHUD.h"
#include "scenes/worlds/World.h"
#include "tests/scenes/screen_driver.h"

namespace bonewild::testing {

struct HudWorld : ScreenDriver {
    // `save` is the save file's text ("" for none); `prepare` runs before the service
    // objects start (an advert service, a platform).
    explicit HudWorld(const std::string& save = "", const GameContext::Prepare& prepare = {})
        : ScreenDriver(false) {
        if (!save.empty()) dir.write(GlobalData::kFileName, save);
        ctx = make_game(test_options(dir.path(), seed), prepare);
        start("World_Jungle");
        step();
    }

    World& world() { return dynamic_cast<World&>(*screen()); }
    HUD& hud() { return *el<HUD>("HUD"); }
    TopHUD& top() { return *el<TopHUD>("HUD/TopHUD"); }
    platform::Timer& spawn_timer() { return *el<platform::Timer>("SpawnMobTimer"); }
    bool paused() { return tree().paused(); }
    std::uint64_t writes() { return ctx->data().writes(); }
    // The save file as it is now; null when there is none.
    nlohmann::json saved() { return nlohmann::json::parse(save_file(), nullptr, false); }
    // What a label shows now (its key's text in English, or its number).
    std::string text(const std::string& path) { return el<platform::Label>(path)->text(); }
};

}  // namespace bonewild::testing
