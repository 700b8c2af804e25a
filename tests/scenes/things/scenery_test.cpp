// Trees and buildings in a running world: a strike shakes a tree and now and then drops a
// bone near it; trees face either way; the house gate stops the hero and offers the way home,
// where the back-home zone only offers it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/clip_player.h"
#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "platform/render/sprite.h"
#include "scenes/kit/hero.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/kit/thing_parts.h"
#include "scenes/natures/Nature.h"
#include "tests/scenes/things/jungle.h"

using bonewild::Blueprint;
using bonewild::Nature;
using bonewild::ThingFactory;
using bonewild::testing::Jungle;
using platform::Vec2;

namespace {

// A scenery thing made by the factory and placed in the container, as a layout places it.
platform::Node* place(Jungle& j, const std::string& type, const std::string& name, Vec2 at) {
    ThingFactory* factory = bonewild::thing_factory(*j.ctx);
    auto thing = factory->make(*factory->blueprints().find(type));
    thing->set_name(name);
    thing->set_position(at);
    platform::Node* n = j.things().add_child(std::move(thing));
    j.step();
    return n;
}

}  // namespace

TEST(NatureTree, AStrikeShakesItAndAboutOneInSixDropsABoneWithinThirtyPixels) {
    Jungle j;
    place(j, "Nature_Tree_Blossom", "Nature_Tree_Blossom_1", {640, 400});
    constexpr int kStrikes = 600;
    for (const char* name : {"Nature_Tree_1", "Nature_Tree_Blossom_1"}) {
        auto* tree = j.el<Nature>(std::string("Things/") + name);
        ASSERT_NE(tree, nullptr);
        const Vec2 at = tree->position();
        const std::size_t bones_before = j.all("Drop_Bone").size();
        for (int i = 0; i < kStrikes; ++i) tree->_damage();
        j.step();
        auto* clips = tree->find_as<platform::ClipPlayer>("AnimationPlayer");
        EXPECT_EQ(clips->current(), "Damage");
        const auto bones = j.all("Drop_Bone");
        const auto puffs = j.all("Effect_Particle_Drop");
        const std::size_t dropped = bones.size() - bones_before;
        EXPECT_GT(dropped, kStrikes / 6 - 30u) << name;
        EXPECT_LT(dropped, kStrikes / 6 + 30u) << name;
        ASSERT_EQ(puffs.size(), bones.size()) << name;
        // Each bone lands near the tree, with its puff of dust on it.
        for (std::size_t i = bones_before; i < bones.size(); ++i) {
            const Vec2 p = bones[i]->position();
            EXPECT_LE(std::abs(p.x - at.x), 30.0) << name;
            EXPECT_LE(std::abs(p.y - at.y), 30.0) << name;
            EXPECT_EQ(puffs[i]->position().x, p.x);
            EXPECT_EQ(puffs[i]->position().y, p.y);
        }
        j.step_seconds(0.4);
        EXPECT_EQ(clips->current(), "Idle") << name;
    }
}

TEST(NatureTree, TreesFaceEitherWayAndASeededRunRepeatsIt) {
    auto faces = [] {
        Jungle j;
        std::vector<bool> mirrored;
        for (const auto& t : j.all("Nature_Tree"))
            mirrored.push_back(t->find_as<platform::Sprite>("Sprite")->flip_h());
        return mirrored;
    };
    const std::vector<bool> first = faces();
    ASSERT_GT(first.size(), 10u);
    const auto turned = std::count(first.begin(), first.end(), true);
    EXPECT_GT(turned, 0);
    EXPECT_LT(turned, static_cast<long>(first.size()));
    EXPECT_EQ(faces(), first);
}

namespace {

// A hero that only counts the times it was told to go idle.
class CountingHero : public platform::MovingBody, public bonewild::Hero {
  public:
    explicit CountingHero(const Blueprint& bp) : MovingBody(bp.type) {
        bonewild::apply_collision(bp, *this);
    }
    void _idle() override { ++idles; }
    int idles = 0;
};

struct GateJungle : Jungle {
    GateJungle()
        : Jungle([](Jungle& j) {
              ThingFactory* factory = bonewild::thing_factory(*j.ctx);
              factory->register_family("Player", [factory](const Blueprint& bp) {
                  auto hero = std::make_unique<CountingHero>(bp);
                  bonewild::add_parts(*hero, bp, *factory);
                  return std::unique_ptr<platform::Node>(std::move(hero));
              });
          }) {}
    CountingHero& counting_hero() { return *el<CountingHero>("Things/Player"); }
    bool gate_open(const std::string& title, const std::string& desc) {
        return shown("HUD/GatePopup") && tree().paused() &&
               el<platform::Label>("HUD/GatePopup/Title")->key() == title &&
               el<platform::Label>("HUD/GatePopup/Desc")->key() == desc;
    }
};

}  // namespace

TEST(HouseGate, WalkingIntoItStopsTheHeroAndOffersTheWayHome) {
    GateJungle j;
    const Vec2 house{800, 560};
    platform::Node* built = place(j, "Building_HomeHouse", "Building_HomeHouse", house);
    // The gate lies in front of the door the picture shows, where the hero can reach it.
    const auto& info = bonewild::thing_factory(*j.ctx)->sprites().at("Building_HomeHouse");
    const auto* gate = built->find_as<platform::Area>("GateArea");
    ASSERT_NE(gate, nullptr);
    const double door_x = info.anchors.at("GateArea").at.x - info.pivot.x;
    EXPECT_LE(std::abs(gate->shape().offset.x - door_x), gate->shape().half_extents().x);

    CountingHero& hero = j.counting_hero();
    hero.set_position({house.x, house.y + 60});
    j.step();
    hero.move_and_collide({0, -100});  // up to the house's wall, under the door
    j.step();
    EXPECT_EQ(hero.idles, 1);
    EXPECT_TRUE(j.gate_open("POPUP_GATE_TITLE_HOME_HOUSE", "POPUP_GATE_DESC"));
    const Vec2 stood = hero.position();

    j.press("HUD/GatePopup/Btn_Cancel");
    EXPECT_FALSE(j.shown("HUD/GatePopup"));
    EXPECT_FALSE(j.tree().paused());
    j.step(30);
    EXPECT_EQ(hero.idles, 1);  // still inside: nothing new
    EXPECT_EQ(hero.position().x, stood.x);
    EXPECT_EQ(hero.position().y, stood.y);
}

TEST(HouseGate, TheBackHomeZoneOffersTheWayHomeWithoutStoppingTheHero) {
    GateJungle j;
    CountingHero& hero = j.counting_hero();
    hero.set_position(j.el<platform::Node>("Things/Zone_BackHome")->position());
    j.step();
    EXPECT_TRUE(j.gate_open("POPUP_GATE_TITLE_BACK_HOME", "POPUP_GATE_DESC_BACK_HOME"));
    EXPECT_EQ(hero.idles, 0);
    j.press("HUD/GatePopup/Btn_Cancel");
    EXPECT_FALSE(j.tree().paused());
}
