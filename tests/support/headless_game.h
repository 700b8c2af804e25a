// A fresh headless game for tests: temporary data directory, fixed seed, captured log.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "globals/game_context.h"

namespace bonewild::testing {

// A temporary directory removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;

  private:
    std::filesystem::path path_;
};

platform::Options test_options(const std::filesystem::path& data_dir, std::uint64_t seed = 1);

// The whole game as the program starts it: its context, with the screens registered.
std::unique_ptr<GameContext> make_game(platform::Options opts,
                                       const GameContext::Prepare& prepare = {});

// A runtime context with no game in it, for runtime tests.
struct RuntimeFixture {
    TempDir dir;
    std::unique_ptr<platform::Runtime> ctx;
    explicit RuntimeFixture(std::uint64_t seed = 1);
    platform::Tree& tree() { return ctx->tree(); }
    platform::Log& log() { return ctx->log(); }
};

// The whole game, headless.
struct HeadlessGame {
    TempDir dir;
    std::unique_ptr<GameContext> ctx;
    // Builds the game at once, or later with build() after the test has prepared the data
    // directory (a save file, say).
    explicit HeadlessGame(std::uint64_t seed = 1, bool build_now = true);
    void build();
    std::uint64_t seed;
    void start(const std::string& screen = GameContext::kFirstScreen);
    void step(long frames = 1) { ctx->step_frames(frames); }
    void step_seconds(double s) { ctx->step_seconds(s); }
    platform::Tree& tree() { return ctx->tree(); }
    platform::Log& log() { return ctx->log(); }
};

}  // namespace bonewild::testing
