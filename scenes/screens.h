// Registers every screen of the game by name.
#pragma once

#include "platform/tree.h"

namespace bonewild {

void register_screens(platform::Tree& tree);

}  // namespace bonewild
