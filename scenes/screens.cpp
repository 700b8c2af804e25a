#include "scenes/screens.h"

#include "platform/core/assets.h"
#include "platform/ui/bind.h"
#include "scenes/Adventure.h"
#include "scenes/GameOver.h"
#include "scenes/HUD.h"
#include "scenes/Home.h"
#include "scenes/ItemAndEquip.h"
#include "scenes/Option.h"
#include "scenes/Settings.h"
#include "scenes/Start.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/screen_music.h"
#include "scenes/world_kit.h"
#include "scenes/worlds/World.h"
#include "scenes/worlds/world_checks.h"
#include "scenes/worlds/world_names.h"

namespace bonewild {
namespace {

// A screen built from its layout. A layout that does not fit the class (an element missing
// or of another kind) is a start-up problem; building the screen then fails safely and the
// tree stays where it was.
template <class S>
std::unique_ptr<platform::Node> built(platform::LayoutLibrary& layouts, const std::string& layout,
                                      std::unique_ptr<S> screen) {
    if (!layouts.build(layout, *screen)) return nullptr;
    platform::UiBinder ui(*screen);
    screen->bind(ui);
    if (!ui.ok()) {
        layouts.add_problem("Layout " + layout + ".json does not fit its screen: " + ui.problem());
        return nullptr;
    }
    return screen;
}

template <class S>
platform::Tree::ScreenFactory from_layout(platform::LayoutLibrary& layouts) {
    return [&layouts](platform::Context&) {
        return built(layouts, S::kLayout, std::make_unique<S>());
    };
}

// A world screen: the World class on the world's own layout, worlds/<name>.
platform::Tree::ScreenFactory world_screen(platform::LayoutLibrary& layouts, std::string name) {
    return [&layouts, name](platform::Context&) {
        return built(layouts, world_layout(name), std::make_unique<World>(name));
    };
}

// Builds a screen once now, so that a layout that no longer fits its screen stops start-up.
void register_checked(platform::Runtime& rt, const std::string& name,
                      platform::Tree::ScreenFactory make) {
    auto& layouts = rt.layouts();
    if (layouts.problems().empty() && !make(rt))
        layouts.add_problem("Screen " + name + " cannot be built from its layout");
    rt.tree().register_screen(name, std::move(make));
}

struct ScreenEntry {
    const char* name;
    const char* layout;
    platform::Tree::ScreenFactory (*factory)(platform::LayoutLibrary&);
};

constexpr ScreenEntry kScreens[] = {
    {"Start", Start::kLayout, from_layout<Start>},
    {"Option", Option::kLayout, from_layout<Option>},
    {"Settings", SettingsScreen::kLayout, from_layout<SettingsScreen>},
    {"GameOver", GameOver::kLayout, from_layout<GameOver>},
    {"Home", Home::kLayout, from_layout<Home>},
    {"Adventure", Adventure::kLayout, from_layout<Adventure>},
};

}  // namespace

std::filesystem::path layout_dir() {
    return platform::asset_dir() / "layouts";
}

std::filesystem::path translation_file() {
    return platform::asset_dir() / "translations" / "translations.csv";
}

std::vector<std::string> required_layouts() {
    std::vector<std::string> out;
    for (const auto& s : kScreens) out.emplace_back(s.layout);
    out.emplace_back(HUD::kLayout);
    out.emplace_back(ItemAndEquip::kLayout);
    for (const char* world : kWorldNames) out.push_back(world_layout(world));
    return out;
}

std::string register_screens(platform::Runtime& rt) {
    const std::string table = translation_file().string();
    auto& layouts = rt.layouts();
    const bool table_ok = rt.translation().load_file(table);
    if (!table_ok) layouts.add_problem("Translations " + table + ": cannot be read (see above)");
    const std::size_t before_kit = layouts.problems().size();
    if (auto problem = install_world_kit(rt)) layouts.add_problem(*problem);
    const bool kit_ok = layouts.problems().size() == before_kit;
    // The settings page, nested in the world's HUD as the pause menu's overlay.
    layouts.register_kind(SettingsScreen::kKind, [](const std::string& name) {
        return std::make_unique<SettingsScreen>(name);
    });
    const std::size_t before_layouts = layouts.problems().size();
    // Layouts are built from the blueprints: without them a trial build would only repeat
    // the blueprints' problem.
    if (layouts.load_dir(layout_dir()) && kit_ok) {
        // The worlds are built once below, as their screens; a build's errors are logged.
        std::vector<std::string> worlds;
        for (const char* world : kWorldNames) worlds.push_back(world_layout(world));
        layouts.check(required_layouts(), worlds);
        if (const ThingFactory* factory = thing_factory(rt))
            for (const char* world : kWorldNames) check_world_layout(layouts, world, *factory);
    }

    for (const auto& s : kScreens) register_checked(rt, s.name, s.factory(layouts));
    for (const char* world : kWorldNames) register_checked(rt, world, world_screen(layouts, world));
    follow_screen_music(rt);

    std::string broken;
    if (!table_ok) broken = "the translation table " + table;
    if (!kit_ok)
        broken += (broken.empty() ? "" : " and ") + std::string("the blueprints in ") +
                  (platform::asset_dir() / "blueprints").string();
    if (layouts.problems().size() > before_layouts)
        broken += (broken.empty() ? "" : " and ") + std::string("the layouts in ") +
                  layout_dir().string();
    if (broken.empty() && !layouts.problems().empty()) broken = "the layouts";
    return broken;
}

}  // namespace bonewild
