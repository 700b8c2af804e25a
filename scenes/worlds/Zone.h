// The back-home zone: an overlap area in the container that floats in place and tells the
// world when the hero steps in. It does not stop the hero; staying inside raises nothing new,
// leaving and entering again raises it again.
#pragma once

#include "platform/core/signal.h"
#include "platform/physics/area.h"
#include "scenes/kit/blueprints.h"

namespace bonewild {

class Zone : public platform::Area {
  public:
    explicit Zone(const Blueprint& bp);

    platform::Signal<> signal_back_home;

    void _on_body_entered(platform::Node* body);

  protected:
    void ready() override;
};

}  // namespace bonewild
