// The program run headless with a script, and start-up stopped by a broken layout.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "globals/global_params.h"
#include "platform/core/json_check.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

using bonewild::testing::run_bonewild;
using bonewild::testing::TempDir;

namespace {

// The JSON lines a run printed (its dumps), in order.
std::vector<nlohmann::json> dumps_in(const std::string& output) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(output);
    // Lines that do not start with a brace, such as log messages, are skipped. The false turns off
    // parse exceptions, so a broken dump becomes a discarded value that still counts towards the
    // size the tests assert.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{')
            out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

}  // namespace

TEST(ScriptedRun, PressingOptionResetAndOkLeavesAResetSaveFile) {
    TempDir d;
    // Level, bones and skulls all differ from what a reset leaves (30 against 1, 777 against 10,
    // one skull against none), so the checks cannot pass on an untouched file. isReviewed is the
    // one field here that outlives the reset.
    d.write("game-data.json",
            R"({"lv": 30, "bone_point": 777, "skulls": ["Skull_Kong"], "isReviewed": true})");
    d.write("demo.txt",
            "at 0.2 press Start/Option\n"
            "at 0.3 dump\n"
            "at 0.4 press Option/Reset\n"
            "at 0.5 dump\n"
            "at 0.6 press Option/ConfirmPopup/Btn_Ok\n"
            "at 0.8 dump\n");
    auto r = run_bonewild("--headless --seed 3 --data-dir " + d.path().string() + " --script " +
                          d.file("demo.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    auto file = nlohmann::json::parse(d.read("game-data.json"));
    EXPECT_EQ(file["lv"], 1);
    EXPECT_EQ(file["bone_point"], 10);
    EXPECT_EQ(file["skulls"], nlohmann::json::array());
    EXPECT_EQ(file["isReviewed"], true);
    const auto dumps = dumps_in(r.output);
    ASSERT_EQ(dumps.size(), 3u) << r.output;
    // The confirmation opens with Reset, and stays open under the toast after its OK.
    EXPECT_EQ(dumps[0]["visible"], nlohmann::json::array()) << r.output;
    EXPECT_EQ(dumps[1]["visible"], nlohmann::json::array({"ConfirmPopup"})) << r.output;
    // Pressing Reset changes nothing by itself: the 777 bones stand until the OK, and dumps[2]
    // then has 10.
    EXPECT_EQ(dumps[1]["progress"]["bone_point"], 777);
    EXPECT_EQ(dumps[2]["screen"], "Option");
    EXPECT_EQ(dumps[2]["visible"], nlohmann::json::array({"ConfirmPopup"}));
    EXPECT_EQ(dumps[2]["progress"]["bone_point"], 10);
    EXPECT_FALSE(dumps[2].contains("world")) << "not a world";
    EXPECT_FALSE(dumps[2].contains("hero"));
}

// The loop of play by script: the title, the home world and its gate, the home screen, the
// map, the jungle (its toll paid), its back-home zone, and home again; the record at each step.
TEST(ScriptedRun, TheLoopFromTheTitleToTheJungleAndBackHome) {
    TempDir d;
    // Hit points start at 60 so that the healing shows: dumps[0], in the home world, still has 60
    // and dumps[1], on the home screen, has 100. Ten bones are enough for the jungle's toll of 3.
    const std::string save = R"({"hp": 60, "bone_point": 10})";
    d.write("game-data.json", save);
    // The gaps give the hero time to walk: 2.5 s from the touch at 0.5 to the dump at 3, 6.6 s
    // going west from 5, and 1.9 s after the touch at 11.6. The gate popups show once he has
    // arrived, so a change in his speed or in the layouts can upset these times.
    d.write("loop.txt",
            "at 0.2 press Start/Start\n"
            "at 0.5 touch 320 60\n"  // the house's gate, above the hero
            "at 3 dump\n"
            "at 3.2 press World_Home/HUD/GatePopup/Btn_Ok\n"
            "at 3.5 dump\n"
            "at 3.7 press Home/Adventure\n"
            "at 3.9 press Home/ConfirmPopup/Btn_Ok\n"
            "at 4.1 press Adventure/Btn_World_Jungle\n"
            "at 4.3 dump\n"
            "at 4.5 press Adventure/Panel/Btn_Go\n"
            "at 4.7 dump\n"
            "at 5 touch 10 220\n"  // west, toward the back-home zone
            "at 11.6 touch 183 180\n"
            "at 13.5 dump\n"
            "at 13.7 press World_Jungle/HUD/GatePopup/Btn_Ok\n"
            "at 14 dump\n");
    auto r = run_bonewild("--headless --seed 1 --data-dir " + d.path().string() + " --script " +
                          d.file("loop.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const auto dumps = dumps_in(r.output);
    // The stops in order are the home world, the home screen, the map, the jungle, its gate popup
    // and the home screen again. The assertion ends the test on a wrong count, as the indexes
    // below could run past the end.
    ASSERT_EQ(dumps.size(), 6u) << r.output;
    EXPECT_EQ(dumps[0]["screen"], "World_Home");
    EXPECT_EQ(dumps[0]["visible"], nlohmann::json::array({"HUD/GatePopup"}));
    EXPECT_EQ(dumps[0]["progress"]["hp"], 60);
    EXPECT_EQ(dumps[1]["screen"], "Home");
    EXPECT_EQ(dumps[1]["progress"]["hp"], 100) << "healed at home";
    EXPECT_EQ(dumps[1]["home"]["hud"]["hp"], 100);
    EXPECT_EQ(dumps[1]["home"]["hud"]["bones"], 10);
    EXPECT_EQ(dumps[2]["screen"], "Adventure");
    EXPECT_EQ(dumps[2]["visible"], nlohmann::json::array({"Panel"}));
    // The whole object is compared, so a key added to this part of the dump has to be added here
    // as well. The entry asks for 3 bones and the record holds 10, hence not_enough_bones is
    // false.
    EXPECT_EQ(dumps[2]["adventure"]["info"], nlohmann::json::parse(R"({"entry": "jungle",
        "title": "ADVENTURE_INFO_TITLE_JUNGLE", "picture": "textures/adventures/info_jungle.png",
        "lv": 1, "bones": 3, "not_enough_lv": false, "not_enough_bones": false,
        "go_alpha": 1.0})"));
    EXPECT_EQ(dumps[3]["screen"], "World_Jungle");
    EXPECT_EQ(dumps[3]["progress"]["bone_point"], 7) << "the toll";
    EXPECT_EQ(dumps[3]["hud"]["bones"], 7);
    EXPECT_EQ(dumps[4]["visible"], nlohmann::json::array({"HUD/GatePopup"})) << dumps[4]["hero"];
    EXPECT_EQ(dumps[5]["screen"], "Home");
    EXPECT_EQ(dumps[5]["progress"]["bone_point"], 7);
    // No save moment on the way: the record is still unsaved when the run ends, which keeps it.
    EXPECT_NE(r.output.find("Saving the progress made since the last save"), std::string::npos)
        << r.output;
    // The file is compared with the last dump as a whole, so what was still unsaved at 14 s, such
    // as the 7 bones left after the toll, must have reached the disk by the end of the run.
    EXPECT_EQ(nlohmann::json::parse(d.read("game-data.json")), dumps[5]["progress"]);
}

// Things spawned into the jungle show in the dump, one frame after they were asked for.
TEST(ScriptedRun, ThingsSpawnedInAWorldShowInItsDump) {
    TempDir d;
    // The dump at 0.9 s is late enough for the pig's "Spawn" clip to be over and early enough for
    // the world's name to be still showing. The fractions 20.5 and 640.25 are exact in binary, so
    // EXPECT_EQ can compare the positions.
    d.write("world.txt",
            "at 0 spawn Mob_Pig 600 20.5\n"
            "at 0 spawn Drop_Bone 640.25 -500\n"
            "at 0.9 dump\n");
    auto r = run_bonewild("--headless --seed 3 --scene World_Jungle --data-dir " +
                          d.path().string() + " --script " + d.file("world.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const auto dumps = dumps_in(r.output);
    ASSERT_EQ(dumps.size(), 1u) << r.output;
    const auto& dump = dumps[0];
    EXPECT_EQ(dump["screen"], "World_Jungle");
    // The world's name shows for its first 2 seconds.
    EXPECT_EQ(dump["visible"], nlohmann::json::array({"HUD/WorldName"}));
    EXPECT_EQ(dump["progress"]["lv"], 1);
    EXPECT_EQ(dump["hud"], nlohmann::json::parse(R"({"lv": 1, "hp": 100, "max_hp": 100, "xp": 0,
        "xp_max": 100, "bones": 10, "kill_counter": "0 / 8", "skull_charge": null, "skull_ready": false,
        "panel": {"skull": null, "item": null, "skulls": [], "items": {}}})"));
    const auto& world = dump["world"];
    EXPECT_EQ(world["cnt_kill"], 0);
    EXPECT_EQ(world["paused"], false);
    // Grouping keeps the dump's order within a type, which the check on the third Nature_Tree
    // relies on. A type that is absent gets an empty list from operator[], so the size checks stop
    // the test before an element is read.
    std::map<std::string, std::vector<nlohmann::json>> by_type;
    for (const auto& t : world["things"]) by_type[t.value("type", "?")].push_back(t);
    ASSERT_EQ(by_type["Mob_Pig"].size(), 1u) << world.dump();
    ASSERT_EQ(by_type["Drop_Bone"].size(), 1u) << world.dump();
    const auto& pig = by_type["Mob_Pig"][0];
    EXPECT_EQ(pig["name"].get<std::string>().rfind("Mob_Pig_", 0), 0u) << pig;
    EXPECT_EQ(pig["x"], 600.0);
    EXPECT_EQ(pig["y"], 20.5);
    EXPECT_EQ(pig["hp"], bonewild::GlobalParams::HP_MOB_PIG);
    EXPECT_EQ(pig["max_hp"], bonewild::GlobalParams::HP_MOB_PIG);
    EXPECT_EQ(pig["dead"], false);
    EXPECT_EQ(pig["friend"], false);
    EXPECT_EQ(pig["clip"], "Idle");  // after its "Spawn"
    const auto& bone = by_type["Drop_Bone"][0];
    EXPECT_EQ(bone["x"], 640.25);
    EXPECT_EQ(bone["y"], -500.0);  // a pickup is not held inside the bounds
    for (const char* key : {"hp", "max_hp", "dead", "friend"})
        EXPECT_FALSE(bone.contains(key)) << key;
    EXPECT_TRUE(bone.contains("clip"));
    // The layout's own things come first, in tree order, the hero with the record's hit points.
    const auto& hero = world["things"][0];
    EXPECT_EQ(hero["name"], "Player");
    EXPECT_EQ(hero["type"], "Player");
    EXPECT_EQ(hero["hp"], dump["progress"]["hp"]);
    EXPECT_EQ(hero["friend"], false);
    EXPECT_EQ(world["things"].back()["type"], "Drop_Bone");
    // The assertion keeps index 2 from running past a short list. The names count from 1, so index
    // 2 is Nature_Tree_3.
    ASSERT_GT(by_type["Nature_Tree"].size(), 3u);
    EXPECT_EQ(by_type["Nature_Tree"][2]["name"], "Nature_Tree_3");
}

// Refused when the command runs: exit 1 naming the line; a malformed line before the game
// starts: exit 2.
TEST(ScriptedRun, ASpawnOutsideAWorldOrOfATypeThatDoesNotSpawnFailsNamingTheLine) {
    struct Case {
        const char* scene;
        const char* script;
        int exit_code;
        // Searched for anywhere in the output, so it may be just the beginning of a message, as
        // with "cannot spawn Player: no type".
        const char* expected;
    };
    const Case cases[] = {
        {"Start", "at 0 dump\nat 0.1 spawn Mob_Pig 10 20\n", 1,
         "s.txt:2: cannot spawn Mob_Pig: the screen Start is not a world"},
        {"World_Jungle", "at 0 spawn Mob_Nope 10 20\n", 1,
         "s.txt:1: cannot spawn Mob_Nope: no type \"Mob_Nope\" that spawns"},
        // Real types that are placed by layouts, not spawned.
        {"World_Jungle", "at 0.2 spawn Nature_Tree 10 20\n", 1,
         "s.txt:1: cannot spawn Nature_Tree: no type"},
        {"World_Jungle", "at 0 spawn Player 10 20\n", 1, "s.txt:1: cannot spawn Player: no type"},
        {"World_Jungle", "at 0 spawn Mob_Pig 10\n", 2, "s.txt:1: spawn takes a type and two"},
    };
    for (const auto& c : cases) {
        TempDir d;
        d.write("s.txt", c.script);
        auto r = run_bonewild("--headless --scene " + std::string(c.scene) + " --data-dir " +
                              d.path().string() + " --script " + d.file("s.txt"));
        EXPECT_EQ(r.exit_code, c.exit_code) << c.script << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    }
}

// A new user with no home: the reset is refused, and nothing lands where the program started.
TEST(ScriptedRun, WithNoDataDirectoryAResetSavesNothingAndStartUpSaysSo) {
    // The program starts in this directory, so the relative reset.txt is found here, and a save
    // file written to the starting place would show up in the count at the end.
    TempDir d;
    d.write("reset.txt",
            "at 0.5 press Start/Option\n"
            "at 1 press Option/Reset\n"
            "at 1.5 press Option/ConfirmPopup/Btn_Ok\n"
            "at 2 dump\n");
    auto r =
        bonewild::testing::run_bonewild_bare(d.path().string(), "--headless --script reset.txt");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.find("[error] No data directory"), 0u) << r.output;  // the first line
    EXPECT_NE(r.output.find("The progress could not be saved"), std::string::npos) << r.output;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.path()),
                            std::filesystem::directory_iterator()),
              1);  // only the script
}

// The two exit codes tell when the fault is found. Start/Nope is well formed and fails when the
// press looks for its element, which gives 1; jump is refused while the script is read, which
// gives 2.
TEST(ScriptedRun, AnUnknownElementOrABadLineFailsNamingIt) {
    TempDir d;
    d.write("bad_path.txt", "at 0 press Start/Nope\n");
    auto r = run_bonewild("--headless --data-dir " + d.path().string() + " --script " +
                          d.file("bad_path.txt"));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.output.find("bad_path.txt:1: no element Start/Nope"), std::string::npos)
        << r.output;
    d.write("bad_line.txt", "at 0 jump\n");
    r = run_bonewild("--headless --data-dir " + d.path().string() + " --script " +
                     d.file("bad_line.txt"));
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("bad_line.txt:1: unknown command \"jump\""), std::string::npos)
        << r.output;
}

// Each case damages one file in a fresh copy of the assets, runs the program and checks the exit
// code, the message naming the file and the place, and a closing line that blames the right kind
// of asset and neither of the other two.
TEST(StartUp, AMissingOrBrokenLayoutTableOrBlueprintStopsItNamingTheFileAndThePlace) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(BONEWILD_BINARY_DIR) / "assets";
    struct Case {
        const char* file;  // in the asset folder
        const char* text;  // null: the file is removed
        const char* expected;
        const char* closing;  // what the last line blames
    };
    // What the closing line blames, after "cannot start: see the problems with ".
    const char* layouts = "the layouts in ";
    const char* table = "the translation table ";
    const char* prints = "the blueprints in ";
    // The jungle with its hero starting far outside its bounds.
    auto jungle = nlohmann::json::parse(
        platform::read_text_file(built / "layouts" / "worlds" / "World_Jungle.json").value_or(""),
        nullptr, false);
    // A layout that could not be read comes through value_or as empty text and parses to a
    // discarded value, so the test stops here, before the loop below edits it.
    ASSERT_TRUE(jungle.is_object() && jungle["children"].is_array());
    for (auto& e : jungle["children"])
        if (e["name"] == "StartPos") e["position"] = {5000, 5000};
    // The text is kept in a variable because its case stores just the pointer from c_str(); astray
    // has to outlive the loop over the cases.
    const std::string astray = jungle.dump();
    const Case cases[] = {
        {"layouts/Option.json", nullptr, "Option.json: missing", layouts},
        {"layouts/Option.json", "{\"children\": [\n{\"name\": \"X\",, }]}", "Option.json: line 2",
         layouts},
        {"layouts/Start.json",
         R"({"children": [{"name": "Start", "kind": "button", "rect": [1, 2]}]})",
         "Start.json: element Start: \"rect\" must be 4 numbers", layouts},
        {"layouts/GameOver.json", R"({"children": []})",
         "GameOver.json does not fit its screen: no timer Timer", layouts},
        {"translations/translations.csv", "key,en\nA,\"unterminated\n",
         "translations.csv: unterminated quote", table},
        {"translations/translations.csv", nullptr, "Cannot open the translation table", table},
        {"blueprints/things.json", "{\"types\": {\"Mob_Pig\": {\"root\": \"moving\"}}}",
         "things.json: type \"Mob_Pig\": \"shape\" is needed by a body or an area", prints},
        {"layouts/worlds/World_Desert.json", nullptr, "worlds/World_Desert.json: missing", layouts},
        {"layouts/worlds/World_Jungle.json", astray.c_str(),
         "World_Jungle.json: StartPos (5000, 5000) lies outside the bounds", layouts},
    };
    for (const auto& c : cases) {
        TempDir assets, data;
        fs::copy(built / "layouts", assets.path() / "layouts", fs::copy_options::recursive);
        fs::copy(built / "translations", assets.path() / "translations",
                 fs::copy_options::recursive);
        fs::copy(built / "blueprints", assets.path() / "blueprints", fs::copy_options::recursive);
        // The folder must exist before sprites.json is copied: fs::copy puts a file into an
        // existing directory, but would otherwise create a file called textures.
        fs::create_directories(assets.path() / "textures");
        fs::copy(built / "textures" / "sprites.json", assets.path() / "textures");
        if (c.text)
            assets.write(c.file, c.text);
        else
            fs::remove(assets.path() / c.file);
        ::setenv("BONEWILD_ASSET_DIR", assets.path().c_str(),
                 1);  // the program reads its layouts there
        // The child process inherits BONEWILD_ASSET_DIR. It is unset straight after, so that later
        // runs do not look in this case's temporary folder.
        auto r = run_bonewild("--headless --frames 1 --data-dir " + data.path().string());
        ::unsetenv("BONEWILD_ASSET_DIR");
        EXPECT_EQ(r.exit_code, 1) << c.file << "\n" << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        // This takes the text from the last "bonewild: " to the end, leaving out the problems
        // printed before it. With no such text, substr gets npos and throws, which fails the test.
        const std::string closing = r.output.substr(r.output.rfind("bonewild: "));
        EXPECT_NE(closing.find(std::string("cannot start: see the problems with ") + c.closing),
                  std::string::npos)
            << closing;
        // The folder blamed is the one of the asset folder that holds the file.
        EXPECT_NE(closing.find((assets.path() / *fs::path(c.file).begin()).string()),
                  std::string::npos)
            << closing;
        // Pointers are compared here, not texts, which works because each case's closing is a copy
        // of one of these three variables.
        for (const char* other : {layouts, table, prints}) {
            if (other == c.closing) continue;
            EXPECT_EQ(closing.find(other), std::string::npos) << closing;
        }
    }
}
