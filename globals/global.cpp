/*
 * Creates the game's sound players, loads the saved record and, on Android, runs the rewarded
 * adverts and pays bones for them. The constructor connects the advert service's signals to the
 * handlers below and then asks for the first advert. A reward goes through _on_reward_earned to
 * get_bones, which pays the current screen's BoneRecipient or, without one, the record itself.
 * Closing an advert loads the next one and closes the offer. `reward_type` links the offer to the
 * payment: it must hold "bone" when the reward arrives, and paying clears it.
 */
#include "globals/global.h"

#include <array>
#include <utility>

#include "globals/bone_recipient.h"
#include "globals/config.h"
#include "globals/global_data.h"
#include "platform/core/context.h"

namespace bonewild {
namespace {

// Ties a child node's name to the Global member that will point to it.
struct SoundEntry {
    const char* node_name;
    SoundPlayer* Global::*field;
};

// A new sound needs a member, a row and a higher count. With fewer rows than the count, the rest
// would be null entries that the loops below would still use.
constexpr std::array<SoundEntry, 22> kSounds{{
    {"Sound_Click_1", &Global::sound_click_1},
    {"Sound_Coin", &Global::sound_coin},
    {"Sound_Startup", &Global::sound_startup},
    {"Sound_Spawn", &Global::sound_spawn},
    {"Sound_Attack_1", &Global::sound_attack_1},
    {"Sound_Attack_Knife", &Global::sound_attack_knife},
    {"Sound_Attack_Arrow", &Global::sound_attack_arrow},
    {"Sound_Attack_Gun", &Global::sound_attack_gun},
    {"Sound_Attack_Explosion", &Global::sound_attack_explosion},
    {"Sound_Attack_Wave", &Global::sound_attack_wave},
    {"Sound_Attack_Star", &Global::sound_attack_star},
    {"Sound_Attack_Slash", &Global::sound_attack_slash},
    {"Sound_Attack_WolfSlash", &Global::sound_attack_wolf_slash},
    {"Sound_Attack_Flame", &Global::sound_attack_flame},
    {"Sound_Attack_Thunder", &Global::sound_attack_thunder},
    {"Sound_Attack_Beam", &Global::sound_attack_beam},
    {"Sound_Attack_Cosmos", &Global::sound_attack_cosmos},
    {"Sound_Attack_Smile", &Global::sound_attack_smile},
    {"Sound_Get", &Global::sound_get},
    {"Sound_Congrats", &Global::sound_congrats},
    {"Sound_Warning", &Global::sound_warning},
    {"Sound_GameOver", &Global::sound_game_over},
}};

}  // namespace

std::vector<std::string> Global::sound_names() {
    std::vector<std::string> names;
    for (const auto& s : kSounds) names.emplace_back(s.node_name);
    return names;
}

namespace {

// Bands tested from the lowest up: below `below`, pay `bones`; 60 and above pays 300.
struct Tier {
    std::int64_t below;
    std::int64_t bones;
};
constexpr std::array<Tier, 4> kTiers{{{10, 30}, {20, 60}, {40, 100}, {60, 200}}};
constexpr std::int64_t kTopTierBones = 300;

}  // namespace

Global::Global(platform::Context& ctx, GlobalData& data) : Node("Global"), ctx_(ctx), data_(data) {
    for (const auto& s : kSounds) this->*s.field = add_new<SoundPlayer>(ctx_, s.node_name);

    // Stands before the platform test, so the record is loaded on every system.
    data_.load();
    if (ctx_.platform().os_name != "Android") return;
    platform::AdService* ads = ctx_.ads();
    if (!ads) {
        ctx_.log().error("No advertising service on Android; adverts are off");
        return;
    }
    const bool debug = ctx_.platform().debug_build;
    // Test mode and unit id follow the same flag and are set before load_ads, so the first request
    // already uses them. The handlers are connected before it too, so an early answer is heard.
    ads->set_test_mode(debug);
    ads->set_unit_id(debug ? config::kAdUnitTest : config::kAdUnitProduction);
    ads->closed.connect(this, [this] { _on_ads_closed(); });
    ads->reward_earned.connect(this,
                               [this](const std::string& c, int n) { _on_reward_earned(c, n); });
    ads->load_failed.connect(this, [this](int code) { _on_ads_load_failed(code); });
    load_ads();
}

// The first row with a limit above `lv` wins, so the rows must stay in rising order. Level 9 pays
// 30, level 10 is not below 10 and pays 60, 59 pays 200, and 60 passes every row and pays 300.
std::int64_t Global::bone_tier(std::int64_t lv) {
    for (const auto& t : kTiers)
        if (lv < t.below) return t.bones;
    return kTopTierBones;
}

// Does nothing without an advert service, so callers need not test for one.
void Global::load_ads() {
    if (platform::AdService* ads = ctx_.ads()) ads->load();
}

void Global::show_ads() {
    platform::AdService* ads = ctx_.ads();
    if (!ads) return;
    if (!ads->is_loaded()) {
        // A failed load is otherwise only retried after an advert closes, which would turn
        // the offer off for the rest of the run.
        ctx_.log().info("No rewarded advert is loaded; loading one");
        load_ads();
        return;
    }
    ads->show();
}

// Looked up anew on each call, as the screen may have changed since the advert began. "World" may
// stand anywhere in the screen's name, but "Home" must be the whole name. A HUD of another type
// gives null.
BoneRecipient* Global::recipient() const {
    platform::Node* screen = ctx_.tree().current_screen();
    if (!screen) return nullptr;
    const std::string& name = screen->name();
    if (name.find("World") != std::string::npos)
        return dynamic_cast<BoneRecipient*>(screen->find_child("HUD"));
    if (name == "Home") return dynamic_cast<BoneRecipient*>(screen);
    return nullptr;
}

void Global::get_bones() {
    const std::int64_t bones = bone_tier(data_.userData.lv);
    // The recipient adds the bones and saves by itself, so going on from here would pay twice.
    if (BoneRecipient* r = recipient()) {
        r->_get_bone(bones);
        return;
    }
    // No screen takes bones now (say the reward arrived on the title screen): pay them into
    // the record and save, so that a watched advert is never lost.
    data_.userData.bone_point = saturating_add(data_.userData.bone_point, bones);
    data_.save();
    ctx_.log().info("Paid " + std::to_string(bones) + " bones with no screen to show them");
}

void Global::_on_reward_earned(const std::string& /*currency*/, int /*amount*/) {
    // An empty `reward_type` is unequal to "bone", so a second reward signal pays nothing until
    // the type is set again. The service's own currency and amount are ignored; the hero's level
    // sets the sum.
    if (reward_type != "bone") return;
    get_bones();
    reward_type.reset();
}

void Global::_on_ads_closed() {
    load_ads();
    if (BoneRecipient* r = recipient()) r->_close_add_bone_popup();
}

// Only logs; the next attempt comes from show_ads or from an advert closing.
void Global::_on_ads_load_failed(int error_code) {
    ctx_.log().error("Rewarded advert failed to load, error code " + std::to_string(error_code));
}

}  // namespace bonewild
