// Input events as the game sees them: a touch press at logical screen coordinates.
#pragma once

#include "platform/core/vec2.h"

namespace platform {

struct InputEvent {
    enum class Kind { TouchPress };
    Kind kind = Kind::TouchPress;
    Vec2 screen;  // logical screen coordinates
};

}  // namespace platform
