#include "scenes/Player.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "globals/game_context.h"
#include "globals/heal.h"
#include "globals/saturating.h"
#include "globals/settings.h"
#include "platform/core/clip_player.h"
#include "platform/core/log.h"
#include "platform/core/timer.h"
#include "platform/core/tree.h"
#include "platform/physics/area.h"
#include "platform/render/sprite.h"
#include "scenes/HUD.h"
#include "scenes/InputHelper.h"
#include "scenes/kit/collision_layers.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/kit/thing_parts.h"
#include "scenes/natures/Nature.h"

namespace bonewild {
namespace {

using platform::Vec2;

bool has(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

// A hostile creature or a king, by name (friends never).
bool foe_name(std::string_view name) {
    return !has(name, "Mob_Friend") && (has(name, "Mob") || has(name, "King"));
}

bool tree_name(std::string_view name) {
    return has(name, "Nature_Tree");
}

// Scenery that stops a missile attack when it is the first thing on the line of sight.
bool blocks_sight(std::string_view name) {
    return has(name, "Building") || has(name, "Object") || has(name, "Fence");
}

// The line of sight meets every solid body: fighters and scenery.
constexpr platform::LayerMask kSightMask = layers::kFighters | layers::kScenery;

// The weapon row of a missile weapon contained in `item`, or null (bare hands, melee).
const WeaponBonus* missile_weapon(std::string_view item) {
    for (const WeaponBonus& w : kWeaponBonuses)
        if (w.how == WeaponAttack::Missile && has(item, w.kind->type_name)) return &w;
    return nullptr;
}

// Calls f for every solid still body under `n` that a walker with `mask` stops at.
template <class F>
void for_each_scenery(const platform::Node& n, platform::LayerMask mask, F&& f) {
    for (const auto& child : n.children()) {
        if (const auto* b = dynamic_cast<const platform::StaticBody*>(child.get());
            b && b->shape_enabled() && (b->layer() & mask) != 0)
            f(*b);
        for_each_scenery(*child, mask, f);
    }
}

// Calls f for every still body under `n`, whatever its shape and layer.
template <class F>
void for_each_still_body(const platform::Node& n, F&& f) {
    for (const auto& child : n.children()) {
        if (const auto* b = dynamic_cast<const platform::StaticBody*>(child.get())) f(*b);
        for_each_still_body(*child, f);
    }
}

// How far the path grid reaches past the scenery in a world without bounds.
constexpr double kOpenMargin = 64;

Vec2 rotated(Vec2 v, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A layer worn at `d` from the hero's feet (in the unmirrored picture) moves, turns, scales and
// tints with the hero's clips: its pivot stays on the point of the hero's picture it hangs on.
platform::LookFunction worn_look(const std::map<std::string, platform::ClipDef>* clips, Vec2 d) {
    return [clips, d](const std::string& clip, double progress, platform::SpriteLook& out) {
        auto c = clips->find(clip);
        if (c == clips->end()) return;
        const platform::SpriteLook hero = platform::sample_look(c->second.look, progress);
        out = hero;
        out.frame = -1;
        if (hero.scale.x == 0 || hero.scale.y == 0) return;
        Vec2 back = rotated(d, -hero.rotation);
        back = {back.x / hero.scale.x, back.y / hero.scale.y};
        out.offset = d + hero.offset - back;
    };
}

}  // namespace

Player::Player(const Blueprint& bp) : MovingBody(bp.type) {
    apply_collision(bp, *this);
    common_timer_ = add_new<platform::Timer>("CommonTimer", kCommonPeriod, false, false);
    attack_timer_ = add_new<platform::Timer>("AttackTimer", 1.0, false, false);
    death_timer_ = add_new<platform::Timer>("DeathTimer", kDeathWait, true, false);
    set_physics_process(true);
}

std::unique_ptr<platform::Node> Player::make(const Blueprint& bp, const ThingFactory& factory) {
    auto hero = std::make_unique<Player>(bp);
    add_parts(*hero, bp, factory);
    hero->add_layers(factory);
    return hero;
}

// The skull over the head and the weapon in the hand, where the sprite list's anchors put them.
void Player::add_layers(const ThingFactory& factory) {
    clips_ = find_as<platform::ClipPlayer>("AnimationPlayer");
    sprite_ = find_as<platform::Sprite>("Sprite");
    attack_area_ = find_as<platform::Area>("AttackArea");
    if (const platform::ClipDef* attack = factory.clips().clip(name(), "Attack"))
        attack_clip_ = *attack;
    auto info = factory.sprites().find("Player");
    if (!sprite_ || info == factory.sprites().end()) return;
    const auto* clips = factory.clips().clips(name());
    for (const char* layer : {"Skull", "Item"}) {
        auto a = info->second.anchors.find(layer);
        if (a == info->second.anchors.end()) continue;
        Layer& l = std::string_view(layer) == "Skull" ? skull_ : item_;
        l = {sprite_->add_new<platform::Sprite>(layer), a->second.at - info->second.pivot,
             a->second.pivot};
        l.sprite->set_centered(false);
        if (clips) {
            l.sprite->set_clip_player("../../AnimationPlayer");
            l.sprite->set_look_function(worn_look(clips, l.at));
        }
    }
    // The hero stays in sight: a silhouette where trees, kings or buildings hide it, and a
    // dark ring on every ground (the lava's reds and browns are the hero's own colours). The
    // worn pictures take the silhouette only: a ring of theirs would cut across the body.
    sprite_->set_see_through(kSeeThrough);
    for (Layer* l : {&skull_, &item_})
        if (l->sprite) l->sprite->set_see_through({kSeeThrough.silhouette, 0});
    face(false);
}

void Player::ready() {
    GameContext& g = game(*this);
    platform::Node* world = parent() ? parent()->parent() : nullptr;
    if (clips_)
        clips_->finished.connect(
            this, [this](const std::string& clip) { _on_AnimationPlayer_finished(clip); });
    if (attack_area_) {
        attack_area_->body_entered.connect(
            this, [this](platform::Node* body) { _on_AttackArea_body_entered(body); });
        attack_area_->body_exited.connect(
            this, [this](platform::Node* body) { _remove_from_target_list(body); });
    }
    common_timer_->timeout.connect(this, [this] { _on_CommonTimer_timeout(); });
    attack_timer_->timeout.connect(this, [this] { _on_AttackTimer_timeout(); });
    death_timer_->timeout.connect(this, [this] { _on_DeathTimer_timeout(); });
    // The walk around obstacles is the player's setting, now and whenever it changes.
    Settings& settings = g.settings();
    set_walk_around(settings.values().walk_around);
    settings.changed.connect(this,
                             [this, &settings] { set_walk_around(settings.values().walk_around); });
    if (world) {
        if (auto* input = world->find_as<InputHelper>("InputHelper"))
            input->move_player.connect(this, [this](Vec2 p) { move_player(p); });
        if (auto* start = world->find("StartPos")) set_position(start->position());
        if (auto* lo = world->find("MinPos")) min_ = lo->position();
        if (auto* hi = world->find("MaxPos")) max_ = hi->position();
    }
    target_pos = position();
    // A record saved with no hit points left (during the death wait, or crafted) would start a
    // living hero that dies at the first touch.
    UserData& d = g.data().userData;
    if (d.hp <= 0) d.hp = d.max_hp;
    felt_hp_ = d.hp;
    _equip_skull();
    _equip_item();
    _idle();
    common_timer_->start(kCommonPeriod);
    attack_timer_->start(params.attack_speed);
}

HUD* Player::hud() const {
    platform::Node* world = parent() ? parent()->parent() : nullptr;
    return world ? world->find_as<HUD>("HUD") : nullptr;
}

std::int64_t Player::shown_hp() const {
    return game(*this).data().userData.hp;
}

std::int64_t Player::shown_max_hp() const {
    return game(*this).data().userData.max_hp;
}

std::string Player::clip() const {
    return clips_ ? clips_->current() : std::string();
}

bool Player::facing_right() const {
    return sprite_ && sprite_->flip_h();
}

void Player::play(const std::string& clip) {
    if (clips_) clips_->play(clip);
}

void Player::play_attack() {
    if (!clips_) return;
    if (!clips_->has_clip("Attack")) return;
    clips_->add_clip("Attack", platform::clip_length_for_period(attack_clip_, params.attack_speed),
                     false);
    clips_->play("Attack");
}

void Player::_play_attack() {
    if (isDeath || !clips_) return;  // a dead hero keeps its "Death"
    clips_->stop();
    play_attack();
}

// ---- Combat values and equipment ----

void Player::_set_params() {
    const UserData& d = game(*this).data().userData;
    game(*this).params().set_params(name(), params, params);
    double radius = kHeroBaseAttackRadius;
    for (const SkullBonus& s : kSkullBonuses) {
        if (!has(d.equip_skull, s.skull)) continue;
        params.attack += s.attack;
        params.attack_speed += s.attack_speed;
        params.speed += s.speed;
    }
    for (const WeaponBonus& w : kWeaponBonuses) {
        if (!has(d.equip_item, w.kind->type_name)) continue;
        params.attack += w.attack;
        params.attack_speed += w.attack_speed;
        radius = w.radius;
    }
    if (params.attack_speed <= 0) params.attack_speed = kHeroShortestAttackPeriod;
    attack_radius_ = radius;
    if (attack_area_) attack_area_->set_radius(radius);
    // A dead hero's timers stay stopped.
    if (!isDeath) attack_timer_->start(params.attack_speed);
}

void Player::_equip_item() {
    const UserData& d = game(*this).data().userData;
    if (item_.sprite) {
        item_.sprite->set_texture("");
        for (const WeaponBonus& w : kWeaponBonuses)
            if (has(d.equip_item, w.kind->type_name))
                item_.sprite->set_texture("textures/player/item_" +
                                          std::string(w.kind->picture_word) + ".png");
    }
    _set_params();
}

void Player::_equip_skull() {
    const UserData& d = game(*this).data().userData;
    if (skull_.sprite) {
        skull_.sprite->set_texture("");
        for (const SkullBonus& s : kSkullBonuses)
            if (has(d.equip_skull, s.skull))
                skull_.sprite->set_texture("textures/player/skull_" + std::string(s.picture_word) +
                                           ".png");
    }
    _set_params();
}

void Player::_unequip_item() {
    game(*this).data().userData.equip_item.clear();
    if (item_.sprite) item_.sprite->set_texture("");
    _set_params();
}

void Player::_unequip_skull() {
    game(*this).data().userData.equip_skull.clear();
    if (skull_.sprite) skull_.sprite->set_texture("");
    _set_params();
}

// ---- Walking ----

void Player::move_player(Vec2 screen) {
    if (isDeath) return;
    play("Run");
    target_pos = game(*this).views().screen_to_world(screen);
    if (target_pos.x > position().x)
        face(true);
    else if (target_pos.x < position().x)
        face(false);
    plan_walk();
}

std::span<const Vec2> Player::waypoints() const {
    if (!on_path()) return {};
    return std::span<const Vec2>(path_).subspan(path_next_);
}

// A path stands while walking around is on and the walk still goes where it was planned to:
// an idle, a strike or a new touch ends it.
bool Player::on_path() const {
    return walk_around_ && path_next_ < path_.size() && path_.back() == target_pos;
}

// The search runs once per touch, and only when the straight line meets scenery: a touch in
// open ground walks the same straight line as ever.
void Player::plan_walk() {
    path_.clear();
    path_next_ = 0;
    if (!walk_around_) return;
    update_grid();
    // The grid works in the centres of shapes, in root coordinates.
    const Vec2 to_root = global_position() - position() + shape().offset;
    const Vec2 from = position() + to_root, to = target_pos + to_root;
    if (!grid_.built() || grid_.straight_clear(from, to)) return;
    if (grid_.find(from, to, path_, path_limit_) != platform::PathGrid::Outcome::Found) {
        path_.clear();  // no way around: straight at it, as ever
        return;
    }
    for (Vec2& p : path_) p -= to_root;
    path_.back() = target_pos;
}

// How far beyond touching a tree the path keeps, so that it stays out of the reach of a melee
// strike (which would end the walk): the reach's centre lies apart from the body's.
double Player::tree_clearance() const {
    if (!attack_area_ || missile_weapon(game(*this).data().userData.equip_item)) return 0;
    const Vec2 apart = attack_area_->position() + attack_area_->shape().offset - shape().offset;
    const Vec2 body = shape().half_extents();
    return std::max(0.0, attack_radius_ + apart.length() + 1 - std::min(body.x, body.y));
}

// Scenery does not move, but a thing may join the world (a king's remains): a grid built from
// another number of bodies, or for another reach, is built again.
void Player::update_grid() {
    platform::Node* things = parent();
    if (!things) return;
    const double clearance = tree_clearance();
    std::size_t count = 0;
    const std::uint64_t at = tree() ? tree()->joins_and_leaves() : ~std::uint64_t{0};
    if (at != still_bodies_at_ || !tree()) {
        still_bodies_.clear();
        for_each_still_body(*things,
                            [this](const platform::StaticBody& b) { still_bodies_.push_back(&b); });
        still_bodies_at_ = at;
    }
    for (const platform::StaticBody* b : still_bodies_)
        if (b->shape_enabled() && (b->layer() & mask()) != 0) ++count;
    if (grid_.built() && count == grid_.obstacle_count() && clearance == grid_clearance_) return;
    grid_clearance_ = clearance;
    scenery_.clear();
    platform::Aabb around = platform::Aabb::around(shape_center(), {});
    for_each_scenery(*things, mask(), [this, &around, clearance](const platform::StaticBody& b) {
        scenery_.push_back({b.shape_center(), b.shape(), tree_name(b.name()) ? clearance : 0});
        around = around.merged(platform::Aabb::around(b.shape_center(), b.shape().half_extents()));
    });
    platform::Aabb bounds{around.min - Vec2{kOpenMargin, kOpenMargin},
                          around.max + Vec2{kOpenMargin, kOpenMargin}};
    if (min_ && max_) {
        const Vec2 to_root = global_position() - position() + shape().offset;
        bounds = {*min_ + to_root,
                  Vec2{std::max(min_->x, max_->x), std::max(min_->y, max_->y)} + to_root};
    }
    if (grid_.build(bounds, scenery_, shape()) || grid_refused_) return;
    grid_refused_ = true;  // said once a visit
    game(*this).log().error(
        "No path grid for this world (too big or malformed): the hero walks "
        "straight");
}

// Toward the next waypoint, never past it: the legs are clear of the scenery, the corners
// between them need not be. False on the last leg, which is the straight walk's own.
bool Player::step_along_path(double dt) {
    while (path_next_ + 1 < path_.size() &&
           position().distance_to(path_[path_next_]) < kStopSteering)
        ++path_next_;
    if (path_next_ + 1 >= path_.size()) return false;
    const Vec2 aim = path_[path_next_];
    direction = position().direction_to(aim);
    // Facing follows the leg being walked.
    if (aim.x > position().x)
        face(true);
    else if (aim.x < position().x)
        face(false);
    move_and_collide(direction * std::min(params.speed * dt, position().distance_to(aim)));
    return true;
}

// Mirroring the picture mirrors the layers on it: their place beside the feet changes side,
// and each is turned over in its own place.
void Player::face(bool right) {
    if (!sprite_) return;
    sprite_->set_flip_h(right);
    for (const Layer* l : {&skull_, &item_}) {
        if (!l->sprite) continue;
        l->sprite->set_flip_h(right);
        l->sprite->set_position(right ? Vec2{-l->at.x, l->at.y} : l->at);
        l->sprite->set_offset(Vec2{} -
                              (right ? Vec2{kLayerSize - l->pivot.x, l->pivot.y} : l->pivot));
    }
}

void Player::_idle() {
    if (isDeath) return;  // a dead hero keeps its "Death"
    play("Idle");
    target_pos = position();
}

bool Player::near_target(double within) const {
    return std::abs(target_pos.x - position().x) < within &&
           std::abs(target_pos.y - position().y) < within;
}

void Player::physics_update(double dt) {
    felt_hp_ = game(*this).data().userData.hp;  // heals since the last step count as felt
    if (!isDeath && clip() == "Run") {
        if (!on_path() || !step_along_path(dt)) {
            direction = near_target(kStopSteering) ? Vec2{} : position().direction_to(target_pos);
            move_and_collide(direction * (params.speed * dt));
        }
        if (near_target(kArrived))
            _idle();
        else
            play("Run");
    }
    if (min_ && max_) {
        const Vec2 at = position();
        const Vec2 held{std::clamp(at.x, min_->x, std::max(min_->x, max_->x)),
                        std::clamp(at.y, min_->y, std::max(min_->y, max_->y))};
        if (held != at) set_position(held);
    }
    platform::Node* first = target_list.first();
    if (!first) {
        hitted_ray_node.reset();
        return;
    }
    const auto hit = game(*this).physics().cast_ray(global_position(), first->global_position(),
                                                    kSightMask, this);
    hitted_ray_node = platform::Handle<platform::Node>(hit ? hit->body : nullptr);
}

void Player::_on_AnimationPlayer_finished(const std::string& clip) {
    if (clip != "Attack" || isDeath) return;
    if (near_target(kArrived))
        _idle();
    else
        play("Run");
}

// ---- Reach and attacks ----

// Only fighters and trees: a king's missile has "King" in its name but is no fighter.
void Player::_on_AttackArea_body_entered(platform::Node* body) {
    const std::string_view n = body->name();
    if (!foe_name(n) && !tree_name(n)) return;
    if (!tree_name(n) && !dynamic_cast<Fighter*>(body)) return;
    target_list.append(body);
}

void Player::_remove_from_target_list(platform::Node* target) {
    target_list.remove_first(target);
}

platform::Node* Player::first_foe() {
    platform::Node* found = nullptr;
    target_list.for_each([&found](platform::Node& n) {
        if (found || !foe_name(n.name())) return;
        if (auto* f = dynamic_cast<Fighter*>(&n); f && !f->isDeath) found = &n;
    });
    return found;
}

void Player::_on_AttackTimer_timeout() {
    if (isDeath || target_list.empty()) return;
    if (missile_weapon(game(*this).data().userData.equip_item))
        _attack_with_missile();
    else
        _attack();
}

void Player::_attack() {
    GameContext& g = game(*this);
    const std::string& item = g.data().userData.equip_item;
    SoundPlayer* sound = g.global().sound_attack_1;
    for (const WeaponBonus& w : kWeaponBonuses) {
        if (w.how != WeaponAttack::Melee || !has(item, w.kind->type_name)) continue;
        if (w.sound == StrikeSound::Knife) sound = g.global().sound_attack_knife;
        if (w.sound == StrikeSound::Slash) sound = g.global().sound_attack_slash;
    }
    HUD* h = hud();
    if (platform::Node* foe = first_foe()) {
        auto* f = dynamic_cast<Fighter*>(foe);
        play_attack();
        target_pos = position();
        if (sound) sound->play();
        f->params.hp = saturating_add(f->params.hp, -params.attack);
        f->_set_hp_bar();
        if (f->params.hp <= 0) {
            const std::int64_t xp = f->params.xp;
            _remove_from_target_list(foe);
            f->_death();
            if (h) h->_get_xp(xp);
            signal_kill.emit();
        } else {
            f->_damage();
            if (h) h->_get_xp(kHitXp);
        }
        _consume_item();
        return;
    }
    platform::Node* tree = nullptr;
    target_list.for_each([&tree](platform::Node& n) {
        if (!tree && tree_name(n.name())) tree = &n;
    });
    if (!tree) return;
    play_attack();
    target_pos = position();
    if (sound) sound->play();
    if (auto* nature = dynamic_cast<Nature*>(tree)) nature->_damage();
    if (h) h->_get_xp(has(tree->name(), "Nature_Tree_Blossom") ? kBlossomXp : kTreeXp);
    _consume_item();
}

// The line of sight is the one to the first entry of the list, even when a later one is shot.
void Player::_attack_with_missile() {
    if (platform::Node* hit = hitted_ray_node.get(); hit && blocks_sight(hit->name())) return;
    platform::Node* foe = first_foe();
    if (!foe) return;
    GameContext& g = game(*this);
    const WeaponBonus* w = missile_weapon(g.data().userData.equip_item);
    if (!w) return;
    play_attack();
    for (int i = 0; i < w->missiles; ++i) g.utils().shoot_missile(*this, w->missile, *foe);
    _consume_item();  // once a volley
}

// The worn piece loses a use; at none left it breaks and the hero fights bare-handed. Not
// saved until the next save moment.
void Player::_consume_item() {
    UserData& d = game(*this).data().userData;
    if (d.equip_item.empty()) return;
    auto piece = std::find_if(d.items.begin(), d.items.end(),
                              [&d](const ItemRecord& r) { return r.name == d.equip_item; });
    if (piece == d.items.end()) return;
    piece->hp = saturating_add(piece->hp, -1);
    if (piece->hp > 0) return;
    const std::string broken = piece->name;
    d.items.erase(piece);
    _unequip_item();
    game(*this).fight_events().weapon_broke.emit(broken);
}

// ---- Time, hits and death ----

void Player::set_tint(platform::Color tint) {
    for (platform::Sprite* s : {sprite_, skull_.sprite, item_.sprite})
        if (s) s->set_modulate(tint);
}

void Player::_on_CommonTimer_timeout() {
    UserData& d = game(*this).data().userData;
    d.age = saturating_add(d.age, 1);
    set_tint(platform::Color{});
    if (d.age % kRegenEvery != 0) return;
    d.hp = healed(d.hp, kRegenHitPoints, d.max_hp);
    if (HUD* h = hud()) h->_set_hp_bar();
}

// The hit points lost since the hero last felt them, told to whoever shows fights.
void Player::feel_blow() {
    const std::int64_t hp = game(*this).data().userData.hp;
    if (hp < felt_hp_) game(*this).fight_events().hurt.emit(*this, saturating_sub(felt_hp_, hp));
    felt_hp_ = hp;
}

void Player::_damage() {
    if (isDeath) return;
    feel_blow();
    if (clips_) clips_->stop();
    play("Damage");
    set_tint(kHurtTint);
}

void Player::_death() {
    if (isDeath) return;
    feel_blow();
    isDeath = true;
    common_timer_->stop();
    attack_timer_->stop();
    // Half of the bones, halves rounded up; written this way it cannot overflow.
    std::int64_t& bones = game(*this).data().userData.bone_point;
    bones = bones - bones / 2;
    if (clips_) clips_->stop();
    play("Death");
    death_timer_->start(kDeathWait);
}

void Player::_on_DeathTimer_timeout() {
    if (auto* sound = game(*this).global().sound_game_over) sound->play();
    tree()->change_screen("GameOver");
}

}  // namespace bonewild
