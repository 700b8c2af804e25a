#include "scenes/screens.h"

#include "platform/core/assets.h"
#include "platform/core/folder_print.h"
#include "platform/core/whole_file.h"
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

// The stamp of an asset folder that passed every check, and what its fingerprint covers: the
// layouts, blueprints, sprite and clip lists and the translations.
constexpr const char* kStampFile = ".data-checked";
const std::vector<std::string> kDataEndings = {".json", ".csv"};

// The folder's fingerprint with the program's own size and time: a new build of the program
// (whose screens may want other elements) checks the folder again.
std::optional<std::uint64_t> data_print() {
    auto print = platform::folder_fingerprint(platform::asset_dir(), kDataEndings);
    std::error_code ec;
    const std::filesystem::path self = "/proc/self/exe";
    const auto size = std::filesystem::file_size(self, ec);
    if (!print || ec) return std::nullopt;
    const auto time = std::filesystem::last_write_time(self, ec).time_since_epoch().count();
    if (ec) return std::nullopt;
    return (*print ^ size) * 0x100000001b3ull ^ static_cast<std::uint64_t>(time);
}

// Whether the asset folder is, byte for byte, one that passed every check.
bool folder_as_checked() {
    const auto print = data_print();
    const auto stamp = platform::read_stamp(platform::asset_dir() / kStampFile);
    return print && stamp && *print == *stamp;
}

// Marks the folder as checked, when it can be written (an installed tree that cannot is
// checked at every start).
void stamp_folder() {
    if (const auto print = data_print())
        (void)platform::write_whole_file(platform::asset_dir() / kStampFile,
                                         platform::stamp_text(*print));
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

std::string register_screens(platform::Runtime& rt, bool check_everything) {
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
    if (!check_everything && table_ok && kit_ok && folder_as_checked()) {
        // This very folder passed every check: a screen's layout is read when it is first
        // built.
        layouts.read_on_demand(layout_dir());
        for (const auto& s : kScreens) rt.tree().register_screen(s.name, s.factory(layouts));
        for (const char* world : kWorldNames)
            rt.tree().register_screen(world, world_screen(layouts, world));
    } else {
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
        for (const char* world : kWorldNames)
            register_checked(rt, world, world_screen(layouts, world));
        if (layouts.problems().empty()) stamp_folder();
    }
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
