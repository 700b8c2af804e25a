// The jungle, running headless with its spawn timer stopped, so that only the things a test
// places are in it besides the layout's own; and a few ways to look into its container.
#pragma once

#include <string>
#include <vector>

#include "platform/core/timer.h"
#include "scenes/Things.h"
#include "tests/scenes/screen_driver.h"

namespace bonewild::testing {

struct Jungle : ScreenDriver {
    // `before_start` runs once the game stands and before the world is built (to register a
    // behaviour class of the test's own, say).
    template <class F>
    explicit Jungle(F before_start) {
        before_start(*this);
        begin();
    }
    Jungle() { begin(); }

    Things& things() { return *el<Things>("Things"); }
    platform::Node& hero() { return *el<platform::Node>("Things/Player"); }
    platform::Vec2 hero_at() { return hero().position(); }
    // Creates a thing through the container; it joins at the end of the next frame.
    platform::Handle<platform::Node> spawn(const std::string& type, platform::Vec2 at) {
        return platform::Handle<platform::Node>(things().spawn(type, at.x, at.y));
    }
    // The container's children whose names contain `type`, in their order.
    std::vector<platform::Node*> all(const std::string& type) {
        std::vector<platform::Node*> out;
        for (const auto& c : things().children())
            if (c->name().find(type) != std::string::npos && !c->is_queued_for_free())
                out.push_back(c.get());
        return out;
    }
    std::uint64_t writes() { return ctx->data().writes(); }

  private:
    void begin() {
        start("World_Jungle");
        step();
        el<platform::Timer>("SpawnMobTimer")->stop();
    }
};

}  // namespace bonewild::testing
