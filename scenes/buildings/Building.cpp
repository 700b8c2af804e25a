/*
 * Sets up the building's collision from its blueprint and, for the home house alone, listens at
 * the gate.
 */
#include "scenes/buildings/Building.h"

#include "platform/physics/area.h"
#include "scenes/HUD.h"
#include "scenes/kit/hero.h"
#include "scenes/kit/thing_parts.h"

namespace bonewild {

Building::Building(const Blueprint& bp) : StaticBody(bp.type) {
    apply_collision(bp, *this);
}

void Building::ready() {
    // A part of the name is enough, so "Building_HomeHouse_2" has a working gate too.
    if (name().find("Building_HomeHouse") == std::string::npos) return;
    if (auto* gate = find_as<platform::Area>("GateArea"))
        gate->body_entered.connect(
            this, [this](platform::Node* body) { _on_GateArea_body_entered(body); });
}

// The container's parent is the world; the HUD is the world's child.
HUD* Building::hud() const {
    platform::Node* world = parent() ? parent()->parent() : nullptr;
    return world ? world->find_as<HUD>("HUD") : nullptr;
}

void Building::_on_GateArea_body_entered(platform::Node* body) {
    if (body->name().find("Player") == std::string::npos) return;
    // Stopped before the popup opens, so that no walk is left to carry on after it.
    if (auto* hero = dynamic_cast<Hero*>(body)) hero->_idle();
    if (HUD* h = hud()) h->_open_gate_popup(kGateTitle, kGateDesc);
}

}  // namespace bonewild
