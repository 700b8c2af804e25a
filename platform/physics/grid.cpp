#include "platform/physics/grid.h"

#include <algorithm>
#include <cmath>

namespace platform {

SpatialGrid::SpatialGrid(double cell_size)
    : cell_(cell_size > 0 && std::isfinite(cell_size) ? cell_size : 64.0), inv_(1.0 / cell_) {}

namespace {

std::int32_t clamp_cell(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, -SpatialGrid::kMaxCell, SpatialGrid::kMaxCell));
}

// r with a margin on every side, so that a world filling up does not regrow each time.
CellRange with_margin(const CellRange& r) {
    const std::int64_t mx = (std::int64_t{r.x1} - r.x0) / 4 + 4;
    const std::int64_t my = (std::int64_t{r.y1} - r.y0) / 4 + 4;
    return {clamp_cell(r.x0 - mx), clamp_cell(r.y0 - my), clamp_cell(r.x1 + mx),
            clamp_cell(r.y1 + my)};
}

}  // namespace

bool SpatialGrid::cover(const CellRange& r) {
    if (r.empty() || region_.contains(r)) return true;
    const CellRange want = region_.merged(r);
    if (want.count() > kMaxRegionCells) return false;
    focus(want);
    return true;
}

void SpatialGrid::focus(const CellRange& r) {
    const CellRange grown = with_margin(r);
    set_region(grown.count() > kMaxRegionCells ? r : grown);
}

void SpatialGrid::set_region(const CellRange& r) {
    region_ = r;
    width_ = std::size_t(std::int64_t{region_.x1} - region_.x0 + 1);
    start_.assign(std::size_t(region_.count()) + 1, 0);
    entries_.clear();
}

bool SpatialGrid::tighten(const CellRange& r) {
    // Four times what r and its margin need, and some cells besides, so that a grid does not
    // shrink and grow again as its bodies come and go near its edge.
    constexpr std::int64_t kSpare = 256;
    if (region_.empty() || region_.merged(r).count() > kMaxRegionCells) return false;
    const CellRange at = r.empty() ? CellRange{region_.x0, region_.y0, region_.x0, region_.y0} : r;
    if (region_.count() <= 4 * with_margin(at).count() + kSpare) return false;
    focus(at);
    return true;
}

CellRange SpatialGrid::dense_part(std::span<std::int32_t> xs, std::span<std::int32_t> ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0) return {};
    auto nth = [](std::span<std::int32_t> v, std::size_t k) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
        return v[k];
    };
    xs = xs.first(n);
    ys = ys.first(n);
    // Trimmed a thousandth, a hundredth, a twentieth, then a quarter of the points on each side.
    for (const double trim : {0.0, 0.001, 0.01, 0.05, 0.25}) {
        const auto lo = static_cast<std::size_t>(trim * static_cast<double>(n - 1));
        const std::size_t hi = n - 1 - lo;
        const CellRange r{nth(xs, lo), nth(ys, lo), nth(xs, hi), nth(ys, hi)};
        if (r.count() <= kMaxRegionCells) return r;
    }
    // The largest square the region may hold, about the median.
    std::int32_t side = 1;
    while (std::int64_t{2 * side + 1} * (2 * side + 1) <= kMaxRegionCells) ++side;
    --side;
    const std::int64_t mx = nth(xs, n / 2), my = nth(ys, n / 2);
    return {clamp_cell(mx - side), clamp_cell(my - side), clamp_cell(mx + side),
            clamp_cell(my + side)};
}

void SpatialGrid::end_far() {
    // By cell, and within a cell by body: the same bodies give the same order.
    std::sort(far_in_.begin(), far_in_.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.slot() < b.second.slot();
    });
    far_keys_.resize(far_in_.size());
    far_entries_.resize(far_in_.size());
    far_bounds_ = {};
    for (std::size_t i = 0; i < far_in_.size(); ++i) {
        far_keys_[i] = far_in_[i].first;
        far_entries_[i] = far_in_[i].second;
    }
    if (!far_in_.empty()) {
        // Rows from the first and last keys, columns from every key.
        const auto y_of = [](std::int64_t k) { return static_cast<std::int32_t>(k >> 32); };
        const auto x_of = [](std::int64_t k) {
            return static_cast<std::int32_t>((k & 0xffffffff) - (std::int64_t{1} << 31));
        };
        far_bounds_ = {x_of(far_keys_.front()), y_of(far_keys_.front()), x_of(far_keys_.front()),
                       y_of(far_keys_.back())};
        for (const std::int64_t k : far_keys_) {
            far_bounds_.x0 = std::min(far_bounds_.x0, x_of(k));
            far_bounds_.x1 = std::max(far_bounds_.x1, x_of(k));
        }
    }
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
