// Names and icons of the skulls and weapons, shared with the other picture generators.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgen {

const std::vector<std::string>& skull_words();   // kong ... king, in the game's order
const std::vector<std::string>& weapon_words();  // club ... cosmos, in catalogue order
Image weapon_icon(int index);                    // 16x16, pointing up and right
Image skull_icon(int index);                     // 16x16

}  // namespace assetgen
