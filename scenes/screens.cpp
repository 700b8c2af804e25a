#include "scenes/screens.h"

#include "platform/canvas_sdl.h"
#include "platform/context.h"
#include "platform/ui_bind.h"
#include "scenes/GameOver.h"
#include "scenes/Option.h"
#include "scenes/Start.h"
#include "scenes/worlds/placeholder_world.h"

namespace bonewild {
namespace {

// A screen of class S, built from its layout. A layout that does not fit the class (an
// element missing or of another kind) is a start-up problem; building the screen then fails
// safely and the tree stays where it was.
template <class S>
platform::Tree::ScreenFactory from_layout() {
    return [](platform::Context& ctx) -> std::unique_ptr<platform::Node> {
        auto screen = std::make_unique<S>();
        if (!ctx.layouts().build(S::kLayout, *screen)) return nullptr;
        platform::UiBinder ui(*screen);
        screen->bind(ui);
        if (!ui.ok()) {
            ctx.layouts().add_problem("Layout " + std::string(S::kLayout) +
                                      ".json does not fit its screen: " + ui.problem());
            return nullptr;
        }
        return screen;
    };
}

struct ScreenEntry {
    const char* name;
    const char* layout;
    platform::Tree::ScreenFactory make;
};

std::vector<ScreenEntry> screens() {
    return {
        {"Start", Start::kLayout, from_layout<Start>()},
        {"Option", Option::kLayout, from_layout<Option>()},
        {"GameOver", GameOver::kLayout, from_layout<GameOver>()},
    };
}

}  // namespace

std::filesystem::path layout_dir() {
    return platform::asset_dir() / "layouts";
}

std::filesystem::path translation_file() {
    return platform::asset_dir() / "translations" / "translations.csv";
}

std::vector<std::string> required_layouts() {
    std::vector<std::string> out;
    for (const auto& s : screens()) out.emplace_back(s.layout);
    return out;
}

void register_screens(platform::Tree& tree) {
    platform::Context& ctx = tree.context();
    const std::string table = translation_file().string();
    if (!ctx.translation().load_file(table))
        ctx.layouts().add_problem("Translations " + table + ": cannot be read (see above)");
    auto& layouts = ctx.layouts();
    if (layouts.load_dir(layout_dir())) layouts.check(required_layouts());

    for (auto& s : screens()) {
        // Built once now, so that a layout that no longer fits its screen stops start-up.
        if (layouts.problems().empty() && !s.make(ctx))
            layouts.add_problem(std::string("Screen ") + s.name +
                                " cannot be built from its layout");
        tree.register_screen(s.name, std::move(s.make));
    }
    register_placeholder_worlds(tree);
}

}  // namespace bonewild
