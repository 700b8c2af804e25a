// A real world for the benchmarks, started headless as the program starts it (the game's
// context, every screen registered, a fresh data directory, seed 1), its spawn timer stopped so
// that only the benchmark adds things, and the hero made to outlast everything.
#pragma once

#include <filesystem>
#include <memory>

#include "globals/game_context.h"
#include "platform/core/vec2.h"
#include "scenes/Things.h"
#include "scenes/worlds/World.h"

namespace bench {

struct BenchWorld {
    std::filesystem::path dir;
    std::unique_ptr<bonewild::GameContext> game;
    bonewild::World* world = nullptr;
    platform::Node* hero = nullptr;

    explicit BenchWorld(const char* world_name);
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    // Whether the world is still the screen.
    bool alive() const { return game->tree().current_screen() == world; }
    bonewild::Things& things() { return world->things(); }
    // The i-th point of a lattice of `count` over the playable rectangle.
    platform::Vec2 lattice(int i, int count) const;
};

}  // namespace bench
