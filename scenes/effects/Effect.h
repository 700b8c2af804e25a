// A short visual burst: a particle effect (the puff under a fallen bone, an explosion) or an
// image effect (the "got it" sparkle over the hero). It starts at once and leaves by itself
// when its lifetime ends.
#pragma once

#include "platform/core/node.h"
#include "scenes/kit/blueprints.h"

namespace bonewild {

class Effect : public platform::Node {
  public:
    explicit Effect(const Blueprint& bp) : Node(bp.type) {}

    void _on_ExistTimer_timeout();

  protected:
    void ready() override;
};

}  // namespace bonewild
