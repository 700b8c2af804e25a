// The hero's fights: what comes into its reach, melee strikes (creatures before trees, a kill's
// reward and count), missile attacks and their line of sight, and the weapon wearing out.
#include <gtest/gtest.h>

#include <limits>

#include "globals/game_context.h"
#include "platform/core/clip_player.h"
#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "scenes/kit/collision_layers.h"
#include "scenes/kit/thing_parts.h"
#include "tests/scenes/hero/hero_world.h"

using bonewild::Blueprint;
using bonewild::Player;
using bonewild::testing::HeroWorld;
using platform::Vec2;

namespace {

// A standing creature that counts what the hero does to it.
class CountingCreature : public platform::MovingBody, public bonewild::Fighter {
  public:
    // The body takes its collision settings from the blueprint, so the hero's reach and line of
    // sight meet it as they would any creature built from that blueprint.
    explicit CountingCreature(const Blueprint& bp) : MovingBody(bp.type) {
        bonewild::apply_collision(bp, *this);
    }
    void _set_hp_bar() override { ++bars; }
    void _damage() override { ++damages; }
    // Sets the dead mark but leaves the node in the world, so after a kill a test can still read
    // the counters through its reference.
    void _death() override {
        ++deaths;
        isDeath = true;
    }
    int bars = 0, damages = 0, deaths = 0;

  protected:
    // Both lookups go by the node's name, so the name must be set before the node is ready. The
    // tests lean on the figures found here: 40 hit points for a pig, 12 for a chick.
    void ready() override {
        const auto& tables = bonewild::game(*this).params();
        tables.set_params(name(), params, bonewild::CombatParams{});
        tables.set_max_params(name(), max_hp);
    }
};

// The hero's world with counting creatures, from a record, its scenery cleared away from the
// hero's reach (the widest is 108 px) and its attack timer stopped: the tests strike by hand.
struct Arena : HeroWorld {
    explicit Arena(const std::string& save = "")
        : HeroWorld(save, [](HeroWorld& w) {
              bonewild::ThingFactory* factory = bonewild::thing_factory(*w.ctx);
              // Registered before the world is built, so whatever the factory makes in the Mob
              // family is a CountingCreature. The maker runs long after this lambda has returned,
              // hence the factory is captured by pointer and not through the local `w`.
              factory->register_family("Mob", [factory](const Blueprint& bp) {
                  auto mob = std::make_unique<CountingCreature>(bp);
                  bonewild::add_parts(*mob, bp, *factory);
                  return std::unique_ptr<platform::Node>(std::move(mob));
              });
          }) {
        // The limit of 150 px leaves a margin beyond the widest reach for things whose centre is
        // outside it but whose shape extends inwards. Freeing is only queued here, so the list of
        // children doesn't change while the loop walks it.
        for (const auto& thing : things().children())
            if (thing->name() != "Player" && thing->position().distance_to(hero_at()) < 150)
                thing->queue_free();
        step(2);
        timer()->stop();
    }
    platform::Timer* timer() { return el<platform::Timer>("Things/Player/AttackTimer"); }

    // A creature `d` from the hero, in its reach and on its line of sight when it returns.
    CountingCreature& creature(const std::string& type, Vec2 d) {
        // The cast is dereferenced unchecked, so `type` must belong to the Mob family registered
        // above. The reference stays good until the creature is freed and a step has passed.
        auto h = spawn(type, d);
        step(3);
        return *dynamic_cast<CountingCreature*>(h.get());
    }
    platform::Node& scenery(const std::string& type, const std::string& name, Vec2 d) {
        platform::Node* n = place(type, name, d);
        step(3);
        return *n;
    }
    std::string clip_of(platform::Node& n) {
        return n.find_as<platform::ClipPlayer>("AnimationPlayer")->current();
    }
};

// The same name goes into the worn slot and the owned list, since a worn name without an owned
// piece is cleared at the start. With the default of 50 uses, one stroke leaves 49.
std::string wielding(const std::string& item, std::int64_t uses = 50) {
    return R"({"equip_item": ")" + item + R"(", "items": [{"name": ")" + item + R"(", "hp": )" +
           std::to_string(uses) + R"(, "max_hp": 300}]})";
}

}  // namespace

TEST(HeroMelee, AStrikeTakesTheAttackFromTheFirstCreatureInReachAndGivesTwoExperience) {
    Arena a;
    Player& hero = a.hero();
    // The pig's centre is 12 px away, past the bare-handed reach of 10. It still counts as in
    // reach because its shape overlaps the reach area.
    CountingCreature& pig = a.creature("Mob_Pig", {12, 0});
    ASSERT_TRUE(hero.target_list.contains(&pig));
    // On the attack timer's rhythm: one strike a second.
    a.timer()->start();
    a.step_seconds(3);
    // Bare hands strike for 3 once a second, so three seconds take 9 and leave 31. None of these
    // strikes kills, so each calls the hurt reaction and gives the flat 2 experience.
    EXPECT_EQ(pig.params.hp, 40 - 3 * 3);
    EXPECT_EQ(pig.bars, 3);
    EXPECT_EQ(pig.damages, 3);
    EXPECT_EQ(pig.deaths, 0);
    EXPECT_EQ(a.record().xp, 3 * 2);
    EXPECT_EQ(a.audio().count("Sound_Attack_1"), 3u);

    hero.target_pos = hero.position() + Vec2{-100, 0};
    hero._on_AttackTimer_timeout();
    EXPECT_EQ(hero.clip(), "Attack");
    EXPECT_EQ(hero.target_pos, hero.position()) << "a strike ends the walk";
    // The attack clip lasts at most 0.3 s, so 0.35 s is just past its end. With the walk cancelled
    // the hero falls back to Idle; had the target been kept, it would run on.
    a.step_seconds(0.35);
    EXPECT_EQ(hero.clip(), "Idle");
}

TEST(HeroMelee, AKillRemovesTheVictimAndGivesItsExperienceAndCountsForTheWorld) {
    Arena a;
    Player& hero = a.hero();
    CountingCreature& pig = a.creature("Mob_Pig", {12, 0});
    // Created after the pig, so it stands second on the reach list and is struck only once the pig
    // has left it.
    CountingCreature& chick = a.creature("Mob_Chick", {0, 12});
    pig.params.hp = 3;  // the hero's attack: 0 counts as dead
    const auto xp = a.record().xp;
    hero._on_AttackTimer_timeout();
    EXPECT_EQ(pig.params.hp, 0);
    EXPECT_EQ(pig.deaths, 1);
    EXPECT_EQ(pig.damages, 0);
    EXPECT_EQ(pig.bars, 1);
    EXPECT_FALSE(hero.target_list.contains(&pig));
    // The victim's 6 replaces the 2 of an ordinary strike. If both were given, the total would be
    // xp + 8.
    EXPECT_EQ(a.record().xp, xp + 6);  // the pig's
    EXPECT_EQ(a.world().cnt_kill, 1);

    // Next in line: the chick. A dead creature still in the list is passed over.
    pig.isDeath = true;
    hero.target_list.append(&pig);
    hero._on_AttackTimer_timeout();
    EXPECT_EQ(chick.params.hp, 12 - 3);
    EXPECT_EQ(pig.deaths, 1);
    EXPECT_EQ(a.world().cnt_kill, 1);
}

TEST(HeroMelee, ACreatureIsStruckBeforeATreeThatCameFirst) {
    Arena a;
    Player& hero = a.hero();
    platform::Node& tree = a.scenery("Nature_Tree", "Nature_Tree_900", {-12, 0});
    CountingCreature& pig = a.creature("Mob_Pig", {12, 0});
    // Confirms the setup: the tree really is first on the list, so a strike that simply took the
    // first entry would hit it.
    ASSERT_EQ(hero.target_list.first(), &tree);
    hero._on_AttackTimer_timeout();
    EXPECT_EQ(pig.params.hp, 37);
    EXPECT_NE(a.clip_of(tree), "Damage");
    // A plain tree gives 2 as well, so this number can't tell which of the two was struck; the hit
    // points and the clip above do that. It shows that only one of them was.
    EXPECT_EQ(a.record().xp, 2);
}

TEST(HeroMelee, TreesAreStruckWithoutEndForTwoOrFortyExperience) {
    struct Case {
        const char* type;
        std::int64_t xp;
    };
    // The record is the one from wielding() with its opening brace cut off, so that the level can
    // be put in front of the other fields.
    for (const Case c : {Case{"Nature_Tree", 2}, Case{"Nature_Tree_Blossom", 40}}) {
        SCOPED_TRACE(c.type);
        // Level 5: three blossom strikes stay short of a level-up, which would clear them.
        Arena a(R"({"lv": 5, )" + wielding("Item_Axe_1_1").substr(1));
        Player& hero = a.hero();
        platform::Node& tree = a.scenery(c.type, std::string(c.type) + "_900", {-14, 0});
        for (int i = 1; i <= 3; ++i) {
            hero._on_AttackTimer_timeout();
            EXPECT_EQ(a.clip_of(tree), "Damage");
            // Experience grows by the same amount each time: 2, 4, 6 for the plain tree and 40,
            // 80, 120 for the blossom.
            EXPECT_EQ(a.record().xp, i * c.xp);
            a.step_seconds(0.4);
        }
        EXPECT_EQ(a.audio().count("Sound_Attack_Slash"), 3u);
        // Strikes on trees wear the weapon just as strikes on creatures do, so three of them leave
        // 47.
        EXPECT_EQ(a.record().items[0].hp, 50 - 3);
    }
}

TEST(HeroMelee, EachWeaponStrikesWithItsSound) {
    struct Case {
        const char* item;
        const char* sound;
    };
    for (const Case c : {Case{"", "Sound_Attack_1"}, Case{"Item_Club_1_1", "Sound_Attack_1"},
                         Case{"Item_Knife_1_1", "Sound_Attack_Knife"},
                         Case{"Item_Axe_1_1", "Sound_Attack_Slash"}}) {
        SCOPED_TRACE(c.item);
        // An empty name passes no save text at all, which starts a new game with bare hands.
        // wielding("") would write a record owning a nameless piece instead.
        Arena a(*c.item ? wielding(c.item) : "");
        a.creature("Mob_Boar", {12, 0});
        a.hero()._on_AttackTimer_timeout();
        EXPECT_EQ(a.audio().count(c.sound), 1u);
        // The sum over the three sounds must be 1, so a strike that played its own sound and
        // another one as well would fail here.
        EXPECT_EQ(a.audio().count("Sound_Attack_1") + a.audio().count("Sound_Attack_Knife") +
                      a.audio().count("Sound_Attack_Slash"),
                  1u);
    }
}

// Each attack stroke takes one use; the last one breaks the piece, and the hero fights
// bare-handed with its 10 px reach.
TEST(HeroWear, ThePieceWearsOutAndBreaks) {
    struct Case {
        std::int64_t uses;
        bool breaks;
    };
    // With 2 uses a stroke leaves 1; with 1 it leaves none and the piece breaks. Counts already at
    // or below 0 must break too, and at the smallest 64-bit value taking one away would overflow,
    // so a plain subtraction before the check won't do.
    const Case cases[] = {
        {2, false}, {1, true}, {0, true}, {std::numeric_limits<std::int64_t>::min(), true}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.uses);
        Arena a(R"({"equip_item": "Item_Club_5_5", "items": [
                      {"name": "Item_Club_1_1", "hp": 9, "max_hp": 280},
                      {"name": "Item_Club_5_5", "hp": )" +
                std::to_string(c.uses) + R"(, "max_hp": 280}]})");
        Player& hero = a.hero();
        a.creature("Mob_Pig", {12, 0});
        // Taken after the setup, so that only writes caused by the strike, or by the frame after
        // it, can change the count.
        const auto writes = a.ctx->data().writes();
        hero._on_AttackTimer_timeout();
        auto& d = a.record();
        EXPECT_EQ(d.items.size(), c.breaks ? 1u : 2u);
        EXPECT_EQ(d.items[0].hp, 9) << "another piece of the kind is left alone";
        if (c.breaks) {
            EXPECT_EQ(d.equip_item, "");
            // Losing the club must also recompute the values at once: the reach goes from 12 back
            // to 10 and the attack to the base of 3.
            EXPECT_EQ(hero.attack_radius(), 10);
            EXPECT_EQ(hero.params.attack, 3);
            EXPECT_EQ(a.el<platform::Sprite>("Things/Player/Sprite/Item")->texture(), "");
        } else {
            EXPECT_EQ(d.items[1].hp, c.uses - 1);
            EXPECT_EQ(d.equip_item, "Item_Club_5_5");
            EXPECT_EQ(hero.attack_radius(), 12);
        }
        a.step();
        EXPECT_EQ(a.ctx->data().writes(), writes) << "worn, not saved";
    }
}

// The equipment panel clears a worn name that no owned piece has when the world starts.
TEST(HeroWear, AWornNameWithoutItsRecordWearsNothing) {
    Arena a(R"({"equip_item": "Item_Club_5_5",
                "items": [{"name": "Item_Club_5_55", "hp": 1, "max_hp": 280}]})");
    a.creature("Mob_Pig", {12, 0});
    a.hero()._on_AttackTimer_timeout();
    EXPECT_EQ(a.record().items.size(), 1u);
    // The owned name begins with the worn one, so a match by prefix would pick this piece and,
    // with its single use, break it. Names have to be compared whole.
    EXPECT_EQ(a.record().items[0].hp, 1);
    EXPECT_EQ(a.record().equip_item, "");
}

TEST(HeroMissiles, EachMissileWeaponFiresItsVolleyAndWearsOnce) {
    struct Case {
        const char* item;
        const char* kind;
        std::size_t count;
    };
    // The count is the number of missiles in one volley. The shotgun's six and the gatling's four
    // still cost a single use, as the check for 49 below shows.
    const Case cases[] = {{"Item_BowAndArrow_1_1", "arrow", 1},   {"Item_Pistol_1_1", "bullet", 1},
                          {"Item_Sword_1_1", "slash", 1},         {"Item_Rifle_1_1", "bullet", 1},
                          {"Item_Shotgun_1_1", "bullet", 6},      {"Item_Bazooka_1_1", "cannon", 1},
                          {"Item_Katana_1_1", "katana_slash", 1}, {"Item_Gatling_1_1", "bullet", 4},
                          {"Item_MagicWand_1_1", "magic", 1},     {"Item_Laser_1_1", "beam", 1},
                          {"Item_Cosmos_1_1", "cosmos", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Arena a(wielding(c.item));
        Player& hero = a.hero();
        CountingCreature& pig = a.creature("Mob_Pig", {20, 0});
        // A walk the volley interrupts goes on after it.
        hero.move_player(a.on_screen(hero.position() + Vec2{-200, 0}));
        // Read back from the hero after the move, since this is the value that must come through
        // the volley unchanged.
        const Vec2 target = hero.target_pos;
        hero._on_AttackTimer_timeout();
        EXPECT_EQ(pig.params.hp, 40) << "the missiles do the damage";
        // This steps one frame, which the new missiles need before they are among the world's
        // things; the count of all missiles below relies on it.
        const auto volley = a.missiles(c.kind);
        EXPECT_EQ(volley.size(), c.count);
        std::size_t in_world = 0;
        for (const auto& thing : a.things().children())
            in_world += dynamic_cast<bonewild::Missile*>(thing.get()) != nullptr;
        EXPECT_EQ(in_world, c.count) << "and no missile of another kind";
        // Every missile of a volley carries the same target point, the pig's position, even when
        // several are fired together.
        for (const bonewild::Missile* m : volley) EXPECT_EQ(m->target_pos, pig.position());
        EXPECT_EQ(a.record().items[0].hp, 49);
        EXPECT_EQ(hero.clip(), "Attack");
        // Unlike a melee strike, which sets the target to the hero's own position, a volley keeps
        // it, so the clip turns to Run once the attack clip is over.
        EXPECT_EQ(hero.target_pos, target);
        a.step_seconds(0.35);
        EXPECT_EQ(hero.clip(), "Run");
        EXPECT_EQ(a.audio().count("Sound_Attack_1"), 0u);
    }
}

// The line of sight runs to the first entry of the reach list; scenery first on it stops a
// missile attack (no clip, no shot, no wear) but not a melee strike.
TEST(HeroMissiles, SceneryFirstOnTheLineOfSightStopsAVolley) {
    for (const char* blocker : {"Object_Rock", "Fence_Wood", "Building_Hut"}) {
        SCOPED_TRACE(blocker);
        Arena a(wielding("Item_Rifle_1_1"));
        Player& hero = a.hero();
        CountingCreature& pig = a.creature("Mob_Pig", {70, 0});
        // Placed halfway to the pig, so the ray from the hero meets it first although the pig is
        // the one on the reach list.
        platform::Node& rock = a.scenery(blocker, std::string(blocker) + "_900", {35, 3});
        ASSERT_EQ(hero.hitted_ray_node.get(), &rock) << hero.hitted_ray_node->name();
        hero._on_AttackTimer_timeout();
        EXPECT_EQ(a.shots("bullet"), 0u);
        EXPECT_EQ(a.record().items[0].hp, 50);
        EXPECT_EQ(hero.clip(), "Idle");

        // After these steps `rock` refers to a freed node and must not be used again. The line of
        // sight then reaches the pig, and the same call that did nothing before now fires.
        rock.queue_free();
        a.step(2);
        EXPECT_EQ(hero.hitted_ray_node.get(), &pig);
        hero._on_AttackTimer_timeout();
        EXPECT_EQ(a.shots("bullet"), 1u);
        EXPECT_EQ(a.record().items[0].hp, 49);
    }
}

TEST(HeroMissiles, AMeleeStrikeIgnoresTheLineOfSightAndMissilesNeverGoAtTrees) {
    Arena a(wielding("Item_Club_1_1"));
    Player& hero = a.hero();
    CountingCreature& pig = a.creature("Mob_Pig", {13, 0});
    platform::Node& fence = a.scenery("Fence_Wood", "Fence_Wood_900", {6, 3});
    ASSERT_EQ(hero.hitted_ray_node.get(), &fence);
    hero._on_AttackTimer_timeout();
    // The club adds 2 to the base attack of 3, so the strike takes 5 and leaves 35, even with the
    // fence first on the line.
    EXPECT_EQ(pig.params.hp, 40 - 5);

    Arena b(wielding("Item_Sword_1_1"));
    // At 20 px the tree is well within the sword's reach of 32, so distance isn't what holds the
    // volley back.
    platform::Node& tree = b.scenery("Nature_Tree", "Nature_Tree_900", {20, 0});
    ASSERT_TRUE(b.hero().target_list.contains(&tree));
    b.hero()._on_AttackTimer_timeout();
    EXPECT_EQ(b.shots("slash"), 0u);
    EXPECT_EQ(b.record().items[0].hp, 50);
    EXPECT_NE(b.clip_of(tree), "Damage");
}

// Only fighters and trees come into reach: no friend, and no body that is not a fighter, such
// as a king's missile, whatever its name holds.
TEST(HeroReach, OnlyHostileFightersAndTreesEnterTheList) {
    Arena a;
    Player& hero = a.hero();
    auto body = [&a](const std::string& name, Vec2 d) {
        auto* b = a.things().add_new<platform::MovingBody>(name, platform::Shape::circle(4));
        b->set_layer(bonewild::layers::kCreature);  // a layer the reach sees
        b->set_mask(0);
        b->set_position(a.hero_at() + d);
        return b;
    };
    // Neither body is a Fighter, though their names hold those of a missile and a king. The list
    // must therefore be filtered by class; a check on the name would let the second one in.
    platform::Node* carrot = body("Missile_KingsCarrot_12_3", {12, 0});
    platform::Node* impostor = body("King_Gorilla_12_4", {-12, 0});
    auto rabbit = a.spawn("Mob_Friend_Rabbit", {0, 12});
    a.step();
    // The rabbit is moved to the creature layer so that the reach area overlaps it. Otherwise it
    // might stay off the list merely for being unseen, and the test would say nothing about
    // friends.
    dynamic_cast<platform::MovingBody*>(rabbit.get())->set_layer(bonewild::layers::kCreature);
    a.step(2);
    auto* reach = a.el<platform::Area>("Things/Player/AttackArea");
    for (platform::Node* n : {carrot, impostor, rabbit.get()}) {
        // The two checks belong together: the area does overlap the body, so its absence from the
        // list comes from the hero's own choice.
        EXPECT_TRUE(reach->overlaps(n)) << n->name();
        EXPECT_FALSE(hero.target_list.contains(n)) << n->name();
    }
    EXPECT_TRUE(hero.target_list.empty());
    hero._on_AttackTimer_timeout();
    EXPECT_EQ(hero.clip(), "Idle") << "nothing to strike";
    // Cleared away before the second half, so that the size of 2 below counts only the pig and the
    // tree.
    for (platform::Node* n : {carrot, impostor, rabbit.get()}) n->queue_free();
    a.step();

    CountingCreature& pig = a.creature("Mob_Pig", {12, 0});
    platform::Node& tree = a.scenery("Nature_Tree", "Nature_Tree_900", {-12, 0});
    EXPECT_TRUE(hero.target_list.contains(&pig));
    EXPECT_TRUE(hero.target_list.contains(&tree));
    EXPECT_EQ(hero.target_list.size(), 2u);
    hero._on_AttackTimer_timeout();
    EXPECT_EQ(pig.params.hp, 37);

    // Leaving the reach leaves the list.
    pig.set_position(a.hero_at() + Vec2{0, -80});
    // Setting the position alone doesn't touch the list; the reach area notices the departure in
    // the next step, and the tree moves up to first.
    a.step();
    EXPECT_FALSE(hero.target_list.contains(&pig));
    EXPECT_EQ(hero.target_list.first(), &tree);
}

TEST(HeroReach, TheLineOfSightIsNoneWithNothingInReach) {
    Arena a;
    Player& hero = a.hero();
    CountingCreature& pig = a.creature("Mob_Pig", {12, 0});
    EXPECT_EQ(hero.hitted_ray_node.get(), &pig);
    pig.queue_free();
    // The pig is freed and the reach brought up to date within these two steps. The line of sight
    // must then read as empty and not keep pointing at the freed node.
    a.step(2);
    EXPECT_TRUE(hero.target_list.empty());
    EXPECT_TRUE(hero.hitted_ray_node.empty());
    hero._on_AttackTimer_timeout();
    EXPECT_EQ(hero.clip(), "Idle");
}

// The world's own creatures and kings (standing for now, with their combat records) are
// struck and killed the same way.
TEST(HeroMelee, TheWorldsStandingCreaturesAndKingsAreStruckAndKilled) {
    // A plain HeroWorld instead of an Arena, so the Mob family keeps the game's own class. The
    // scenery stays and the attack timer has to be stopped by hand.
    HeroWorld w;
    Player& hero = w.hero();
    w.el<platform::Timer>("Things/Player/AttackTimer")->stop();
    // Spawned before the pig, so the king is first on the list and takes the first two strikes.
    auto king = w.spawn("King_Gorilla", {16, 0});
    auto pig = w.spawn("Mob_Pig", {-12, 0});
    w.step(3);
    auto* gorilla = dynamic_cast<bonewild::Fighter*>(king.get());
    auto* piglet = dynamic_cast<bonewild::Fighter*>(pig.get());
    ASSERT_TRUE(gorilla && piglet);
    ASSERT_EQ(hero.target_list.first(), king.get());
    hero._on_AttackTimer_timeout();
    EXPECT_EQ(gorilla->params.hp, 250 - 3);
    // Less than the attack of 3, so the next strike kills even though the hit points don't come
    // out at exactly 0.
    gorilla->params.hp = 2;
    hero._on_AttackTimer_timeout();
    EXPECT_FALSE(hero.target_list.contains(king.get()));
    // The first strike gave 2 and the kill gives the king's 45, which makes 47.
    EXPECT_EQ(w.record().xp, 2 + 45);
    EXPECT_EQ(w.world().cnt_kill, 1);
    hero._on_AttackTimer_timeout();
    EXPECT_EQ(piglet->params.hp, 40 - 3);
}
