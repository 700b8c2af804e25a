// The game's context: the runtime's services plus the game's own service objects.
#pragma once

#include <functional>
#include <memory>

#include "globals/fight_events.h"
#include "globals/global.h"
#include "globals/global_adventure_param.h"
#include "globals/global_data.h"
#include "globals/global_item_param.h"
#include "globals/global_params.h"
#include "globals/global_utils.h"
#include "globals/settings.h"
#include "platform/runtime/runtime.h"

namespace bonewild {

class GameContext : public platform::Runtime {
  public:
    // Runs after the runtime's services exist and before the game's service objects start,
    // so that a test can install its own services (a scripted advert service, a build kind).
    using Prepare = std::function<void(GameContext&)>;

    // Creates the service objects, so that they exist before the first screen; Global's
    // start-up (loading the progress record, preparing adverts on Android) runs here. The
    // screens are registered by the program's start-up (scenes/screens.h).
    explicit GameContext(platform::Options opts, const Prepare& prepare = {});
    ~GameContext() override;

    // The screen shown first after start-up.
    static constexpr const char* kFirstScreen = "Start";

    Global& global() { return *global_; }
    GlobalData& data() { return *data_; }
    GlobalParams& params() { return params_; }
    GlobalItemParam& item_params() { return item_params_; }
    GlobalAdventureParam& adventure_params() { return adventure_params_; }
    GlobalUtils& utils() { return *utils_; }
    // The player's settings (settings.json), applied at once whenever they change.
    Settings& settings() { return *settings_; }

    // Full screen is the window's: the program's start-up gives it here (a headless run keeps
    // only the wish, in the settings).
    void set_full_screen_hook(std::function<void(bool)> hook) { full_screen_ = std::move(hook); }
    // Gives the settings to the sound, the texts and the window. Runs at start-up and at every
    // change; again once the window has put its own sound in place. A --lang of the command
    // line holds for the run until the player picks a language.
    void apply_settings();

    // The fights' events for what is drawn over them (globals/fight_events.h).
    FightEvents& fight_events() { return fight_events_; }

  private:
    std::unique_ptr<GlobalData> data_;
    GlobalParams params_;
    GlobalItemParam item_params_;
    GlobalAdventureParam adventure_params_;
    std::unique_ptr<GlobalUtils> utils_;
    std::unique_ptr<Settings> settings_;
    std::function<void(bool)> full_screen_;
    std::string applied_language_;  // the settings' language as last applied
    FightEvents fight_events_;
    Global* global_ = nullptr;  // a service node, owned by the tree
};

// The game context of a node in the running tree.
GameContext& game(const platform::Node& node);

}  // namespace bonewild
