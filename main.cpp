// Bonewild: start-up, then the frame loop, in a window or headless.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "globals/game_context.h"
#include "platform/core/assets.h"
#include "platform/core/context.h"
#include "platform/core/dir_lock.h"
#include "platform/core/storage.h"
#include "platform/frontend/headless_app.h"
#include "platform/frontend/quit_signals.h"
#include "platform/frontend/sdl_app.h"
#include "platform/ui/script.h"
#include "platform/ui/script_record.h"
#include "scenes/devtools/autoplay/Autoplay.h"
#include "scenes/devtools/autoplay/SoakCheck.h"
#include "scenes/devtools/autoplay/balance_report.h"
#include "scenes/devtools/contact_sheet.h"
#include "scenes/devtools/world_overview.h"
#include "scenes/devtools/world_script.h"
#include "scenes/screens.h"

namespace {

// --script: screenshots through the headless drawing, dumps of the progress record and of the
// world showing, things created in it.
std::unique_ptr<platform::ScriptRunner> script_runner(bonewild::GameContext& game,
                                                      platform::Script script) {
    platform::ScriptRunner::Hooks hooks;
    hooks.screenshot = [&game](const std::string& file, std::string& why) {
        why = "see the log";
        return platform::save_screenshot(game, file);
    };
    bonewild::add_game_hooks(hooks, game.tree());
    return std::make_unique<platform::ScriptRunner>(game.tree(), std::move(script),
                                                    std::move(hooks), std::cout);
}

// An unknown --lang falls back to English, as the texts do without a table column; say so.
void warn_of_unknown_language(bonewild::GameContext& game) {
    const auto& lang = game.options().lang;
    auto& tr = game.translation();
    const auto& known = tr.languages();
    if (!lang || std::find(known.begin(), known.end(), *lang) != known.end()) return;
    std::string list;
    for (const auto& l : known) list += (list.empty() ? "" : ", ") + l;
    std::fprintf(stderr,
                 "bonewild: warning: no texts in the language \"%s\" (there are %s): "
                 "showing English\n",
                 lang->c_str(), list.c_str());
    tr.set_language("en");
}

// --record: the first lines of the record say how to play it again.
std::string replay_header(const platform::Options& o) {
    std::string cmd = "bonewild --headless --seed " + std::to_string(*o.seed);
    if (!o.scene.empty()) cmd += " --scene " + o.scene;
    if (o.clock) {
        char hms[16];
        std::snprintf(hms, sizeof hms, "%02d:%02d:%02d", o.clock->hour, o.clock->minute,
                      o.clock->second);
        cmd += std::string(" --clock ") + hms;
    }
    if (o.lang) cmd += " --lang " + *o.lang;
    if (o.platform) cmd += " --platform " + *o.platform;
    if (o.ads_fail) cmd += " --ads-fail " + std::to_string(*o.ads_fail);
    return std::string("Recorded by bonewild ") + BONEWILD_VERSION +
           ". Play it again, from the save file this session started with, by\n  " + cmd +
           " --script " + *o.record + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = platform::parse_options(args, error);
    if (!opts) {
        std::fprintf(stderr, "bonewild: %s\n%s", error.c_str(), platform::usage().c_str());
        return 2;
    }
    if (opts->help) {
        std::fputs(platform::usage().c_str(), stdout);
        return 0;
    }
    if (opts->version) {
        std::printf("bonewild %s\n", BONEWILD_VERSION);
        return 0;
    }
    for (const auto& w : platform::option_warnings(*opts))
        std::fprintf(stderr, "bonewild: warning: %s\n", w.c_str());
    // A data directory that can never hold the save file is refused before anything starts.
    const auto data_dir = platform::Context::resolve_data_dir(*opts);
    if (auto why = platform::Storage::dir_problem(data_dir)) {
        std::fprintf(stderr, "bonewild: cannot use the data directory: %s\n", why->c_str());
        return 2;
    }
    // One program at a time on a data directory, for the whole run; a signal to stop is heard
    // from here on, and the loops below leave on it.
    platform::DirLock lock;
    const auto locked = lock.take(data_dir, error);
    if (locked != platform::DirLock::Result::Held && !error.empty())
        std::fprintf(stderr, "bonewild: %s%s\n",
                     locked == platform::DirLock::Result::Busy ? "" : "warning: ", error.c_str());
    if (locked == platform::DirLock::Result::Busy) return 2;
    const platform::QuitSignals quit_signals;
    std::optional<platform::Script> script;
    if (opts->script && !(script = platform::load_script(*opts->script, error))) {
        std::fprintf(stderr, "bonewild: %s\n", error.c_str());
        return 2;
    }
    // A recorded session is a seeded one, so that its record plays it again.
    std::unique_ptr<std::ostream> record_file;
    if (opts->record) {
        if (!(record_file = platform::ScriptRecorder::create_file(*opts->record, error))) {
            std::fprintf(stderr, "bonewild: %s\n", error.c_str());
            return 2;
        }
        if (!opts->seed) opts->seed = std::random_device{}();
    }
    bonewild::GameContext game(*opts);
    if (opts->no_fsync) game.storage().set_sync(false);  // seeded headless runs only
    const std::string broken = bonewild::register_screens(game, opts->check_data);
    // The artwork's review page, instead of a run.
    if (opts->contact_sheet)
        return bonewild::write_contact_sheet(game.log(), *opts->contact_sheet) ? 0 : 1;
    // A missing or broken layout or translation table stops start-up; each problem is logged.
    if (!game.layouts().problems().empty()) {
        std::fprintf(stderr, "bonewild: cannot start: see the problems with %s above\n",
                     broken.c_str());
        return 1;
    }
    if (opts->check_data) {
        std::printf("bonewild: the data in %s passed every check\n", platform::asset_dir().c_str());
        return 0;
    }
    warn_of_unknown_language(game);
    // The window (with sound and the store opener) exists before the first screen starts.
    platform::SdlApp window(game);
    // Full screen is a setting, and F11 changes it too.
    window.set_full_screen(game.settings().values().full_screen);
    window.on_full_screen_toggled([&game](bool on) { game.settings().set_full_screen(on); });
    game.set_full_screen_hook([&window](bool on) { window.set_full_screen(on); });
    if (!opts->headless && !opts->overview && !window.open()) return 1;
    game.apply_settings();  // the window's own sound takes the volumes
    const std::string first =
        opts->scene.empty() ? bonewild::GameContext::kFirstScreen : opts->scene;
    std::unique_ptr<platform::ScriptRecorder> recorder;
    if (record_file) {
        recorder = std::make_unique<platform::ScriptRecorder>(game.tree(), std::move(record_file),
                                                              replay_header(*opts));
        window.set_fixed_step(true);
        game.log().info("Recording to " + *opts->record + " with --seed " +
                        std::to_string(*opts->seed));
    }
    if (!game.tree().start_screen(first)) return 1;
    game.log().info("Started on screen " + game.tree().current_screen_name() + ", assets from " +
                    platform::asset_dir().string());
    // A picture of the whole world after its first frames (one unless --frames says), instead
    // of a run.
    if (opts->overview) {
        game.step_frames(opts->frames.value_or(1));
        return bonewild::write_world_overview(game, *opts->overview) ? 0 : 1;
    }
    platform::HeadlessApp headless(game);
    // The game playing itself, and the soak run's watch over it.
    bonewild::Autoplay* autoplay = nullptr;
    if (opts->autoplay)
        autoplay = static_cast<bonewild::Autoplay*>(
            game.tree().add_service_node(std::make_unique<bonewild::Autoplay>()));
    bonewild::SoakCheck* soak = nullptr;
    if (opts->soak_check) {
        soak = static_cast<bonewild::SoakCheck*>(
            game.tree().add_service_node(std::make_unique<bonewild::SoakCheck>()));
        headless.fail_when([soak] { return soak->failed(); });
    }
    std::unique_ptr<platform::ScriptRunner> runner;
    if (script) {
        runner = script_runner(game, std::move(*script));
        runner->attach();
        headless.stop_when([&] { return runner->finished(); });
        window.stop_when([&] { return runner->finished(); });
    }
    int code = opts->headless ? headless.run() : window.run();
    const int signal = platform::QuitSignals::received();
    if (signal) game.log().info(std::string("Stopped by the signal ") + ::strsignal(signal));
    // The window closed, the frames ran out or a signal came: what was done since the last
    // save moment is kept.
    game.data().save_if_changed();
    if (autoplay && opts->balance_report &&
        !bonewild::write_balance_report(game.log(), autoplay->stats(), *opts->balance_report,
                                        opts->seed.value_or(0),
                                        static_cast<double>(game.tree().frame_count()) / 60.0))
        code = 1;
    if (soak) {
        soak->finish();
        std::printf("%s\n", soak->summary().c_str());
        if (soak->failed()) code = 1;
    }
    if (recorder && !recorder->finish()) {
        std::fprintf(stderr, "bonewild: could not write all of the record %s\n",
                     opts->record->c_str());
        code = 1;
    }
    if (signal) return 128 + signal;  // as a shell reports a program its signal ended
    return runner && runner->failed() ? 1 : code;
}
