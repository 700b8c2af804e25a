#include "platform/physics_grid.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Cell coordinates stay well inside 32 bits, so that ranges and their sizes cannot overflow.
constexpr double kMaxCell = 1 << 28;
constexpr int kInitialBits = 10;
}  // namespace

SpatialGrid::SpatialGrid(double cell_size)
    : cell_(cell_size > 0 && std::isfinite(cell_size) ? cell_size : 64.0),
      inv_(1.0 / cell_),
      table_(std::size_t{1} << kInitialBits, -1),
      shift_(64 - kInitialBits) {}

std::int32_t SpatialGrid::cell_of(double v) const {
    return static_cast<std::int32_t>(std::clamp(std::floor(v * inv_), -kMaxCell, kMaxCell));
}

const std::vector<std::uint32_t>* SpatialGrid::cell(std::int32_t x, std::int32_t y) const {
    const std::uint64_t k = key(x, y);
    const std::size_t mask = table_.size() - 1;
    for (std::size_t s = slot_of(k);; s = (s + 1) & mask) {
        const std::int32_t i = table_[s];
        if (i < 0) return nullptr;
        if (cells_[i].key == k) return &cells_[i].ids;
    }
}

std::vector<std::uint32_t>& SpatialGrid::make(std::int32_t x, std::int32_t y) {
    const std::uint64_t k = key(x, y);
    const std::size_t mask = table_.size() - 1;
    std::size_t s = slot_of(k);
    for (;; s = (s + 1) & mask) {
        const std::int32_t i = table_[s];
        if (i < 0) break;
        if (cells_[i].key == k) return cells_[i].ids;
    }
    table_[s] = static_cast<std::int32_t>(cells_.size());
    cells_.push_back(Cell{k, {}});
    if (cells_.size() * 2 > table_.size()) grow();
    return cells_.back().ids;
}

void SpatialGrid::grow() {
    table_.assign(table_.size() * 2, -1);
    --shift_;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        std::size_t s = slot_of(cells_[i].key);
        while (table_[s] >= 0) s = (s + 1) & mask;
        table_[s] = static_cast<std::int32_t>(i);
    }
}

void SpatialGrid::insert(std::uint32_t id, const CellRange& r) {
    for (std::int32_t y = r.y0; y <= r.y1; ++y)
        for (std::int32_t x = r.x0; x <= r.x1; ++x) make(x, y).push_back(id);
}

void SpatialGrid::erase(std::uint32_t id, const CellRange& r) {
    for (std::int32_t y = r.y0; y <= r.y1; ++y)
        for (std::int32_t x = r.x0; x <= r.x1; ++x) {
            auto* c = const_cast<std::vector<std::uint32_t>*>(cell(x, y));
            if (!c) continue;
            auto it = std::find(c->begin(), c->end(), id);
            if (it == c->end()) continue;
            *it = c->back();
            c->pop_back();
        }
}

}  // namespace platform

