// A pickup: a bone or a heart that floats on the ground for its lifetime and is taken when the
// hero touches it. Nothing else takes or disturbs it. It is taken once: its shape goes off the
// moment it is taken, so a second touch in the same frame (catch-up steps, two events) finds
// nothing.
#pragma once

#include <cstdint>

#include "platform/physics/area.h"
#include "scenes/kit/blueprints.h"

namespace bonewild {

class HUD;

class Drop : public platform::Area {
  public:
    static constexpr std::int64_t kHeartHitPoints = 20;
    // The "got it" sparkle shows this far above the hero's feet.
    static constexpr double kGetEffectRise = 20;

    explicit Drop(const Blueprint& bp);

    void _on_body_entered(platform::Node* body);
    void _on_ExistTimer_timeout();
    bool taken() const { return taken_; }

  protected:
    void ready() override;

  private:
    HUD* hud() const;
    bool taken_ = false;
};

}  // namespace bonewild
