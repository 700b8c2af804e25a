/*
 * Sets up headless games and bare runtimes on throwaway data directories. test_options aims a run
 * at such a directory, make_game turns the options into a context with its screens registered, and
 * the two fixtures own both directory and context. In each fixture the directory is declared
 * before the context, so it exists first and is removed last.
 */
#include "tests/support/headless_game.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "scenes/screens.h"

namespace bonewild::testing {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bonewild-test-XXXXXX").string();
    // mkdtemp rewrites the X's inside this buffer; when it fails, path_ stays empty.
    if (char* p = ::mkdtemp(tmpl.data())) path_ = p;
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken write permission away, which would stop remove_all from deleting the
    // contents.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

platform::Options test_options(const std::filesystem::path& data_dir, std::uint64_t seed) {
    platform::Options o;
    o.headless = true;
    o.seed = seed;
    o.data_dir = data_dir.string();
    o.lang = "en";
    o.capture_log = true;
    return o;
}

std::unique_ptr<GameContext> make_game(platform::Options opts,
                                       const GameContext::Prepare& prepare) {
    auto game = std::make_unique<GameContext>(std::move(opts), prepare);
    register_screens(*game);
    return game;
}

RuntimeFixture::RuntimeFixture(std::uint64_t seed)
    : ctx(std::make_unique<platform::Runtime>(test_options(dir.path(), seed))) {}

HeadlessGame::HeadlessGame(std::uint64_t seed_, bool build_now) : seed(seed_) {
    if (build_now) build();
}

void HeadlessGame::build() {
    ctx = make_game(test_options(dir.path(), seed));
}

void HeadlessGame::start(const std::string& screen) {
    // Builds a game that was made with build_now false.
    if (!ctx) build();
    ctx->tree().start_screen(screen);
}

}  // namespace bonewild::testing
