#include "scenes/devtools/autoplay/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "globals/game_context.h"
#include "globals/skulls.h"
#include "globals/weapon_catalogue.h"
#include "globals/world_catalogue.h"
#include "platform/core/tree.h"
#include "platform/render/view.h"
#include "platform/ui/control.h"
#include "platform/ui/popup.h"
#include "scenes/Adventure.h"
#include "scenes/Things.h"
#include "scenes/huds/BottomRightHUD.h"
#include "scenes/kit/fighter.h"
#include "scenes/kit/name_classes.h"
#include "scenes/worlds/World.h"

namespace bonewild {
namespace {

bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

bool owns_skull(const UserData& d, std::string_view skull) {
    return std::find(d.skulls.begin(), d.skulls.end(), skull) != d.skulls.end();
}

// The best kind among the pieces owned: the furthest down the catalogue, or -1.
int best_owned_kind(const UserData& d) {
    int best = -1;
    for (const ItemRecord& r : d.items)
        for (int k = 0; k < static_cast<int>(kWeaponCatalogue.size()); ++k)
            if (contains(r.name, kWeaponCatalogue[k].type_name)) best = std::max(best, k);
    return best;
}

// The best kind the shop sells now that the bones pay for and that beats what is owned.
int kind_to_buy(const UserData& d) {
    const int owned = best_owned_kind(d);
    for (int k = static_cast<int>(kWeaponCatalogue.size()) - 1; k > owned; --k) {
        const WeaponKind& w = kWeaponCatalogue[k];
        if ((k == 0 || d.lv >= w.lv) && d.bone_point >= w.price) return k;
    }
    return -1;
}

const WorldRow* row_of_screen(std::string_view screen) {
    for (const WorldRow& r : kWorldCatalogue)
        if (!r.scene.empty() && r.scene == screen) return &r;
    return nullptr;
}

platform::Popup* open_popup(platform::Node& screen, const std::string& path) {
    auto* p = dynamic_cast<platform::Popup*>(screen.find(path));
    return p && p->is_open() ? p : nullptr;
}

}  // namespace

Autoplay::Autoplay() : Node("Autoplay") {
    set_pause_mode(platform::PauseMode::Process);
    set_process(true);
}

void Autoplay::ready() {
    rng_ = context().random().make_generator();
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

// Level-ups, bones gained and paid, skulls won: what the balance report plots.
void Autoplay::watch_record() {
    const UserData& d = game(*this).data().userData;
    if (seen_lv_ < 0) {
        seen_lv_ = d.lv;
        seen_bones_ = d.bone_point;
        seen_skulls_ = d.skulls.size();
        stats_.level_at.emplace_back(d.lv, time_);
    }
    if (d.lv > seen_lv_) stats_.level_at.emplace_back(d.lv, time_);
    seen_lv_ = d.lv;
    if (d.bone_point > seen_bones_) stats_.bones_earned += d.bone_point - seen_bones_;
    if (d.bone_point < seen_bones_) stats_.bones_spent += seen_bones_ - d.bone_point;
    seen_bones_ = d.bone_point;
    for (std::size_t i = seen_skulls_; i < d.skulls.size(); ++i)
        stats_.king_time.emplace_back(d.skulls[i], time_ - screen_since_);
    seen_skulls_ = d.skulls.size();
}

void Autoplay::think() {
    platform::Node* screen = tree()->current_screen();
    if (!screen) return;
    watch_record();
    const std::string& name = tree()->current_screen_name();
    if (name != screen_) {
        if (name == "GameOver") ++stats_.deaths;
        screen_ = name;
        screen_since_ = time_;
        heading_home_ = false;
        has_wander_ = false;
        last_cnt_kill_ = 0;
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

void Autoplay::on_world(World& world) {
    platform::Node& screen = *tree()->current_screen();
    if (world.cnt_kill > last_cnt_kill_) {
        kills_seen_ += world.cnt_kill - last_cnt_kill_;
        stats_.kills[tree()->current_screen_name()] += world.cnt_kill - last_cnt_kill_;
    }
    last_cnt_kill_ = world.cnt_kill;
    // The gate or the back-home zone asks: we meant to go.
    if (open_popup(screen, "HUD/GatePopup")) {
        press("HUD/GatePopup/Btn_Ok");
        return;
    }
    auto* hero_node = world.things().find("Player");
    auto* hero = dynamic_cast<Fighter*>(hero_node);
    if (!hero_node || !hero || hero->isDeath) return;
    const UserData& d = game(*this).data().userData;
    const platform::Vec2 at = hero_node->global_position();

    if (!d.equip_skull.empty()) {
        if (auto* power = dynamic_cast<BottomRightHUD*>(screen.find("HUD/BottomRightHUD")))
            if (power->cnt_skull_power_charge <= 0 && press("HUD/BottomRightHUD/SkullPowerBtn"))
                return;
    }

    // Walking into a wall stops the hero (no sliding): when it has hardly moved for a second,
    // a short detour toward a random point.
    stuck_ = at.distance_to(last_at_) < 2.0 ? stuck_ + 1 : 0;
    last_at_ = at;
    if (stuck_ >= 4 && time_ >= detour_until_) {
        detour_ =
            at + platform::Vec2{rng_.randf_range(-150.0, 150.0), rng_.randf_range(-150.0, 150.0)};
        detour_until_ = time_ + 1.5;
        stuck_ = 0;
    }
    if (time_ < detour_until_) {
        walk_toward(world, detour_);
        return;
    }

    const bool home_world = tree()->current_screen_name() == "World_Home";
    if (!home_world && !heading_home_) {
        const WorldRow* row = row_of_screen(tree()->current_screen_name());
        const bool beaten = row && !row->skull.empty() && owns_skull(d, row->skull) && row->kill &&
                            world.cnt_kill >= *row->kill;
        if (beaten || time_ - screen_since_ > kWorldVisit || d.hp * 4 < d.max_hp) {
            heading_home_ = true;
            note("heading home after " + std::to_string(world.cnt_kill) + " kills");
        }
    }
    if (home_world || heading_home_) {
        // The house's gate at home, the back-home zone elsewhere.
        for (const auto& child : world.things().children()) {
            const std::string& n = child->name();
            platform::Node* goal = nullptr;
            if (home_world && contains(n, "Building_HomeHouse")) goal = child->find("GateArea");
            if (!home_world && contains(n, "Zone_BackHome")) goal = child.get();
            if (goal) {
                walk_toward(world, goal->global_position());
                return;
            }
        }
    }
    // The nearest pickup or creature still standing.
    const platform::Node* nearest = nullptr;
    double best = std::numeric_limits<double>::max();
    for (const auto& child : world.things().children()) {
        const std::string& n = child->name();
        const bool pickup = n.starts_with("Drop_");
        const bool foe = is_hostile_name(n) || is_king_name(n);
        if (!pickup && !foe) continue;
        if (auto* f = dynamic_cast<const Fighter*>(child.get()); foe && (!f || f->isDeath))
            continue;
        const double dist = at.distance_to(child->global_position());
        if (dist < best) {
            best = dist;
            nearest = child.get();
        }
    }
    if (nearest) {
        has_wander_ = false;
        walk_toward(world, nearest->global_position());
        return;
    }
    // Nothing in sight: wander to a point of the world, a new one once there.
    if (!has_wander_ || at.distance_to(wander_) < 24.0) {
        wander_ = {rng_.randf_range(world.min_pos().x, world.max_pos().x),
                   rng_.randf_range(world.min_pos().y, world.max_pos().y)};
        has_wander_ = true;
    }
    walk_toward(world, wander_);
}

void Autoplay::walk_toward(World& world, platform::Vec2 target) {
    auto* hero = world.things().find("Player");
    if (!hero) return;
    auto& views = game(*this).views();
    const platform::Transform t = views.world_transform();
    const platform::Vec2 from = t.apply(hero->global_position());
    platform::Vec2 to = t.apply(target);
    // Kept within reach of the thumb and clear of the bars at the screen's edges.
    const platform::Vec2 step = to - from;
    const double len = step.length();
    if (len > 120.0) to = from + step * (120.0 / len);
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
    platform::Node& screen = *tree()->current_screen();
    UserData& d = game(*this).data().userData;
    const int buy = kind_to_buy(d);
    if (open_popup(screen, "BuyItemPopup")) {
        press(buy >= 0 ? "BuyItemPopup/Btn_Ok" : "BuyItemPopup/Btn_Cancel");
        return;
    }
    if (open_popup(screen, "ShopPopup")) {
        if (buy >= 0)
            press("ShopPopup/" + std::string(kWeaponCatalogue[buy].type_name));
        else
            press("ShopPopup/Btn_Close");
        return;
    }
    if (open_popup(screen, "ConfirmPopup")) {
        press("ConfirmPopup/Btn_Ok");
        return;
    }
    for (const char* other : {"AddBonePopup", "ReviewPopup"})
        if (open_popup(screen, other)) {
            press(std::string(other) + "/Btn_Cancel");
            return;
        }
    if (buy >= 0) {
        press("Shop");
        return;
    }
    // The skull won last, and the best weapon owned.
    if (!d.skulls.empty() && d.equip_skull != d.skulls.back()) {
        press("ItemAndEquip/" + d.skulls.back());
        return;
    }
    const int kind = best_owned_kind(d);
    if (kind >= 0 && !contains(d.equip_item, kWeaponCatalogue[kind].type_name)) {
        press("ItemAndEquip/" + std::string(kWeaponCatalogue[kind].type_name));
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
    // The first world it may enter whose king it has not beaten; else any it may enter.
    std::vector<std::size_t> open;
    std::size_t pick = 0;
    bool found = false;
    for (std::size_t i = 1; i < kWorldCatalogue.size(); ++i) {
        const WorldRow& r = kWorldCatalogue[i];
        if (r.scene.empty() || d.lv < r.lv || d.bone_point < r.bone) continue;
        open.push_back(i);
        if (!found && !r.skull.empty() && !owns_skull(d, r.skull)) {
            pick = i;
            found = true;
        }
    }
    if (!found && !open.empty())
        pick = open[static_cast<std::size_t>(
            rng_.randi_range(0, static_cast<std::int64_t>(open.size()) - 1))];
    press(std::string(Adventure::kWorldButtons[pick].element));
}

}  // namespace bonewild
