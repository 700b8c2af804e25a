// Each kind of thing finds some of its parts by name: a blueprint that lacks one is refused at
// start, naming the type and the part, instead of making a hero that never hits.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "scenes/kit/thing_factory.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using bonewild::testing::TempDir;

const fs::path kBuilt = fs::path(BONEWILD_BINARY_DIR) / "assets";

// The game's blueprints, sprite list and clip file, with the area `area` of `type` removed.
void write_assets_without(const TempDir& dir, const std::string& type, const std::string& area) {
    fs::copy(kBuilt / "blueprints", dir.path() / "blueprints", fs::copy_options::recursive);
    fs::create_directories(dir.path() / "textures");
    fs::copy(kBuilt / "textures" / "sprites.json", dir.path() / "textures");
    nlohmann::json prints;
    std::ifstream(kBuilt / "blueprints" / "things.json") >> prints;
    auto& entry = prints["types"][type];
    // Null takes the template's area away; a type whose template has no areas just drops it.
    const nlohmann::json& templates = prints["templates"];
    const std::string tmpl = entry.value("template", "");
    if (templates.contains(tmpl) && templates[tmpl].contains("areas"))
        entry["areas"][area] = nullptr;
    else
        entry["areas"].erase(area);
    std::ofstream(dir.path() / "blueprints" / "things.json") << prints.dump(1);
}

TEST(BlueprintParts, ABlueprintWithoutAPartItsKindNeedsIsRefusedNamingBoth) {
    bonewild::ThingFactory game;
    EXPECT_EQ(game.load(kBuilt), std::nullopt);
    const std::pair<const char*, const char*> cases[] = {
        {"Player", "AttackArea"},          {"Mob_Pig", "FinderArea"},
        {"Mob_Pig", "AttackArea"},         {"Mob_Friend_Rabbit", "AttackArea"},
        {"King_Cat", "FinderArea"},        {"Missile_Arrow", "HitArea"},
        {"Building_HomeHouse", "GateArea"}};
    for (const auto& [type, area] : cases) {
        TempDir dir;
        write_assets_without(dir, type, area);
        bonewild::ThingFactory factory;
        const auto problem = factory.load(dir.path());
        ASSERT_TRUE(problem) << type << " " << area;
        EXPECT_NE(problem->find("things.json: type \"" + std::string(type) +
                                "\" lacks the area \"" + area + "\" that its kind needs"),
                  std::string::npos)
            << *problem;
    }
}

TEST(BlueprintParts, AHeroWithoutItsAttackAreaStopsTheStart) {
    TempDir assets, data;
    fs::copy(kBuilt, assets.path(), fs::copy_options::recursive);
    fs::remove_all(assets.path() / "blueprints");
    fs::remove(assets.path() / "textures" / "sprites.json");
    write_assets_without(assets, "Player", "AttackArea");
    ::setenv("BONEWILD_ASSET_DIR", assets.path().c_str(), 1);  // the program reads there
    auto r = bonewild::testing::run_bonewild("--headless --frames 1 --data-dir '" +
                                             data.path().string() + "'");
    ::unsetenv("BONEWILD_ASSET_DIR");
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("type \"Player\" lacks the area \"AttackArea\""), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("Started on screen"), std::string::npos) << r.output;
}

}  // namespace
