// assetgen: draws every picture and synthesises every sound of the game into an asset folder.
// Usage: assetgen OUTPUT_DIR
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/sounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR\n");
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const std::string root = argv[1];
    std::error_code ec;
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
    std::printf("assetgen: %d pictures, %d sounds in %.0f ms\n", out.files(), sounds, ms);
    return 0;
}
