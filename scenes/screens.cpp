#include "scenes/screens.h"

#include "platform/context.h"

namespace bonewild {

void register_screens(platform::Tree& tree) {
    // The title screen; its controls arrive with the front end.
    tree.register_screen("Start", [](platform::Context&) { return std::make_unique<platform::Node>("Start"); });
}

}  // namespace bonewild
