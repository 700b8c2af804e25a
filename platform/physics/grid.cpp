#include "platform/physics/grid.h"

#include <algorithm>
#include <cmath>

namespace platform {

SpatialGrid::SpatialGrid(double cell_size)
    : cell_(cell_size > 0 && std::isfinite(cell_size) ? cell_size : 64.0), inv_(1.0 / cell_) {}

bool SpatialGrid::cover(const CellRange& r) {
    if (r.empty() || region_.contains(r)) return true;
    const CellRange want = region_.merged(r);
    // A margin on every side, so that a world filling up does not regrow each time.
    const std::int64_t mx = (std::int64_t{want.x1} - want.x0) / 4 + 4;
    const std::int64_t my = (std::int64_t{want.y1} - want.y0) / 4 + 4;
    auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -kMaxCell, kMaxCell));
    };
    const CellRange grown{clamp(want.x0 - mx), clamp(want.y0 - my), clamp(want.x1 + mx),
                          clamp(want.y1 + my)};
    if (grown.count() > kMaxRegionCells) {
        if (want.count() > kMaxRegionCells) return false;
        region_ = want;
    } else {
        region_ = grown;
    }
    width_ = std::size_t(std::int64_t{region_.x1} - region_.x0 + 1);
    start_.assign(std::size_t(region_.count()) + 1, 0);
    entries_.clear();
    return true;
}

void SpatialGrid::begin_count() {
    std::fill(start_.begin(), start_.end(), 0);
}

void SpatialGrid::end_count() {
    for (std::size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
    cursor_.assign(start_.begin(), start_.end() - (start_.empty() ? 0 : 1));
    entries_.resize(start_.empty() ? 0 : start_.back());
}

}  // namespace platform
