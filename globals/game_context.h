// The game's context: the runtime's services plus the game's own service objects.
#pragma once

#include "platform/context.h"

namespace bonewild {

class GameContext : public platform::Context {
public:
    explicit GameContext(platform::Options opts);
    ~GameContext() override;

    // The screen shown first after start-up.
    static constexpr const char* kFirstScreen = "Start";
};

// The game context of a node in the running tree.
GameContext& game(const platform::Node& node);

}  // namespace bonewild
