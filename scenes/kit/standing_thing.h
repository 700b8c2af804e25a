// The thing a blueprint makes while its family has no behaviour class yet: its parts and, for
// a fighter, its combat record from the stat tables; it stands and plays "Idle" (or its first
// clip) and does nothing else.
#pragma once

#include <memory>

#include "platform/core/node.h"
#include "scenes/kit/blueprints.h"

namespace bonewild {

class ThingFactory;

std::unique_ptr<platform::Node> make_standing_thing(const Blueprint& bp,
                                                    const ThingFactory& factory);

}  // namespace bonewild
