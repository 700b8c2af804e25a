// What a screen offers that can be paid bones by the advert reward: the world HUD and the
// home screen. Global finds it on the current screen with a dynamic_cast.
#pragma once

#include <cstdint>

namespace bonewild {

class BoneRecipient {
  public:
    virtual ~BoneRecipient() = default;
    // Adds the bones to `bone_point`, saves the record and refreshes the bone counter.
    virtual void _get_bone(std::int64_t bones) = 0;
    // Closes the add-bone offer (a world then runs again).
    virtual void _close_add_bone_popup() = 0;
};

}  // namespace bonewild
