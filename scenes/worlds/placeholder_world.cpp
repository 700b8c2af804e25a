/*
 * Registers a bare node as the screen of each listed world, skipping names that already have a
 * screen.
 */
#include "scenes/worlds/placeholder_world.h"

#include "platform/core/node.h"

namespace bonewild {

void register_placeholder_worlds(platform::Tree& tree) {
    for (const char* name : kWorldNames)
        if (!tree.has_screen(name))
            tree.register_screen(name, [name](platform::Context&) {
                return std::make_unique<platform::Node>(name);
            });
}

}  // namespace bonewild
