// assetgen: draws every picture and synthesises every sound of the game into an asset folder.
// Usage: assetgen OUTPUT_DIR, or assetgen --music OUTPUT_DIR for the music alone (its test
// makes the tracks a second time to see that they come out the same).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/music.h"
#include "tools/assetgen/sounds.h"

int main(int argc, char** argv) {
    const bool music_only = argc == 3 && std::string(argv[1]) == "--music";
    if (argc != 2 && !music_only) {
        std::fprintf(stderr, "usage: assetgen [--music] OUTPUT_DIR\n");
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const std::string root = argv[argc - 1];
    std::error_code ec;
    std::filesystem::create_directories(root + "/music", ec);
    const int tracks = assetgen::write_music(root + "/music");
    if (tracks < 0) return 1;
    if (music_only) return 0;
    std::filesystem::create_directories(root + "/sounds", ec);
    const int sounds = assetgen::write_sounds(root + "/sounds");
    if (sounds < 0) return 1;

    assetgen::Out out(root);
    assetgen::make_gear(out);
    assetgen::make_worlds(out);
    assetgen::make_actors(out);
    assetgen::make_missiles(out);
    assetgen::make_scenery(out);
    assetgen::make_ui(out);
    assetgen::make_icon(out);
    out.write_sprite_list("textures/sprites.json");
    if (out.errors()) return 1;

    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("assetgen: %d pictures, %d sounds, %d music tracks in %.0f ms\n", out.files(),
                sounds, tracks, ms);
    return 0;
}
