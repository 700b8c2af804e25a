// The HUD's banners (each for its time from its last opening, with its sound), the kill
// counter by the world's name, and the world's start-up as the HUD leaves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/core/assets.h"
#include "platform/core/clip_player.h"
#include "platform/ui/picture.h"
#include "scenes/huds/AnimatedControl.h"
#include "tests/scenes/hud/hud_world.h"

using bonewild::HUD;
using bonewild::testing::HudWorld;

TEST(HudStart, AWorldBeginsRunningWithItsNameTheCounterAndNoSkullPower) {
    HudWorld w;
    EXPECT_FALSE(w.paused());
    EXPECT_TRUE(w.shown("HUD/WorldName"));
    EXPECT_EQ(w.el<platform::Label>("HUD/WorldName/Text")->key(), "WORLD_NAME_JUNGLE");
    EXPECT_EQ(w.text("HUD/WorldName/Text"), "Jungle");
    EXPECT_TRUE(w.shown("HUD/KillCounter"));
    EXPECT_EQ(w.text("HUD/KillCounter/Cnt"), "0 / 8");
    for (const char* hidden :
         {"HUD/BottomRightHUD/SkullPowerBtn", "HUD/BottomRightHUD/SkullPowerLight",
          "HUD/BottomRightHUD/ChargeNum", "HUD/ItemAndEquipBg", "HUD/AddBonePopup", "HUD/GatePopup",
          "HUD/LevelUp", "HUD/KingIsComing", "HUD/GetSkull"})
        EXPECT_FALSE(w.shown(hidden)) << hidden;
    w.step_seconds(HUD::kWorldNameSeconds - 0.05);
    EXPECT_TRUE(w.shown("HUD/WorldName"));
    w.step_seconds(0.1);
    EXPECT_FALSE(w.shown("HUD/WorldName"));

    // Each kill of the hero's side counts on the counter, past the target too.
    for (int i = 0; i < 9; ++i) w.world()._on_Player_kill();
    EXPECT_EQ(w.text("HUD/KillCounter/Cnt"), "9 / 8");
}

// Hidden in the home world and grandpa's house; elsewhere the count against the kill target
// of the world whose name the screen's contains.
TEST(HudStart, TheKillCounterFollowsTheWorldsName) {
    struct Case {
        const char* screen;
        std::int64_t kills;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"World_Home", 0, std::nullopt},
        {"World_GrandpaHouse", 3, std::nullopt},
        {"World_Jungle", 0, "0 / 8"},
        {"World_DangerousBridge", 0, "0 / 1"},
        {"World_CherryBlossom", 3, "3 / 0"},
        {"World_TreasureIsland", 0, "0 / 0"},
        {"World_DinoIsland", 21, "21 / 20"},
        {"World_Nowhere", 2, ""},  // shown, its count left as it was
    };
    for (const Case& c : cases)
        EXPECT_EQ(HUD::kill_counter_text(c.screen, c.kills), c.text) << c.screen;

    // The banner's key by exact equality.
    EXPECT_EQ(HUD::world_name_key("World_Home"), "WORLD_NAME_HOME");
    EXPECT_EQ(HUD::world_name_key("World_GrandpaHouse"), "WORLD_NAME_GRANDPAS_HOUSE");
    EXPECT_EQ(HUD::world_name_key("World_DinoIsland"), "WORLD_NAME_DINO_ISLAND");
    EXPECT_EQ(HUD::world_name_key("World_Jungle2"), "");
    EXPECT_EQ(HUD::world_name_key(""), "");
}

// Each banner hides its time after its last opening; reopening restarts the wait.
TEST(HudBanners, EachShowsForItsTimeFromItsLastOpeningWithItsSound) {
    struct Case {
        const char* path;
        double seconds;
        const char* sound;  // none: 0 plays
        std::function<void(HUD&)> open;
    };
    const Case cases[] = {
        {"HUD/WorldName", HUD::kWorldNameSeconds, nullptr, [](HUD& h) { h._open_world_name(); }},
        {"HUD/LevelUp", HUD::kLevelUpSeconds, "Sound_Congrats", [](HUD& h) { h._lv_up(1); }},
        {"HUD/KingIsComing", HUD::kKingIsComingSeconds, "Sound_Warning",
         [](HUD& h) { h._open_king_is_coming(); }},
        {"HUD/GetSkull", HUD::kGetSkullSeconds, "Sound_Congrats",
         [](HUD& h) { h._open_get_skull("Skull_Cat"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HudWorld w;
        w.step_seconds(HUD::kWorldNameSeconds + 0.1);  // past the world's own name
        c.open(w.hud());
        EXPECT_TRUE(w.shown(c.path));
        const std::string sound = c.sound ? c.sound : "";
        EXPECT_EQ(w.audio().count(sound), c.sound ? 1u : 0u);
        w.step_seconds(c.seconds / 2);
        c.open(w.hud());
        EXPECT_EQ(w.audio().count(sound), c.sound ? 2u : 0u);
        w.step_seconds(c.seconds - 0.05);
        EXPECT_TRUE(w.shown(c.path)) << "restarted by the second opening";
        w.step_seconds(0.1);
        EXPECT_FALSE(w.shown(c.path));
    }
}

// The warning blinks with its "Blink" clip from the clip file while it shows.
TEST(HudBanners, TheKingIsComingWarningBlinksWhileItShows) {
    HudWorld w;
    auto* warning = w.el<bonewild::AnimatedControl>("HUD/KingIsComing");
    ASSERT_NE(warning, nullptr);
    w.hud()._open_king_is_coming();
    EXPECT_EQ(warning->clips().current(), "Blink");
    w.step_seconds(0.1);
    EXPECT_EQ(warning->modulate().a, 1.0);
    w.step_seconds(0.2);  // the second half of the blink
    EXPECT_EQ(warning->modulate().a, 0.0);
    w.step_seconds(HUD::kKingIsComingSeconds);
    EXPECT_FALSE(w.shown("HUD/KingIsComing"));
    EXPECT_EQ(warning->clips().current(), "");
    EXPECT_EQ(warning->modulate().a, 1.0);
}

// The picture of each skull by exact name; a name that is no skull shows nothing.
TEST(HudBanners, TheSkullWonBannerShowsTheSkullsPicture) {
    const std::pair<const char*, const char*> skulls[] = {
        {"Skull_Kong", "kong"},     {"Skull_Rabbit", "rabbit"},     {"Skull_Cat", "cat"},
        {"Skull_Wolf", "wolf"},     {"Skull_Princess", "princess"}, {"Skull_Spider", "spider"},
        {"Skull_Dragon", "dragon"}, {"Skull_Metal", "metal"},       {"Skull_Collapse", "collapse"},
        {"Skull_Sun", "sun"},       {"Skull_Devil", "devil"},       {"Skull_Gold", "gold"},
        {"Skull_Smile", "smile"},   {"Skull_King", "king"},
    };
    HudWorld w;
    auto* image = w.el<platform::Picture>("HUD/GetSkull/Image");
    for (const auto& [skull, word] : skulls) {
        const std::string file = std::string("textures/homes/skull_skull_") + word + ".png";
        w.hud()._open_get_skull(skull);
        EXPECT_EQ(image->picture(), file);
        EXPECT_TRUE(std::filesystem::exists(platform::asset_dir() / file)) << file;
    }
    w.step_seconds(HUD::kGetSkullSeconds + 0.1);
    const auto sounds = w.audio().count("Sound_Congrats");
    for (const char* other : {"Skull_Kong_1", "skull_kong", "King_Gorilla", ""}) {
        w.hud()._open_get_skull(other);
        EXPECT_FALSE(w.shown("HUD/GetSkull")) << other;
        EXPECT_TRUE(w.log().contains("No skull named '" + std::string(other) + "'"));
    }
    EXPECT_EQ(w.audio().count("Sound_Congrats"), sounds);
}
