#include "scenes/screens.h"

#include "platform/core/assets.h"
#include "platform/ui/bind.h"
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
platform::Tree::ScreenFactory from_layout(platform::LayoutLibrary& layouts) {
    return [&layouts](platform::Context&) -> std::unique_ptr<platform::Node> {
        auto screen = std::make_unique<S>();
        if (!layouts.build(S::kLayout, *screen)) return nullptr;
        platform::UiBinder ui(*screen);
        screen->bind(ui);
        if (!ui.ok()) {
            layouts.add_problem("Layout " + std::string(S::kLayout) +
                                ".json does not fit its screen: " + ui.problem());
            return nullptr;
        }
        return screen;
    };
}

struct ScreenEntry {
    const char* name;
    const char* layout;
    platform::Tree::ScreenFactory (*factory)(platform::LayoutLibrary&);
};

constexpr ScreenEntry kScreens[] = {
    {"Start", Start::kLayout, from_layout<Start>},
    {"Option", Option::kLayout, from_layout<Option>},
    {"GameOver", GameOver::kLayout, from_layout<GameOver>},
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
    return out;
}

std::string register_screens(platform::Runtime& rt) {
    const std::string table = translation_file().string();
    auto& layouts = rt.layouts();
    const bool table_ok = rt.translation().load_file(table);
    if (!table_ok) layouts.add_problem("Translations " + table + ": cannot be read (see above)");
    const std::size_t before_layouts = layouts.problems().size();
    if (layouts.load_dir(layout_dir())) layouts.check(required_layouts());

    for (const auto& s : kScreens) {
        auto make = s.factory(layouts);
        // Built once now, so that a layout that no longer fits its screen stops start-up.
        if (layouts.problems().empty() && !make(rt))
            layouts.add_problem(std::string("Screen ") + s.name +
                                " cannot be built from its layout");
        rt.tree().register_screen(s.name, std::move(make));
    }
    register_placeholder_worlds(rt.tree());

    std::string broken;
    if (!table_ok) broken = "the translation table " + table;
    if (layouts.problems().size() > before_layouts)
        broken += (broken.empty() ? "" : " and ") + std::string("the layouts in ") +
                  layout_dir().string();
    if (broken.empty() && !layouts.problems().empty()) broken = "the layouts";
    return broken;
}

}  // namespace bonewild
