// Which music plays on which screen: the title, the home menu and the home world loop the
// home track, each world its family's (grass, snow, sand, town, swamp and lava, islands), and
// every other screen keeps the track it found. The music stands still with the game: while a
// popup or the pause holds the world, and (the front end's part) while the window is left.
#pragma once

#include <array>
#include <string_view>

namespace platform {
class Runtime;
}

namespace bonewild {

struct ScreenMusic {
    std::string_view screen;
    std::string_view track;  // a file of the asset folder's music/, without ".wav"
};

inline constexpr std::string_view kHomeTrack = "Music_Home";
inline constexpr std::string_view kGrassTrack = "Music_Grass";
inline constexpr std::string_view kSnowTrack = "Music_Snow";
inline constexpr std::string_view kSandTrack = "Music_Sand";
inline constexpr std::string_view kTownTrack = "Music_Town";
inline constexpr std::string_view kSwampLavaTrack = "Music_SwampLava";
inline constexpr std::string_view kIslandsTrack = "Music_Islands";

inline constexpr std::array<ScreenMusic, 21> kScreenMusic{{
    {"Start", kHomeTrack},
    {"Home", kHomeTrack},
    {"World_Home", kHomeTrack},
    {"World_GrandpaHouse", kGrassTrack},
    {"World_Jungle", kGrassTrack},
    {"World_LotsOfRocks", kGrassTrack},
    {"World_BigTree", kGrassTrack},
    {"World_CreepyForests", kGrassTrack},
    {"World_DangerousBridge", kGrassTrack},
    {"World_CherryBlossom", kGrassTrack},
    {"World_Iceberg", kSnowTrack},
    {"World_MountainHut", kSnowTrack},
    {"World_Lighthouse", kSandTrack},
    {"World_Desert", kSandTrack},
    {"World_BizarreTown", kTownTrack},
    {"World_GhostTown", kTownTrack},
    {"World_MysteriousTown", kTownTrack},
    {"World_HellSwamp", kSwampLavaTrack},
    {"World_DevilVolcano", kSwampLavaTrack},
    {"World_TreasureIsland", kIslandsTrack},
    {"World_DinoIsland", kIslandsTrack},
}};

// The screen's track, or empty when the screen keeps the one playing.
std::string_view music_of_screen(std::string_view screen);

// Starts each screen's track as the screen starts, and holds the music while the world is
// held still: a hook at every frame's end, once the frame's screen switch is done.
void follow_screen_music(platform::Runtime& rt);

}  // namespace bonewild
