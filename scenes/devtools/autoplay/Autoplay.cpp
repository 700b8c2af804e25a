#include "scenes/devtools/autoplay/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "globals/game_context.h"
#include "globals/skulls.h"
#include "globals/weapon_catalogue.h"
#include "globals/world_catalogue.h"
#include "platform/core/tree.h"
#include "platform/render/view.h"
#include "platform/ui/control.h"
#include "platform/ui/popup.h"
#include "scenes/Adventure.h"
#include "scenes/Player.h"
#include "scenes/Things.h"
#include "scenes/devtools/autoplay/autoplay_choices.h"
#include "scenes/huds/BottomRightHUD.h"
#include "scenes/kit/fighter.h"
#include "scenes/kit/name_classes.h"
#include "scenes/worlds/World.h"

namespace bonewild {
namespace {

bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

platform::Popup* open_popup(platform::Node& screen, const std::string& path) {
    auto* p = dynamic_cast<platform::Popup*>(screen.find(path));
    return p && p->is_open() ? p : nullptr;
}

bool alive_fighter(const platform::Node& n) {
    auto* f = dynamic_cast<const Fighter*>(&n);
    return f && !f->isDeath;
}

// The bones kept back for the toll of the next king's world, when they pay it now.
std::int64_t toll_reserve(const UserData& d) {
    const WorldRow* next = next_king_world(d);
    return next && d.bone_point >= next->bone ? next->bone : 0;
}

// "King_Gorilla_12_3" is a King_Gorilla: the type is the first two words of the name.
std::string king_type(const std::string& name) {
    const std::size_t first = name.find('_');
    const std::size_t second = first == std::string::npos ? first : name.find('_', first + 1);
    return name.substr(0, second);
}

}  // namespace

Autoplay::Autoplay() : Node("Autoplay") {
    set_pause_mode(platform::PauseMode::Process);
    set_process(true);
}

void Autoplay::ready() {
    rng_ = context().random().make_generator();
    // A player who would rather not push into the scenery turns this setting on.
    Settings& settings = game(*this).settings();
    if (!settings.values().walk_around) {
        settings.set_walk_around(true);
        note("setting walk_around on");
    }
}

void Autoplay::update(double dt) {
    time_ += dt;
    if (time_ + 1e-9 < next_think_) return;
    // A little jitter, as a hand has, drawn from our own generator.
    next_think_ = time_ + kThinkPeriod + rng_.randi_range(0, 2) / 60.0;
    think();
}

void Autoplay::note(const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "%.2f ", time_);
    actions_.push_back(at + what);
    // The log tells the presses and decisions; the touches of a walk would drown them.
    if (!what.starts_with("touch")) context().log().info("autoplay: " + actions_.back());
    // A bounded trace: a long soak keeps only the latest actions.
    if (actions_.size() > 4096) actions_.erase(actions_.begin(), actions_.begin() + 2048);
}

bool Autoplay::press(const std::string& path) {
    platform::Node* screen = tree()->current_screen();
    if (!screen) return false;
    auto* c = dynamic_cast<platform::Control*>(screen->find(path));
    if (!c || !c->takes_touches() || !c->visible_in_tree()) return false;
    auto point = platform::touch_point(*c);
    if (!point) return false;
    tree()->push_input({platform::InputEvent::Kind::TouchPress, *point});
    note("press " + tree()->current_screen_name() + "/" + path);
    return true;
}

bool Autoplay::close_popups(const std::vector<std::pair<const char*, const char*>>& popups) {
    platform::Node& screen = *tree()->current_screen();
    for (const auto& [popup, button] : popups)
        if (open_popup(screen, popup)) {
            press(std::string(popup) + "/" + button);
            return true;
        }
    return false;
}

// Level-ups, bones gained and paid, skulls won, the weapon worn: what the balance report plots.
void Autoplay::watch_record() {
    const UserData& d = game(*this).data().userData;
    if (seen_lv_ < 0) {
        seen_lv_ = d.lv;
        seen_bones_ = d.bone_point;
        stats_.level_at.emplace_back(d.lv, time_);
    }
    if (d.lv > seen_lv_) stats_.level_at.emplace_back(d.lv, time_);
    seen_lv_ = d.lv;
    const std::string& name = tree()->current_screen_name();
    const bool shopping = name == "Home" || name == "Adventure";
    if (d.bone_point > seen_bones_) stats_.bones_earned += d.bone_point - seen_bones_;
    if (d.bone_point < seen_bones_)
        (shopping ? stats_.bones_spent : stats_.bones_lost) += seen_bones_ - d.bone_point;
    seen_bones_ = d.bone_point;
    while (static_cast<double>(stats_.minutes.size()) * 60.0 <= time_)
        stats_.minutes.push_back({kind_of_piece(d.equip_item), d.lv, stats_.bones_earned,
                                  stats_.bones_spent, stats_.bones_lost, stats_.deaths});
}

void Autoplay::think() {
    platform::Node* screen = tree()->current_screen();
    if (!screen) return;
    watch_record();
    const std::string& name = tree()->current_screen_name();
    stats_.world_seconds[name] += time_ - last_think_;
    last_think_ = time_;
    if (name != screen_) {
        if (name == "GameOver") ++stats_.deaths;
        screen_ = name;
        screen_since_ = time_;
        heading_home_ = false;
        has_wander_ = false;
        last_cnt_kill_ = 0;
        detour_until_ = 0.0;
        king_seen_.clear();
        skulls_at_visit_ = game(*this).data().userData.skulls.size();
        if (name.starts_with("World_") && name != "World_Home") ++worlds_entered_;
    }
    if (name == "Start") {
        press("Start");
    } else if (name == "Home") {
        on_home();
    } else if (name == "Adventure") {
        on_map();
    } else if (auto* world = dynamic_cast<World*>(screen)) {
        on_world(*world);
    }
}

std::string Autoplay::reason_to_leave(World& world, const WorldRow* row,
                                      const platform::Node* king) const {
    const UserData& d = game(*this).data().userData;
    const bool king_here = king != nullptr;
    // Against a king it fights on longer, since going home loses the visit's kills that
    // summoned it; to the end once the king is nearly beaten, as going home would lose it all
    // the same.
    const double share = king_here ? kRetreatFromKingShare : kRetreatShare;
    const auto* k = dynamic_cast<const Fighter*>(king);
    const bool nearly_beaten =
        k && k->max_hp > 0 &&
        static_cast<double>(k->params.hp) < kKingNearlyBeaten * static_cast<double>(k->max_hp);
    if (static_cast<double>(d.hp) < share * static_cast<double>(d.max_hp) && !nearly_beaten)
        return "to heal";
    if (d.skulls.size() > skulls_at_visit_) return "with the king's skull";
    if (time_ - screen_since_ > kLongestVisit) return "after a long visit";
    // A world it earns bones in: its king, beaten before, is no longer worth the risk.
    if (king_here && row && !row->skull.empty() && owns_skull(d, row->skull) &&
        d.skulls.size() == skulls_at_visit_)
        return "away from a king beaten before";
    if (king_here) return {};
    // A world chosen to earn a toll is left once a world further on the map is paid for (never
    // for one before it: the toll just paid would be lost).
    if (const WorldRow* better = world_to_enter(d);
        row != next_king_world(d) && better && row && better > row)
        return "for the next world";
    // A better weapon (or any, after the last one broke) paid for early in a visit, when few
    // kills are lost.
    const std::int64_t target = world.kill_target().value_or(0);
    if (kind_to_buy(d, toll_reserve(d)) >= 0 && world.cnt_kill * 3 < target)
        return "to buy a weapon";
    return {};
}

void Autoplay::on_world(World& world) {
    const std::string& name = tree()->current_screen_name();
    if (world.cnt_kill > last_cnt_kill_) {
        kills_seen_ += world.cnt_kill - last_cnt_kill_;
        stats_.kills[name] += world.cnt_kill - last_cnt_kill_;
    }
    last_cnt_kill_ = world.cnt_kill;
    // The house's gate or the back-home zone asks: yes when it meant to go, else it stays.
    // At home, short of every toll, it hunts there until its bones pay one (going into the
    // house to heal when hurt).
    const bool home_world = name == "World_Home";
    const UserData& record = game(*this).data().userData;
    const bool farming =
        home_world && !world_to_enter(record) &&
        static_cast<double>(record.hp) >= kRetreatShare * static_cast<double>(record.max_hp);
    const bool leaving = heading_home_ || (home_world && !farming);
    if (close_popups({{"HUD/AddBonePopup", "Btn_Cancel"},
                      {"HUD/PausePopup", "Btn_Resume"},
                      {"HUD/GatePopup", leaving ? "Btn_Ok" : "Btn_Cancel"}}))
        return;
    auto* hero_node = world.things().find("Player");
    auto* hero = dynamic_cast<Fighter*>(hero_node);
    if (!hero_node || !hero || hero->isDeath) return;
    const UserData& d = game(*this).data().userData;
    const platform::Vec2 at = hero_node->global_position();
    const WorldRow* row = row_of_screen(name);

    // What stands in the world: the king, the nearest foe, the best pickup.
    const platform::Node* king = nullptr;
    const platform::Node* nearest = nullptr;
    double nearest_foe = std::numeric_limits<double>::max();
    double best = std::numeric_limits<double>::max();
    const bool hurt = static_cast<double>(d.hp) < kHeartShare * static_cast<double>(d.max_hp);
    for (const auto& child : world.things().children()) {
        const std::string& n = child->name();
        const bool king_thing = is_king_name(n) && !contains(n, "Missile");
        const bool foe = is_hostile_name(n) || king_thing;
        const bool pickup = n.starts_with("Drop_");
        if (!foe && !pickup) continue;
        if (foe && !alive_fighter(*child)) continue;
        const double dist = at.distance_to(child->global_position());
        if (king_thing && !king) king = child.get();
        if (auto it = given_up_.find(n); it != given_up_.end() && it->second > time_) continue;
        if (foe) nearest_foe = std::min(nearest_foe, dist);
        // Hearts count nearer when hurt, bones a little nearer always.
        double score = dist;
        if (pickup) score *= contains(n, "Heart") ? (hurt ? 0.25 : 1.5) : 0.8;
        if (score < best) {
            best = score;
            nearest = child.get();
        }
    }

    // A king seen standing and now gone or dead, with the hero alive, is beaten.
    if (!king_seen_.empty() && (!king || king->name() != king_seen_)) {
        const std::string type = king_type(king_seen_);
        std::string skull(skull_of_king(type));
        if (!skull.empty() && d.skulls.size() <= skulls_at_visit_) skull.clear();  // not its first
        stats_.kings.push_back({type, skull, time_, time_ - screen_since_});
        note("beat " + type);
    }
    if (king && king_seen_.empty())
        note("facing " + king_type(king->name()) + " with " + std::to_string(d.hp) + " hit points");
    king_seen_ = king ? king->name() : std::string();

    if (!d.equip_skull.empty() && (king || nearest_foe < kPowerReach)) {
        if (auto* power = dynamic_cast<BottomRightHUD*>(world.find("HUD/BottomRightHUD")))
            if (power->cnt_skull_power_charge <= 0 && press("HUD/BottomRightHUD/SkullPowerBtn"))
                return;
    }

    if (!home_world && !heading_home_) {
        const std::string why = reason_to_leave(world, row, king);
        if (!why.empty()) {
            heading_home_ = true;
            note("heading home " + why + " after " + std::to_string(world.cnt_kill) + " kills");
        }
    }

    // Where to: the house's gate at home and the back-home zone elsewhere when leaving; the
    // king once it has come (a heart first when badly hurt); else the best of the rest; else a
    // point of the world to wander to, a new one once there.
    std::optional<platform::Vec2> goal;
    if (leaving)
        for (const auto& child : world.things().children()) {
            const std::string& n = child->name();
            platform::Node* g = nullptr;
            if (home_world && contains(n, "Building_HomeHouse")) g = child->find("GateArea");
            if (!home_world && contains(n, "Zone_BackHome")) g = child.get();
            if (g) {
                goal = g->global_position();
                break;
            }
        }
    const bool heart_first = nearest && contains(nearest->name(), "Heart") &&
                             static_cast<double>(d.hp) < 0.5 * static_cast<double>(d.max_hp);
    bool fighting = false;
    if (const platform::Node* aim = king && !heart_first ? king : nearest; !goal && aim) {
        has_wander_ = false;
        goal = aim->global_position();
        // In the hero's reach it strikes by itself: standing still keeps the rhythm.
        auto* p = dynamic_cast<Player*>(hero_node);
        fighting = p && p->target_list.contains(aim);
        if (aim != king) follow(aim->name(), at.distance_to(*goal), contains(aim->name(), "Drop_"));
    }
    if (!goal) {
        if (!has_wander_ || at.distance_to(wander_) < 24.0) {
            wander_ = {rng_.randf_range(world.min_pos().x, world.max_pos().x),
                       rng_.randf_range(world.min_pos().y, world.max_pos().y)};
            has_wander_ = true;
        }
        goal = wander_;
    }

    // Held against something it could not walk around (standing to fight is no such case): a
    // short step aside once it has hardly moved for a second.
    const bool there = at.distance_to(*goal) < 2.0;
    stuck_ = !fighting && !there && at.distance_to(last_at_) < 2.0 ? stuck_ + 1 : 0;
    last_at_ = at;
    if (stuck_ >= 4 && time_ >= detour_until_) {
        const platform::Vec2 ahead = at.direction_to(*goal);
        const double side = rng_.randi_range(0, 1) ? 1.0 : -1.0;
        detour_ = at + platform::Vec2{-ahead.y * side, ahead.x * side} * 60.0 - ahead * 20.0;
        detour_until_ = time_ + 1.0;
        stuck_ = 0;
    }
    if (time_ < detour_until_) {
        goal = detour_;
    } else if (fighting) {
        return;  // a touch now would only break the rhythm of the strikes
    }
    walk_toward(world, *goal);
}

// A pickup it comes no nearer to (behind trees, in a rock) or a creature it cannot reach is
// given up for a while, so that it turns to something else.
void Autoplay::follow(const std::string& aim, double dist, bool pickup) {
    if (aim != aim_) {
        aim_ = aim;
        aim_since_ = time_;
        aim_nearest_ = dist;
        return;
    }
    if (dist < aim_nearest_ - kProgress || (!pickup && dist < kFighting)) {
        aim_nearest_ = std::min(aim_nearest_, dist);
        aim_since_ = time_;
        return;
    }
    if (time_ - aim_since_ < kGiveUpAfter) return;
    given_up_[aim] = time_ + kGiveUpFor;
    aim_.clear();
    note("gave up on " + aim);
    // Forgotten names are gone from the world long since.
    std::erase_if(given_up_, [this](const auto& g) { return g.second <= time_; });
}

void Autoplay::walk_toward(World& world, platform::Vec2 target) {
    auto* hero = world.things().find("Player");
    if (!hero) return;
    auto& views = game(*this).views();
    const platform::Transform t = views.world_transform();
    const platform::Vec2 from = t.apply(hero->global_position());
    platform::Vec2 to = t.apply(target);
    // On the screen, clear of the bars at its edges: toward the point when it lies beyond.
    const platform::Vec2 step = to - from;
    const double len = step.length();
    if (len > 200.0) to = from + step * (200.0 / len);
    to.x = std::clamp(to.x, 60.0, 580.0);
    to.y = std::clamp(to.y, 70.0, 290.0);
    platform::Control* under = platform::control_at(tree()->root(), to);
    if (!under || under->name() != "InputHelper") return;
    tree()->push_input({platform::InputEvent::Kind::TouchPress, to});
    char line[64];
    std::snprintf(line, sizeof line, "touch %.0f %.0f", to.x, to.y);
    note(line);
}

void Autoplay::on_home() {
    UserData& d = game(*this).data().userData;
    const int buy = kind_to_buy(d, toll_reserve(d));
    platform::Node& screen = *tree()->current_screen();
    if (open_popup(screen, "BuyItemPopup")) {
        press(buy >= 0 ? "BuyItemPopup/Btn_Ok" : "BuyItemPopup/Btn_Cancel");
        return;
    }
    if (open_popup(screen, "ShopPopup")) {
        if (buy >= 0)
            press("ShopPopup/" +
                  std::string(kWeaponCatalogue[static_cast<std::size_t>(buy)].type_name));
        else
            press("ShopPopup/Btn_Close");
        return;
    }
    if (close_popups({{"ConfirmPopup", "Btn_Ok"},
                      {"AddBonePopup", "Btn_Cancel"},
                      {"ReviewPopup", "Btn_Cancel"}}))
        return;
    if (buy >= 0) {
        press("Shop");
        return;
    }
    const int kind = best_owned_kind(d);
    if (kind >= 0 &&
        !contains(d.equip_item, kWeaponCatalogue[static_cast<std::size_t>(kind)].type_name)) {
        press("ItemAndEquip/" +
              std::string(kWeaponCatalogue[static_cast<std::size_t>(kind)].type_name));
        return;
    }
    // The skull after the weapon: which hits hardest depends on what is wielded.
    const std::string skull = best_skull(d);
    if (!skull.empty() && d.equip_skull != skull) {
        press("ItemAndEquip/" + skull);
        return;
    }
    press("Adventure");
}

void Autoplay::on_map() {
    platform::Node& screen = *tree()->current_screen();
    if (open_popup(screen, "Panel")) {
        press("Panel/Btn_Go");
        return;
    }
    const UserData& d = game(*this).data().userData;
    // The home world (the first button) when nothing else may be entered: its creatures give
    // bones too.
    std::size_t pick = 0;
    if (const WorldRow* w = world_to_enter(d))
        pick = static_cast<std::size_t>(w - kWorldCatalogue.data());
    press(std::string(Adventure::kWorldButtons[pick].element));
}

}  // namespace bonewild
