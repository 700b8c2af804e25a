/*
 * Gathers fight events and touches into short-lived state and paints it over the world. ready()
 * connects the signals; the handlers add pop-ups to texts_, start flashes or set marker_, update()
 * ages all three, and draw() maps the stored points through the world view's transform. The king's
 * arrow is not stored: pointer() works it out afresh from the nodes standing in the world. World
 * and hero are also looked up at each use, so most steps begin by coping with their absence.
 */
#include "scenes/feedback/FeedbackLayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "globals/game_context.h"
#include "globals/weapon_catalogue.h"
#include "globals/world_catalogue.h"
#include "platform/core/tree.h"
#include "platform/render/canvas_viewport.h"
#include "platform/render/view.h"
#include "scenes/InputHelper.h"
#include "scenes/Player.h"
#include "scenes/Things.h"
#include "scenes/feedback/pixel_shapes.h"
#include "scenes/kit/fighter.h"
#include "scenes/kit/name_classes.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/mobs/actor.h"
#include "scenes/worlds/World.h"

namespace bonewild {
namespace {

using platform::Color;
using platform::Vec2;

constexpr const char* kXpWord = "FEEDBACK_XP";
constexpr const char* kWeaponBroke = "FEEDBACK_WEAPON_BROKE";
// Serves twice: as the name searched for among the world's things, and as the Pointer::to value by
// which draw() picks the arrow's colour.
constexpr const char* kWayHome = "Zone_BackHome";
constexpr const char* kBoneIcon = "textures/ui/icon_bone.png";

// Light tones of the palette, each outlined in ink.
constexpr Color kFoeHurt{0xff, 0xf0, 0x8c, 255};   // yellow: a hostile creature or king
constexpr Color kAllyHurt{0xff, 0x7b, 0x63, 255};  // red: the hero or a friend
constexpr Color kXpColor{0xa6, 0xdc, 0xff, 255};
constexpr Color kBoneColor{0xff, 0xfb, 0xf0, 255};
constexpr Color kNoticeColor{0xff, 0xb5, 0x5a, 255};
constexpr Color kMarkerColor{0xff, 0xfb, 0xf0, 255};
constexpr Color kKingArrow{0xf4, 0xcf, 0x3a, 255};
constexpr Color kHomeArrow{0x69, 0xd6, 0xc0, 255};

// Experience and bones float beside the hero's head, one to each side and a little lower,
// clear of its own damage numbers over the middle.
constexpr Vec2 kGainAside{12, 7};
constexpr double kDamageSize = 12, kXpSize = 10, kBoneSize = 11, kNoticeSize = 12;
constexpr double kBoneIconSize = 9;
constexpr double kNoticeAbove = 14;

// Scales the alpha the colour already has. The clamp keeps the product within 0..255, so the
// narrowing cast cannot wrap: 255 at opacity 0.5 gives 127.5, rounded to 128.
Color faded(Color c, double opacity) {
    c.a = static_cast<std::uint8_t>(std::lround(c.a * std::clamp(opacity, 0.0, 1.0)));
    return c;
}

// The cast to unsigned char is needed because std::toupper is undefined for negative values other
// than EOF, which a signed char can hold.
std::string upper(std::string_view word) {
    std::string out(word);
    for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

// The shown name's key of the catalogue's weapon the piece's name holds, or "".
std::string weapon_name_key(std::string_view piece) {
    // The first matching row wins, so catalogue order decides when a piece's name matches more
    // than one type name.
    for (const WeaponKind& k : kWeaponCatalogue)
        if (name_has(piece, k.type_name))
            return "HOME_BUY_ITEM_OVERVIEW_" + upper(k.picture_word) + "_NAME";
    // An empty key makes on_weapon_broke show no notice.
    return {};
}

// Replaces the first occurrence only; a text without the placeholder stays as it is.
void replace(std::string& text, std::string_view what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
}

}  // namespace

FeedbackLayer::FeedbackLayer(std::string name) : Node(std::move(name)) {}

void FeedbackLayer::ready() {
    GameContext& g = game(*this);
    FightEvents& events = g.fight_events();
    events.hurt.connect(this, [this](platform::Node& v, std::int64_t n) { on_hurt(v, n); });
    events.xp_won.connect(this, [this](std::int64_t n) { on_gain(FloatKind::Xp, n); });
    events.bones_won.connect(this, [this](std::int64_t n) { on_gain(FloatKind::Bone, n); });
    events.weapon_broke.connect(this, [this](const std::string& p) { on_weapon_broke(p); });
    // A touch on the ground, not the keys' walk (which sends the hero through the catcher's
    // move_player without a touch).
    if (World* w = world())
        if (auto* catcher = w->find_as<InputHelper>("InputHelper"))
            catcher->gui_input.connect(this, [this](Vec2) { on_touch(); });
    // The Player sprite's pivot y becomes the height over_head() lifts by; without a factory or
    // that sprite the default of 28 stays.
    if (const ThingFactory* f = thing_factory(g))
        if (auto it = f->sprites().find("Player"); it != f->sprites().end())
            hero_height_ = it->second.pivot.y;
    set_process(true);
}

// Expects this layer to be a child of the HUD and the HUD a child of the World. Any other placing
// gives null, which the callers handle.
World* FeedbackLayer::world() const {
    platform::Node* hud = parent();
    return hud ? dynamic_cast<World*>(hud->parent()) : nullptr;
}

Player* FeedbackLayer::hero() const {
    World* w = world();
    return w ? w->things().find_as<Player>("Player") : nullptr;
}

// Undoes the things' offset: with things at (10, 20), the root point (110, 70) becomes (100, 50).
// Without a world the point comes back unchanged.
Vec2 FeedbackLayer::in_things(Vec2 root_point) const {
    World* w = world();
    return w ? root_point - w->things().global_position() : root_point;
}

// A thing with an "HpBar" child is measured from the bar. Any other, not just the hero, is lifted
// by the hero's height plus 2, so 30 px at the default height.
Vec2 FeedbackLayer::over_head(const platform::Node& thing) const {
    if (const platform::Node* bar = thing.find("HpBar")) return bar->global_position() - Vec2{0, 3};
    return thing.global_position() - Vec2{0, hero_height_ + 2};
}

// ---- what happens

void FeedbackLayer::on_hurt(platform::Node& victim, std::int64_t amount) {
    const bool ally = is_hero_name(victim.name()) || is_friend_name(victim.name());
    texts_.add_number(FloatKind::Damage, ally ? FloatSide::Ally : FloatSide::Foe, amount,
                      over_head(victim), &victim);
    auto* fighter = dynamic_cast<Fighter*>(&victim);
    // Reads hp as it stands when the event arrives, so the damage must already be taken off. The
    // flag is never cleared here, so king_beaten() stays true after the king's node is gone.
    if (fighter && is_king_name(victim.name()) && fighter->params.hp <= 0) king_fell_ = true;
    // The hero turns red by itself when hurt; creatures, friends and kings flash.
    if (is_hero_name(victim.name())) return;
    auto* sprite = victim.find_as<platform::Sprite>("Sprite");
    if (!sprite) return;
    for (Flash& f : flashes_)
        if (f.sprite.get() == sprite) {
            // A second hit during a flash only renews its time. Keeping one entry per sprite stops
            // an older entry from ending the newer flash early.
            f.left = kFlashSeconds;
            return;
        }
    sprite->set_modulate(kFlash);
    // Held by handle because the creature may be removed before the flash ends; fade_flashes()
    // checks it before use.
    flashes_.push_back({platform::Handle<platform::Sprite>(sprite), kFlashSeconds});
}

void FeedbackLayer::on_gain(FloatKind kind, std::int64_t amount) {
    Player* h = hero();
    if (!h) return;
    const Vec2 head = over_head(*h);
    const bool xp = kind == FloatKind::Xp;
    const std::string word = xp ? context().translation().tr(kXpWord) : std::string();
    // With the head at (100, 50), experience starts at (112, 57) and bones at (88, 57). draw()
    // aligns the first left and the second right, so both grow away from the head.
    const Vec2 aside{xp ? kGainAside.x : -kGainAside.x, kGainAside.y};
    // Passing the hero as source lets gains in quick succession join into one number of their
    // kind.
    texts_.add_number(kind, FloatSide::Ally, amount, head + aside, h, word);
}

void FeedbackLayer::on_weapon_broke(const std::string& piece) {
    Player* h = hero();
    const std::string key = weapon_name_key(piece);
    // Without a hero there is no place for the notice, and without a key no weapon name to put in
    // it.
    if (!h || key.empty()) return;
    const platform::Translation& tr = context().translation();
    std::string text = tr.tr(kWeaponBroke);
    replace(text, "{weapon}", tr.tr(key));
    texts_.add_notice(std::move(text), over_head(*h) - Vec2{0, kNoticeAbove});
}

void FeedbackLayer::on_touch() {
    Player* h = hero();
    if (!h || h->isDeath) return;
    // target_pos shares the coordinates of position(), so adding global minus local position
    // brings it to the root's. With position (40, 30), global (140, 80) and target (60, 30), the
    // marker is (160, 80). The hero must hold its new target before this handler runs, or
    // follow_marker() will see a different target and drop the marker.
    marker_ = h->target_pos + (h->global_position() - h->position());
    hero_was_ = h->position();
    stuck_ = 0;
}

// ---- as time goes

void FeedbackLayer::update(double dt) {
    clock_ += dt;
    texts_.advance(dt);
    fade_flashes(dt);
    follow_marker(dt);
}

void FeedbackLayer::fade_flashes(double dt) {
    for (Flash& f : flashes_) {
        f.left -= dt;
        if (f.left > 0) continue;
        // Goes back to the default Color, not to a remembered one. This must come before the erase
        // below, which forgets the sprite.
        if (platform::Sprite* s = f.sprite.get()) s->set_modulate(Color{});
    }
    std::erase_if(flashes_, [](const Flash& f) { return f.left <= 0 || !f.sprite.get(); });
}

// Gone once the hero arrives, stops (the end of "Run": an attack, the idle, death), is stuck
// against something, or heads elsewhere (the keys, a newer walk).
void FeedbackLayer::follow_marker(double dt) {
    if (!marker_) return;
    Player* h = hero();
    // The same offset as in on_touch(), so that target and marker compare in one system. The zero
    // used without a hero is never compared, as the next test checks for null first.
    const Vec2 offset = h ? h->global_position() - h->position() : Vec2{};
    if (!h || h->isDeath || h->clip() != "Run" ||
        (h->target_pos + offset).distance_to(*marker_) > 0.5) {
        marker_.reset();
        return;
    }
    // Exact equality is meant: the slightest move restarts the count. With steps of 0.1 s, the
    // third motionless update reaches 0.3 and clears the marker.
    if (h->position() == hero_was_) {
        stuck_ += dt;
        if (stuck_ >= kStuckSeconds) marker_.reset();
        return;
    }
    hero_was_ = h->position();
    stuck_ = 0;
}

// Two signs count: the fall seen by on_hurt(), or a skull already in the user data that belongs to
// the current screen's row.
bool FeedbackLayer::king_beaten() const {
    if (king_fell_) return true;
    // The const reference keeps the conditional's temporary alive to the end of the function.
    // Outside a tree the name is empty and matches nothing, since rows with an empty scene are
    // skipped.
    const std::string& screen = tree() ? tree()->current_screen_name() : std::string();
    const std::vector<std::string>& skulls = game(*this).data().userData.skulls;
    for (const WorldRow& w : kWorldCatalogue)
        if (!w.scene.empty() && w.scene == screen && !w.skull.empty() &&
            std::find(skulls.begin(), skulls.end(), w.skull) != skulls.end())
            return true;
    return false;
}

std::optional<FeedbackLayer::Pointer> FeedbackLayer::pointer() const {
    World* w = world();
    if (!w || !in_tree()) return std::nullopt;
    const platform::Node* king = nullptr;
    const platform::Node* home = nullptr;
    for (const auto& thing : w->things().children()) {
        const std::string& n = thing->name();
        // A dead king still among the things is passed over, so its body does not hold the arrow
        // back from the way home.
        if (!king && is_king_name(n))
            if (auto* f = dynamic_cast<const Fighter*>(thing.get()); f && !f->isDeath)
                king = thing.get();
        if (!home && name_has(n, kWayHome)) home = thing.get();
    }
    // A living king comes first even if its skull is owned. With no living king and none beaten,
    // there is no arrow.
    const platform::Node* to = king ? king : king_beaten() ? home : nullptr;
    if (!to) return std::nullopt;
    const platform::Transform view = game(*this).views().world_transform();
    const Player* h = hero();
    const Vec2 from = h ? view.apply(h->global_position()) : platform::kLogicalSize / 2;
    // Both ends go through the view first, because edge_arrow() tests them against the screen's
    // size.
    auto arrow = edge_arrow(from, view.apply(to->global_position()), platform::kLogicalSize);
    if (!arrow) return std::nullopt;
    const auto* actor = dynamic_cast<const Actor*>(to);
    // The view may point into the actor's own text, so it must not outlive the actor.
    return Pointer{actor ? std::string_view(actor->type()) : std::string_view(kWayHome), *arrow};
}

// ---- drawing

void FeedbackLayer::draw(platform::Canvas& canvas) {
    const platform::Transform view = game(*this).views().world_transform();
    if (marker_) {
        // A ring that tightens on the point again and again.
        const double beat = std::fmod(clock_, 0.8) / 0.8;
        // beat runs from 0 to 1 every 0.8 s, shrinking the radius from 7 to 5: at clock 1.0 it is
        // 0.25 and the radius 6.5.
        draw_ground_ring(canvas, view.apply(*marker_), 7 - 2 * beat, kMarkerColor);
        canvas.fill_rect(
            {std::round(view.apply(*marker_).x) - 1, std::round(view.apply(*marker_).y) - 1, 2, 2},
            kInk);
    }
    for (const FloatingText& t : texts_.items()) {
        const double a = FloatingTexts::opacity(t);
        // The rise is added in world points, before the view maps them.
        const Vec2 at = view.apply(FloatingTexts::point(t));
        switch (t.kind) {
            case FloatKind::Damage:
                draw_outlined_text(canvas, t.text, at, kDamageSize,
                                   faded(t.side == FloatSide::Ally ? kAllyHurt : kFoeHurt, a));
                break;
            case FloatKind::Xp:
                draw_outlined_text(canvas, t.text, at, kXpSize, faded(kXpColor, a),
                                   platform::TextAlign::Left);
                break;
            case FloatKind::Bone: {
                // "+1" and a bone, ending where the pop-up stands.
                const Vec2 size = canvas.picture_size(kBoneIcon);
                // Scales the icon to 9 px high, or leaves it unscaled if the picture reports no
                // height. An 18 by 18 picture gets k = 0.5, so its pos is 9 px left of the point
                // and the text ends 10 px left of it.
                const double k = size.y > 0 ? kBoneIconSize / size.y : 1;
                platform::SpriteParams icon;
                icon.pos = {at.x - size.x * k, at.y - kBoneIconSize - 1};
                icon.scale = {k, k};
                icon.modulate = faded(Color{}, a);
                canvas.draw_picture(kBoneIcon, icon);
                draw_outlined_text(canvas, t.text, at - Vec2{size.x * k + 1, 0}, kBoneSize,
                                   faded(kBoneColor, a), platform::TextAlign::Right);
                break;
            }
            case FloatKind::Notice:
                draw_outlined_text(canvas, t.text, at, kNoticeSize, faded(kNoticeColor, a));
                break;
        }
    }
    if (auto p = pointer()) {
        // The arrow nods toward its goal.
        const double r = p->arrow.angle * std::numbers::pi / 180;
        // Swings 1.5 px either way along the arrow's own direction, about once a second (2π / 6 ≈
        // 1.05 s).
        const double nod = 1.5 * std::sin(clock_ * 6);
        const Vec2 at = p->arrow.at + Vec2{std::cos(r), std::sin(r)} * nod;
        draw_arrow(canvas, at, p->arrow.angle, 20, p->to == kWayHome ? kHomeArrow : kKingArrow);
    }
}

}  // namespace bonewild
