// The generated pictures and sounds: every file that the game names exists and loads, every
// entity type has a picture of its own, and every sound is a sane WAV.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "globals/global.h"
#include "globals/type_names.h"
#include "platform/render/clip_look.h"
#include "scenes/kit/sprite_list.h"
#include "tests/assets/picture_file.h"
#include "tests/assets/wav_file.h"

namespace {

using bonewild::testing::load_picture;
using bonewild::testing::Picture;
using bonewild::testing::read_wav;
using bonewild::testing::Wav;

// Set by the build as a string macro. Paths below add their own slash, so the folder is given
// without one at its end.
const std::string kAssets = BONEWILD_ASSET_DIR;

// Each word yields three files in named_pictures. The count of 14 is also written into the
// expected total of the first test, so a new word means changing that sum too.
const std::vector<std::string> kSkullWords = {"kong",   "rabbit", "cat",   "wolf",     "princess",
                                              "spider", "dragon", "metal", "collapse", "sun",
                                              "devil",  "gold",   "smile", "king"};
const std::vector<std::string> kWeaponWords = {
    "club",    "knife",   "bow_and_arrow", "pistol",  "axe",        "sword", "rifle",
    "shotgun", "bazooka", "katana",        "gatling", "magic_wand", "laser", "cosmos"};
// One picture each under textures/adventures, named by the map entry's word rather than by the
// world's screen name.
const std::vector<std::string> kMapPictures = {
    "hometown",      "grandpas_house",  "jungle",          "lots_of_rocks",    "big_tree",
    "bizarre_town",  "lighthouse",      "creepy_forests",  "dangerous_bridge", "iceberg",
    "ghost_town",    "mysterious_town", "desert",          "mountain_hut",     "hell_swamp",
    "devil_volcano", "cherry_blossom",  "treasure_island", "dino_island"};

// Every entity type that is drawn: the hero, friends, creatures, kings, missiles, pickups,
// trees, the house and the back-home zone.
std::vector<std::string> entity_types();
// The fighters come from the game's own table; the rest are listed here.
const std::vector<std::string> kOtherEntityTypes = {"Player",
                                                    "Missile_Arrow",
                                                    "Missile_Bullet",
                                                    "Missile_Cannon",
                                                    "Missile_Slash",
                                                    "Missile_KatanaSlash",
                                                    "Missile_Thunder",
                                                    "Missile_Beam",
                                                    "Missile_Cosmos",
                                                    "Missile_Wave",
                                                    "Missile_Koban",
                                                    "Missile_WolfSlash",
                                                    "Missile_Heart",
                                                    "Missile_Web",
                                                    "Missile_Flame",
                                                    "Missile_MetalBall",
                                                    "Missile_Collapse",
                                                    "Missile_Sun",
                                                    "Missile_Gold",
                                                    "Missile_Smile",
                                                    "Missile_KingsCarrot",
                                                    "Missile_KingsStar",
                                                    "Missile_KingsPresent",
                                                    "Missile_Explosion",
                                                    "Drop_Bone",
                                                    "Drop_Heart",
                                                    "Nature_Tree",
                                                    "Nature_Tree_Blossom",
                                                    "Building_HomeHouse",
                                                    "Zone_BackHome",
                                                    "Effect_Sprite_Get"};

// Copies the list above and appends the types of the game's table, so a fighter added there is
// tested without a change here. A type found in both would come up twice and fail the own-picture
// test, since its second picture equals its first.
std::vector<std::string> entity_types() {
    std::vector<std::string> all = kOtherEntityTypes;
    bonewild::for_each_fighter_type([&](std::string_view t) { all.emplace_back(t); });
    return all;
}

// Filled during static initialisation, before any test runs, so sound_names() has to work without
// set-up by a fixture.
const std::vector<std::string> kSounds = bonewild::Global::sound_names();

// Builds the paths relative to the asset folder: 42 for the skulls, 1 for the unknown skull, 55
// for the weapons and 19 for the maps, 117 in all. The words must match the file names letter for
// letter.
std::vector<std::string> named_pictures() {
    std::vector<std::string> files;
    for (const auto& w : kSkullWords) {
        files.push_back("textures/player/skull_" + w + ".png");
        files.push_back("textures/homes/skull_skull_" + w + ".png");
        files.push_back("textures/homes/equip_skull_" + w + ".png");
    }
    files.push_back("textures/homes/skull_unknown.png");
    for (const auto& w : kWeaponWords) {
        files.push_back("textures/player/item_" + w + ".png");
        files.push_back("textures/homes/equip_" + w + ".png");
        files.push_back("textures/homes/shop_" + w + ".png");
        // The club has no second shop picture, which is why the expected total counts 13 of these
        // for 14 weapons.
        if (w != "club") files.push_back("textures/homes/shop_" + w + "_level.png");
    }
    for (const auto& m : kMapPictures) files.push_back("textures/adventures/info_" + m + ".png");
    return files;
}

// Looks at each pixel's fourth byte, its alpha, so one pixel that is not fully transparent is
// enough. An empty picture gives false.
bool has_visible_pixels(const Picture& p) {
    for (std::size_t i = 3; i < p.rgba.size(); i += 4)
        if (p.rgba[i] > 0) return true;
    return false;
}

// The list as the contact sheet reads it: the tool writes what the reader accepts.
bonewild::SpriteList sprite_list() {
    bonewild::SpriteList list;
    const auto problem = bonewild::load_sprite_list(kAssets + "/textures/sprites.json", list);
    // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded
    // here and the list still returned. Callers guard against an empty one themselves.
    EXPECT_FALSE(problem) << problem.value_or("");
    return list;
}

TEST(GeneratedAssets, EveryPictureTheGameNamesExistsAndLoads) {
    const auto files = named_pictures();
    // Catches a word added or dropped without the sum being changed, which would otherwise
    // silently alter what the loop covers.
    EXPECT_EQ(files.size(), 14u * 3 + 1 + 14 * 3 + 13 + 19);
    for (const auto& rel : files) {
        const Picture p = load_picture(kAssets + "/" + rel);
        // Stops at the first file that does not load, while a fully transparent picture is only
        // noted and the loop goes on.
        ASSERT_TRUE(p.ok()) << rel;
        EXPECT_TRUE(has_visible_pixels(p)) << rel;
    }
    // The locked shop look differs from the open one.
    EXPECT_NE(load_picture(kAssets + "/textures/homes/shop_knife.png").rgba,
              load_picture(kAssets + "/textures/homes/shop_knife_level.png").rgba);
}

TEST(GeneratedAssets, SpriteListMatchesItsStrips) {
    const auto list = sprite_list();
    ASSERT_FALSE(list.empty());
    for (const auto& [name, s] : list) {
        const Picture p = load_picture(kAssets + "/" + s.file);
        ASSERT_TRUE(p.ok()) << name;
        // The frames lie side by side in a single row: 4 frames of 32 by 48 need a picture of 128
        // by 48. A strip wrapped onto a second row would fail on its height.
        EXPECT_EQ(p.w, s.frame_w * s.frames) << name;
        EXPECT_EQ(p.h, s.frame_h) << name;
    }
}

TEST(GeneratedAssets, EveryEntityTypeHasAPictureOfItsOwn) {
    const auto list = sprite_list();
    ASSERT_FALSE(list.empty());
    // Keyed by the pixels of the whole strip, so two types clash only when every byte agrees;
    // sharing a single frame is allowed.
    std::map<std::vector<std::uint8_t>, std::string> seen;
    for (const auto& type : entity_types()) {
        ASSERT_TRUE(list.contains(type)) << type << " has no sprite";
        const Picture p = load_picture(kAssets + "/" + list.at(type).file);
        ASSERT_TRUE(p.ok()) << type;
        EXPECT_TRUE(has_visible_pixels(p)) << type;
        // When the pixels are already there, emplace leaves the map alone and returns the earlier
        // entry, so the message can name both types.
        auto [it, fresh] = seen.emplace(p.rgba, type);
        EXPECT_TRUE(fresh) << type << " looks exactly like " << it->second;
    }
}

TEST(GeneratedAssets, ClipFramesExistInTheirStrips) {
    const auto list = sprite_list();
    platform::ClipBook book;
    std::string error;
    ASSERT_TRUE(book.load_file(kAssets + "/blueprints/clips.json", error)) << error;
    int checked = 0;
    for (const auto& type : book.types()) {
        // Clips may belong to types without a strip in the list; there is no frame count to hold
        // them against, so they are passed over.
        if (!list.contains(type)) continue;
        const int frames = list.at(type).frames;
        for (const auto& [name, clip] : *book.clips(type))
            for (int f : clip.look.frames) {
                // Frame numbers count from 0, so a strip of 4 frames allows 3 at most.
                EXPECT_LT(f, frames) << type << " " << name;
                ++checked;
            }
    }
    // Guards against passing on nothing: if the list were empty or its names no longer matched the
    // clip book's, each type would be skipped. The count is of frame entries, not of clips.
    EXPECT_GT(checked, 100);
}

TEST(GeneratedAssets, EverySoundIsAShortWavAtTheSameLevel) {
    for (const auto& name : kSounds) {
        // A file that cannot be read as a WAV comes back with 0 channels, so the next check stops
        // the test with the sound's name.
        const Wav w = read_wav(kAssets + "/sounds/" + name + ".wav");
        ASSERT_EQ(w.channels, 1) << name;
        ASSERT_GT(w.rate, 8000) << name;
        // With one channel, the sample count divided by the rate is the length; the check on the
        // rate above also rules out dividing by 0. At 22050 a second, 11025 samples last 0.5
        // seconds.
        const double seconds = double(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, 0.03) << name;
        EXPECT_LE(seconds, 2.5) << name;
        int peak = 0;
        // Works in int, where the lowest sample, -32768, has a positive counterpart.
        for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        // Peak-normalised: loud enough to hear, never clipping.
        EXPECT_GT(peak, 0.6 * 32767) << name;
        EXPECT_LT(peak, 0.8 * 32767) << name;
    }
}

}  // namespace
