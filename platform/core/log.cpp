/*
 * Writes log lines to stderr, keeps them in memory, or does both, as two independent flags decide,
 * and searches the kept ones.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace platform {

void Log::write(Level level, std::string_view text) {
    if (!quiet_) {
        // The length is passed along because a string_view need not end in a null.
        std::fprintf(stderr, "%s %.*s\n", level == Level::Error ? "[error]" : "[info]",
                     static_cast<int>(text.size()), text.data());
    }
    if (capture_) lines_.push_back({level, std::string(text)});
}

bool Log::contains(std::string_view text) const {
    return count(text) > 0;
}

// Counts matching lines, not occurrences within a line.
std::size_t Log::count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace platform
