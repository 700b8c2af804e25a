// Global: the start-up steps, the sound bank and the advert reward. A service node: it
// exists before the first screen and survives every screen switch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "globals/sound_player.h"
#include "platform/core/node.h"

namespace platform {
class Context;
}

namespace bonewild {

class GlobalData;
class BoneRecipient;

class Global : public platform::Node {
  public:
    // Builds the sound bank and runs the start-up: loads the progress record, then, on
    // Android, configures the advertising service for the build kind and loads an advert.
    Global(platform::Context& ctx, GlobalData& data);

    // The node names of the sound bank's players, in the bank's order.
    static std::vector<std::string> sound_names();

    // The sound bank: one player per sound, each a child named like "Sound_Click_1".
    SoundPlayer* sound_click_1 = nullptr;
    SoundPlayer* sound_coin = nullptr;
    SoundPlayer* sound_startup = nullptr;
    SoundPlayer* sound_spawn = nullptr;
    SoundPlayer* sound_attack_1 = nullptr;
    SoundPlayer* sound_attack_knife = nullptr;
    SoundPlayer* sound_attack_arrow = nullptr;
    SoundPlayer* sound_attack_gun = nullptr;
    SoundPlayer* sound_attack_explosion = nullptr;
    SoundPlayer* sound_attack_wave = nullptr;
    SoundPlayer* sound_attack_star = nullptr;
    SoundPlayer* sound_attack_slash = nullptr;
    SoundPlayer* sound_attack_wolf_slash = nullptr;
    SoundPlayer* sound_attack_flame = nullptr;
    SoundPlayer* sound_attack_thunder = nullptr;
    SoundPlayer* sound_attack_beam = nullptr;
    SoundPlayer* sound_attack_cosmos = nullptr;
    SoundPlayer* sound_attack_smile = nullptr;
    SoundPlayer* sound_get = nullptr;
    SoundPlayer* sound_congrats = nullptr;
    SoundPlayer* sound_warning = nullptr;
    SoundPlayer* sound_game_over = nullptr;

    // The pending reward kind: "bone" from an add-bone offer until a reward pays it.
    std::optional<std::string> reward_type;

    // Bones paid by the advert reward and the add-bone offers at level `lv`.
    static std::int64_t bone_tier(std::int64_t lv);

    // Asks the advertising service (Android only) to load a rewarded video.
    void load_ads();
    // Shows the loaded advert; with none loaded, logs it and starts a new load.
    void show_ads();
    // Pays the bone tier for the current level to the current screen.
    void get_bones();

    // Advertising events.
    void _on_ads_closed();
    void _on_reward_earned(const std::string& currency, int amount);
    void _on_ads_load_failed(int error_code);

  private:
    BoneRecipient* recipient() const;
    platform::Context& ctx_;
    GlobalData& data_;
};

}  // namespace bonewild
