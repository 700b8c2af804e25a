#include "globals/global_utils.h"

#include "platform/core/context.h"
#include "platform/core/node.h"

namespace bonewild {

GlobalUtils::GlobalUtils(platform::Context& ctx) : ctx_(ctx), rng_(ctx.random().make_generator()) {}

std::string GlobalUtils::unique_name(std::string_view name, platform::ClockTime at,
                                     std::int64_t draw) {
    std::string out(name);
    out += '_';
    out += std::to_string(at.hour);
    out += std::to_string(at.minute);
    out += std::to_string(at.second);
    out += '_';
    out += std::to_string(draw);
    return out;
}

std::string GlobalUtils::create_unique_name(std::string_view name) {
    const platform::ClockTime now = ctx_.clock().now();
    return unique_name(name, now, rng_.randi_range(0, kMaxNameDraw));
}

// Until the missiles fly, a shot is only told to the log, and none is made.
bool GlobalUtils::shoot_missile(platform::Node& attacker, std::string_view type,
                                platform::Node& target) {
    ctx_.log().info("shoot_missile: " + std::string(type) + " from " + attacker.name() + " at " +
                    target.name() + " (no missiles yet)");
    return false;
}

}  // namespace bonewild
