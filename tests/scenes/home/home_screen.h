// The home screen started on a crafted save file, with its parts at hand.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/Home.h"
#include "scenes/Shop.h"
#include "scenes/huds/TopHUD.h"
#include "tests/scenes/screen_driver.h"

namespace bonewild::testing {

struct HomeScreen : ScreenDriver {
    // `save` is the save file's text ("" for none); `os` the platform's name (empty: the
    // desktop's).
    explicit HomeScreen(const std::string& save = "", const std::string& os = "")
        : ScreenDriver(false) {
        if (!save.empty()) dir.write(GlobalData::kFileName, save);
        ctx = make_game(test_options(dir.path(), seed), [os](GameContext& c) {
            if (!os.empty()) c.platform().os_name = os;
        });
        start("Home");
    }

    Home& home() { return dynamic_cast<Home&>(*screen()); }
    Shop& shop() { return home().shop(); }
    TopHUD& top() { return home().top(); }
    std::uint64_t writes() { return ctx->data().writes(); }
    // The key a label shows, or its text when it shows a number.
    std::string key(const std::string& path) { return el<platform::Label>(path)->key(); }
    std::string text(const std::string& path) { return el<platform::Label>(path)->text(); }
    nlohmann::json saved() { return nlohmann::json::parse(save_file(), nullptr, false); }
};

}  // namespace bonewild::testing
