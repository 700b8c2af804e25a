/*
 * Runs one level from its bound layout. The constructor finds the world's catalogue row and spawn
 * table by name, bind() fetches the layout's elements and adds the camera and the keys, and
 * ready() hooks up the signals and starts the timer. From then on timer ticks lead to spawns and
 * the hero's kill signal to the counter and the king. bind() must succeed before ready(), which
 * uses its pointers unchecked; only the HUD is tested before use.
 */
#include "scenes/worlds/World.h"

#include "globals/game_context.h"
#include "globals/world_catalogue.h"
#include "platform/core/timer.h"
#include "platform/render/view.h"
#include "scenes/HUD.h"
#include "scenes/Things.h"
#include "scenes/WorldKeys.h"
#include "scenes/kit/hero.h"
#include "scenes/worlds/Zone.h"
#include "scenes/worlds/world_spawns.h"

namespace bonewild {
namespace {

const WorldRow* catalogue_row(std::string_view screen) {
    // The first row whose scene occurs anywhere in the name wins, so the table's order matters if
    // two could match. Empty scenes are skipped because an empty text is found in every name.
    for (const WorldRow& w : kWorldCatalogue)
        if (!w.scene.empty() && screen.find(w.scene) != std::string_view::npos) return &w;
    return nullptr;
}

bool is_home(std::string_view screen) {
    return screen.find("World_Home") != std::string_view::npos;
}

}  // namespace

World::World(std::string name) : Node(std::move(name)) {
    // this->name() is read because the parameter has been moved from.
    row_ = catalogue_row(this->name());
    spawns_ = world_spawns(this->name());
}

void World::bind(platform::UiBinder& ui) {
    things_ = ui.get<Things>("Things");
    min_ = ui.get<platform::Node>("MinPos");
    max_ = ui.get<platform::Node>("MaxPos");
    // The result is dropped: the lookup is there so that a layout without StartPos is reported
    // like the others.
    ui.get<platform::Node>("StartPos");
    spawn_timer_ = ui.get<platform::Timer>("SpawnMobTimer");
    if ((hud_ = ui.get<HUD>("HUD"))) {
        // The HUD looks up its own children with a separate binder, whose results are merged under
        // "HUD/" so that their paths read from the world down.
        platform::UiBinder inner(*hud_);
        hud_->bind(inner);
        ui.merge(inner, "HUD/");
    }
    // Everything below uses the pointers just looked up, so a failed lookup has to stop here.
    if (!ui.ok()) return;
    spawn_timer_->timeout.connect(this, [this] { _on_SpawnMobTimer_timeout(); });
    // The camera follows the hero and shows nothing beyond the ground (or the bounds).
    auto* view = add_new<platform::View>("View");
    view->set_target(things_->find("Player"));
    const platform::Vec2 lo = min_pos(), hi = max_pos();
    if (auto* ground = find_as<platform::Control>("Ground"))
        view->set_limits(ground->global_rect());
    else
        view->set_limits({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    // The keyboard and game controllers walk the hero and open the gate.
    add_new<WorldKeys>("WorldKeys");
}

void World::ready() {
    GameContext& g = game(*this);
    // Comes before anything that draws a number, random_position() included.
    rng_ = g.random().make_generator();
    if (!is_home(name()) && g.platform().os_name == "Android" && rng_.randi_range(0, 2) == 0)
        g.global().show_ads();
    if (!is_home(name()))
        if (auto* zone = things_->find_as<Zone>("Zone_BackHome"))
            zone->signal_back_home.connect(this, [this] { _on_Zone_back_home(); });
    if (auto* hero = dynamic_cast<Hero*>(things_->find("Player")))
        hero->signal_kill.connect(this, [this] { _on_Player_kill(); });
    spawn_timer_->set_one_shot(false);
    spawn_timer_->start(kSpawnPeriod);
    // Drawn even when no king stands here, so the generator moves on equally in either case.
    const platform::Vec2 at = random_position();
    if (row_ && row_->king_at_start) {
        things_->spawn(row_->king, at.x, at.y);
        if (spawns_ && spawns_->warn_of_king_at_start && hud()) hud()->_open_king_is_coming();
    }
}

platform::Vec2 World::min_pos() const {
    return min_->position();
}

platform::Vec2 World::max_pos() const {
    return max_->position();
}

platform::Vec2 World::random_position() {
    const double x = rng_.randf_range(min_pos().x, max_pos().x);
    const double y = rng_.randf_range(min_pos().y, max_pos().y);
    return {x, y};
}

std::string_view World::summoned_king() const {
    // A king who is there from the start is not summoned again, so such a world gives an empty
    // name here.
    return row_ && !row_->king_at_start ? row_->king : std::string_view();
}

std::optional<std::int64_t> World::kill_target() const {
    return row_ ? row_->kill : std::nullopt;
}

void World::_on_SpawnMobTimer_timeout() {
    spawn_creature();
    spawn_pickup();
}

void World::spawn_creature() {
    // The place is drawn before the tests below, so a tick without a creature uses up those two
    // numbers as well.
    const platform::Vec2 at = random_position();
    if (!spawns_ || spawns_->creature_count == 0) return;
    if (spawns_->spawn_draw != kEveryTick && rng_.randi_range(0, spawns_->spawn_draw) != 0) return;
    int total = 0;
    for (int i = 0; i < spawns_->creature_count; ++i) total += spawns_->creatures[i].weight;
    // One kind needs no draw.
    int pick = spawns_->creature_count == 1 ? 0 : static_cast<int>(rng_.randi_range(0, total - 1));
    // Each weight is taken off the draw until it falls below zero. With weights 3 and 1 the draw
    // is 0 to 3: a 2 becomes -1 at the first kind, while a 3 becomes 0 there and -1 at the second.
    for (int i = 0; i < spawns_->creature_count; ++i) {
        pick -= spawns_->creatures[i].weight;
        if (pick < 0) {
            things_->spawn(spawns_->creatures[i].type, at.x, at.y);
            return;
        }
    }
}

void World::spawn_pickup() {
    const platform::Vec2 at = random_position();
    if (rng_.randi_range(0, kPickupDraw) != 0) return;
    const bool heart = rng_.randi_range(0, kPickupKindDraw) == 0;
    things_->spawn(heart ? "Drop_Heart" : "Drop_Bone", at.x, at.y);
}

void World::_on_Player_kill() {
    // Counted before the HUD is told and before the comparison, so with a target of 30 the 30th
    // kill itself brings the king.
    ++cnt_kill;
    if (hud()) hud()->_set_kill_counter();
    const platform::Vec2 at = random_position();
    // Equality, so a king comes at most once a visit; a world without a king compares nothing.
    const auto target = kill_target();
    if (summoned_king().empty() || !target || cnt_kill != *target) return;
    things_->spawn(summoned_king(), at.x, at.y);
    if (hud()) hud()->_open_king_is_coming();
}

void World::_on_Zone_back_home() {
    // Stepping into the zone only opens the popup; the world is not left here.
    if (hud()) hud()->_open_gate_popup("POPUP_GATE_TITLE_BACK_HOME", "POPUP_GATE_DESC_BACK_HOME");
}

}  // namespace bonewild
