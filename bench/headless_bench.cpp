// Headless speed and start-up, timed as whole programs (what a soak, a balance run or a test
// pays), each against its anchor in the same run:
// - BM_HeadlessStart: `bonewild --headless --frames 1` against the floor, a bare program on the
//   same SDL libraries (bench/floor/sdl_start.cpp), run in turn; `x_floor` is the median of the
//   pairs' ratios, the figure the machine's load hardly moves.
// - BM_HeadlessAutoplay: ten simulated minutes of the seeded autoplay (--no-fsync, as soak and
//   balance runs go); `x_real_time` is the simulated time over the wall time, `x_real_time_cpu`
//   over the program's own processor time (the figure a shared machine's load hardly moves).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Wall seconds of one run of the program, its output thrown away; negative when it failed.
// `cpu`, when given, receives the run's processor seconds (user and system).
double run(const std::vector<std::string>& args, double* cpu = nullptr) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid;
    const int err = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (err != 0) return -1;
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (cpu) {
        auto secs = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
        };
        *cpu = secs(use.ru_utime) + secs(use.ru_stime);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct TempData {
    fs::path dir = fs::temp_directory_path() / ("bonewild-bench-" + std::to_string(::getpid()));
    TempData() { fs::create_directories(dir); }
    ~TempData() { fs::remove_all(dir); }
};

const std::string kGame = std::string(BONEWILD_BINARY_DIR) + "/bonewild";

void BM_HeadlessStart(benchmark::State& state) {
    TempData data;
    const std::vector<std::string> game = {kGame, "--headless", "--frames",
                                           "1",   "--data-dir", data.dir.string()};
    const std::vector<std::string> floor = {
        std::string(BONEWILD_BENCH_DIR) + "/sdl_start_floor",
        std::string(BONEWILD_BINARY_DIR) + "/assets/textures/ui/title_background.png",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    run(game), run(floor);  // warm the caches, and the data folder's first save
    std::vector<double> starts, floors, ratios;
    for (auto _ : state) {
        const double f = run(floor), g = run(game);
        if (f <= 0 || g <= 0) {
            state.SkipWithError("a run failed");
            break;
        }
        state.SetIterationTime(g);
        starts.push_back(g), floors.push_back(f), ratios.push_back(g / f);
    }
    state.counters["start_ms"] = median(starts) * 1e3;
    state.counters["floor_ms"] = median(floors) * 1e3;
    state.counters["x_floor"] = median(ratios);
}
BENCHMARK(BM_HeadlessStart)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

void BM_HeadlessAutoplay(benchmark::State& state) {
    constexpr long kFrames = 36000;  // ten simulated minutes
    std::vector<double> walls, cpus;
    for (auto _ : state) {
        TempData data;
        double cpu = 0;
        const double s =
            run({kGame, "--headless", "--seed", "5", "--autoplay", "--frames",
                 std::to_string(kFrames), "--no-fsync", "--data-dir", data.dir.string()},
                &cpu);
        if (s <= 0) {
            state.SkipWithError("the run failed");
            break;
        }
        state.SetIterationTime(s);
        walls.push_back(s), cpus.push_back(cpu);
    }
    state.counters["x_real_time"] = kFrames / 60.0 / median(walls);
    state.counters["x_real_time_cpu"] = kFrames / 60.0 / median(cpus);
}
BENCHMARK(BM_HeadlessAutoplay)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
