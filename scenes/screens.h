// Registers every screen of the game by name, and loads what screens are built from; each
// screen starts its music (scenes/screen_music.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

namespace bonewild {

// Loads the translation table and the blueprints, and registers the screens in the runtime's
// tree. The layouts are loaded and checked whole (every layout built once, every world walked,
// every screen built once) unless the asset folder, byte for byte, and the program are those
// of a start whose checks all passed (its stamp, `.data-checked` in the asset folder, written
// then when the folder can be written): then each layout is read, and checked, when its
// screen is first built. `check_everything` (--check-data) checks whole in any case.
// Problems are logged and kept in the runtime's layout library; start-up stops on any. Returns
// which files had them, for the closing message ("the translation table PATH", "the layouts in
// DIR", or both), or nothing when all is well.
std::string register_screens(platform::Runtime& rt, bool check_everything = false);

// Where the layouts and the translation table are read: the asset folder's "layouts" and
// "translations/translations.csv".
std::filesystem::path layout_dir();
std::filesystem::path translation_file();

// The layouts that screens are built from, which must exist.
std::vector<std::string> required_layouts();

}  // namespace bonewild
