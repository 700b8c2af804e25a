/*
 * Turns held directions into the touches the hero already obeys, so keys and touches share one way
 * of walking. Each update compares the held direction with the last touch sent and emits a new one
 * through the catcher only when needed. Single presses go through `input`, where returning true
 * keeps the key from going further.
 */
#include "scenes/WorldKeys.h"

#include "globals/game_context.h"
#include "platform/ui/focus.h"
#include "scenes/HUD.h"
#include "scenes/InputHelper.h"
#include "scenes/Player.h"
#include "scenes/Things.h"
#include "scenes/worlds/World.h"

namespace bonewild {

using platform::Vec2;

WorldKeys::WorldKeys(std::string name) : Node(std::move(name)) {
    set_process(true);
    set_process_input(true);
}

World* WorldKeys::world() const {
    return dynamic_cast<World*>(parent());
}

void WorldKeys::ready() {
    World* w = world();
    if (!w) return;
    hero_ = platform::Handle<Player>(w->things().find_as<Player>("Player"));
    catcher_ = platform::Handle<InputHelper>(w->find_as<InputHelper>("InputHelper"));
}

void WorldKeys::update(double) {
    Player* hero = hero_.get();
    InputHelper* catcher = catcher_.get();
    if (!hero || !catcher || hero->isDeath) return;
    // Normalized, a diagonal (1, 1) becomes about (0.71, 0.71), so each touch lands 32 px away
    // whatever the direction.
    const Vec2 direction = tree()->held_move().normalized();
    if (direction == Vec2{}) {
        // Stops only a walk begun here: with `walking_` zero, a run started by a touch goes on.
        if (walking_ != Vec2{} && hero->clip() == "Run") hero->_idle();
        walking_ = {};
        return;
    }
    // Walking hides the focus, as a touch on the ground does.
    if (walking_ == Vec2{})
        if (auto* focus = game(*this).focus()) focus->hide();
    // With 32 px ahead, a steady walk is renewed once less than 16 px remain, before the hero
    // arrives and stops.
    const bool renew = direction != walking_ || hero->clip() == "Idle" ||
                       hero->position().distance_to(target_) < kAhead / 2;
    if (!renew) return;
    walking_ = direction;
    const auto view = game(*this).views().world_transform();
    catcher->move_player.emit(view.apply(hero->position() + direction * kAhead));
    // Read back after the emit, so that the distance above is measured to the point the hero took.
    target_ = hero->target_pos;
}

bool WorldKeys::input(const platform::InputEvent& ev) {
    if (ev.kind != platform::InputEvent::Kind::ActionPress) return false;
    // A first-game hint on the screen takes the confirm that closes it.
    if (HUD* hud = world() ? world()->hud() : nullptr; hud && hud->hints().take_key(ev))
        return true;
    switch (ev.action) {
        case platform::Action::Up:
        case platform::Action::Down:
        case platform::Action::Left:
        case platform::Action::Right:
            return true;
        case platform::Action::Back:
            if (!world() || platform::top_open_popup(*world())) return false;
            _open_gate_popup();
            return true;
        case platform::Action::Pause:
            if (!world() || !world()->hud() || platform::top_open_popup(*world())) return false;
            world()->hud()->_open_pause();
            return true;
        default:
            return false;
    }
}

void WorldKeys::_open_gate_popup() {
    World* w = world();
    if (HUD* hud = w ? w->hud() : nullptr) hud->_open_way_home();
}

}  // namespace bonewild
