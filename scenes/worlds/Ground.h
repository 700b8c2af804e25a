// The ground of a world: its tile (textures/grounds/<World>.png) repeated over the element's
// rectangle, drawing only the tiles in view. It takes no touches.
#pragma once

#include <string>

#include "platform/ui/control.h"

namespace bonewild {

class Ground : public platform::Control {
  public:
    explicit Ground(std::string name = "Ground");
    void draw(platform::Canvas& canvas) override;

  protected:
    void ready() override;

  private:
    std::string tile_;
};

}  // namespace bonewild
