// One frame as the window shows it: the running tree through the view in force, then what
// covers it (the keyboard's focus, the desktop's simulated advert).
#pragma once

#include "platform/render/canvas.h"

namespace platform {

class Runtime;

void draw_frame(Runtime& rt, Canvas& canvas);

}  // namespace platform
