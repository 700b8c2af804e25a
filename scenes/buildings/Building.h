// A building: solid scenery that blocks the way and, by its name, the line of sight of missile
// attacks. The home house also has a gate: the hero stepping into it stops and is offered the
// way home (the gate popup, which pauses the world).
#pragma once

#include "platform/physics/body.h"
#include "scenes/kit/blueprints.h"

namespace bonewild {

class HUD;

class Building : public platform::StaticBody {
  public:
    static constexpr const char* kGateTitle = "POPUP_GATE_TITLE_HOME_HOUSE";
    static constexpr const char* kGateDesc = "POPUP_GATE_DESC";

    explicit Building(const Blueprint& bp);

    void _on_GateArea_body_entered(platform::Node* body);

  protected:
    void ready() override;

  private:
    HUD* hud() const;
};

}  // namespace bonewild
