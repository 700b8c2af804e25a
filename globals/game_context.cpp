#include "globals/game_context.h"

#include "scenes/screens.h"

namespace bonewild {

GameContext::GameContext(platform::Options opts) : platform::Context(std::move(opts)) {
    register_screens(tree());
}

GameContext::~GameContext() { shut_down_tree(); }

GameContext& game(const platform::Node& node) { return static_cast<GameContext&>(node.context()); }

}  // namespace bonewild
