// The feedback layer only listens: a seeded autoplay of every world ends in the same record,
// the same actions and the same world with the layer as without it (the run without it cuts
// the layer's ears and takes it out of every HUD as soon as one joins).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/tree.h"
#include "scenes/HUD.h"
#include "scenes/Things.h"
#include "scenes/devtools/autoplay/Autoplay.h"
#include "scenes/devtools/world_script.h"
#include "scenes/feedback/FeedbackLayer.h"
#include "scenes/worlds/World.h"
#include "scenes/worlds/world_names.h"
#include "tests/support/headless_game.h"
#include "tests/support/under_asan.h"

namespace bonewild::testing {
namespace {

#ifdef BONEWILD_UNDER_ASAN
constexpr long kFrames = 60 * 30;
#else
constexpr long kFrames = 60 * 120;
#endif

struct Outcome {
    UserData record;
    std::vector<std::string> actions;
    std::string screen;
    nlohmann::json world;  // the things as the dump lists them
    std::vector<std::string> errors;
    std::size_t floated = 0;  // pop-ups seen, to show the layer had something to show
};

void deafen(GameContext& ctx) {
    FightEvents& e = ctx.fight_events();
    e.hurt.disconnect_all();
    e.xp_won.disconnect_all();
    e.bones_won.disconnect_all();
    e.weapon_broke.disconnect_all();
}

Outcome play(const std::string& world, bool feedback) {
    HeadlessGame g(5, false);
    // A hero strong enough to fight every world for a while, its weapon worn out on the way, and
    // no bones, so the autoplay does not go home to shop before the first fight.
    g.dir.write(GlobalData::kFileName,
                R"({"lv": 45, "bone_point": 0, "equip_item": "Item_Katana_1_1", "items": [
                    {"name": "Item_Katana_1_1", "hp": 40, "max_hp": 540}]})");
    g.build();
    auto* bot = static_cast<Autoplay*>(g.tree().add_service_node(std::make_unique<Autoplay>()));
    g.start(world);
    g.step();
    // A wolf at the hero's side, so that a fight begins at once even where the autoplay walks off
    // towards a king (short runs, the sanitizers).
    if (auto* w = dynamic_cast<World*>(g.tree().current_screen()))
        if (platform::Node* hero = w->things().find("Player"))
            w->things().spawn("Mob_Wolf", hero->position().x + 12, hero->position().y);
    Outcome out;
    for (long f = 0; f < kFrames; ++f) {
        if (!feedback) deafen(*g.ctx);
        g.step();
        platform::Node* screen = g.tree().current_screen();
        auto* hud = screen ? screen->find_as<HUD>("HUD") : nullptr;
        FeedbackLayer* layer = hud ? hud->feedback() : nullptr;
        if (!layer) continue;
        if (feedback)
            out.floated += layer->texts().items().size();
        else
            layer->queue_free();
    }
    out.record = g.ctx->data().userData;
    out.actions = bot->actions();
    out.screen = g.tree().current_screen_name();
    if (platform::Node* screen = g.tree().current_screen()) {
        const nlohmann::json dump = world_dump(*screen);
        if (dump.contains("world")) out.world = dump["world"];
    }
    for (const platform::Log::Line& l : g.log().lines())
        if (l.level == platform::Log::Level::Error) out.errors.push_back(l.text);
    return out;
}

class EachWorldFeedback : public ::testing::TestWithParam<const char*> {};

TEST_P(EachWorldFeedback, ASeededRunEndsTheSameWithTheFeedbackAsWithout) {
    const Outcome with = play(GetParam(), true), without = play(GetParam(), false);
    EXPECT_TRUE(with.errors.empty()) << with.errors.front();
    EXPECT_GT(with.floated, 0u) << "something floated on the way";
    EXPECT_EQ(with.record, without.record);
    EXPECT_EQ(with.actions, without.actions);
    EXPECT_EQ(with.screen, without.screen);
    EXPECT_EQ(with.world, without.world);
}

INSTANTIATE_TEST_SUITE_P(World, EachWorldFeedback, ::testing::ValuesIn(kWorldNames),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace bonewild::testing
