// A tree: solid scenery that shakes when the hero strikes it and now and then lets a bone fall
// close by. It has no hit points and is never felled, so every strike may give. Trees face
// either way, drawn once at the start from the tree's own generator.
#pragma once

#include "platform/core/random.h"
#include "platform/physics/body.h"
#include "scenes/kit/blueprints.h"

namespace bonewild {

class Nature : public platform::StaticBody {
  public:
    // A strike lets a bone fall on a draw of 0 out of 0 to kDropDraw (1 in 6) ...
    static constexpr int kDropDraw = 5;
    // ... somewhere within this many pixels of the tree either way, in x and in y.
    static constexpr double kDropReach = 30;

    explicit Nature(const Blueprint& bp);

    // A strike of the hero's: the tree shakes and may drop a bone.
    void _damage();
    void _idle();

  protected:
    void ready() override;

  private:
    platform::Rng rng_;
};

}  // namespace bonewild
