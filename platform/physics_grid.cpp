/*
 * Hands out the cells of a uniform grid by index into one growing list, and finds them again by
 * coordinate. Two tables point into that list: a dense rectangle of indices around the cells in
 * use, and an open-addressed hash table for cells outside it. Making a cell beyond the rectangle
 * first tries to widen it; that, or a hash table grown too full, refiles every cell by its
 * coordinates. Refiling changes only the tables, so an index already given out keeps its meaning.
 */
#include "platform/physics_grid.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int kInitialBits = 10;
}  // namespace

// A size that is zero, negative, infinite or not a number becomes 64. The inverse is taken from
// the corrected cell_, which relies on cell_ being declared before inv_.
SpatialGrid::SpatialGrid(double cell_size)
    : cell_(cell_size > 0 && std::isfinite(cell_size) ? cell_size : 64.0),
      inv_(1.0 / cell_),
      table_(std::size_t{1} << kInitialBits, -1),
      shift_(64 - kInitialBits) {}

// One unsigned comparison tests both ends: with dense_x_ at -4, x = -5 gives -1, which wraps to
// 4294967295 and is not below the width. A width of 0 holds nothing.
bool SpatialGrid::in_dense(std::int32_t x, std::int32_t y) const {
    return std::uint32_t(x - dense_x_) < dense_w_ && std::uint32_t(y - dense_y_) < dense_h_;
}

std::int32_t SpatialGrid::far_index(std::int32_t x, std::int32_t y) const {
    if (far_cells_ == 0) return -1;
    const std::uint64_t k = key(x, y);
    const std::size_t mask = table_.size() - 1;
    // The probe ends at the key or at a free slot. There is always a free one, because make() and
    // rehash() keep the table at most half full.
    for (std::size_t s = slot_of(k);; s = (s + 1) & mask) {
        const std::int32_t i = table_[s];
        if (i < 0 || cells_[i].key == k) return i;
    }
}

const std::vector<GridEntry>* SpatialGrid::find_far(std::int32_t x, std::int32_t y) const {
    const std::int32_t i = far_index(x, y);
    return i < 0 ? nullptr : &cells_[i].entries;
}

bool SpatialGrid::cover(std::int32_t x, std::int32_t y) {
    std::int64_t x0 = x, y0 = y, x1 = x, y1 = y;
    if (dense_w_ > 0) {
        x0 = std::min<std::int64_t>(x0, dense_x_);
        y0 = std::min<std::int64_t>(y0, dense_y_);
        x1 = std::max<std::int64_t>(x1, std::int64_t{dense_x_} + dense_w_ - 1);
        y1 = std::max<std::int64_t>(y1, std::int64_t{dense_y_} + dense_h_ - 1);
    }
    // Grow by a margin on every side, so that a world filling up does not regrow each time.
    const std::int64_t mx = (x1 - x0) / 4 + 4, my = (y1 - y0) / 4 + 4;
    x0 = std::max<std::int64_t>(x0 - mx, -kMaxCell);
    y0 = std::max<std::int64_t>(y0 - my, -kMaxCell);
    x1 = std::min<std::int64_t>(x1 + mx, kMaxCell);
    y1 = std::min<std::int64_t>(y1 + my, kMaxCell);
    const std::int64_t w = x1 - x0 + 1, h = y1 - y0 + 1;
    // Giving up here, before any member is changed, leaves both tables usable as they were. A
    // first cell at (0, 0) gets a margin of 4 and so a rectangle of 9 by 9 cells.
    if (w * h > kMaxDenseCells) return false;
    dense_.assign(std::size_t(w * h), -1);
    dense_x_ = static_cast<std::int32_t>(x0);
    dense_y_ = static_cast<std::int32_t>(y0);
    dense_w_ = static_cast<std::uint32_t>(w);
    dense_h_ = static_cast<std::uint32_t>(h);
    rehash();
    return true;
}

void SpatialGrid::rehash() {
    // Every cell goes in the dense table when it lies inside it, else in the far table.
    std::size_t far = 0;
    // Judged by the rectangle as it is now, so cover() must set the new one before calling; far
    // cells it has taken in then leave the hash table.
    for (const Cell& c : cells_)
        if (!in_dense(cell_x(c.key), cell_y(c.key))) ++far;
    int bits = kInitialBits;
    while ((std::size_t{1} << bits) < far * 2 + 2) ++bits;
    table_.assign(std::size_t{1} << bits, -1);
    shift_ = 64 - bits;
    far_cells_ = far;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const std::int32_t x = cell_x(cells_[i].key), y = cell_y(cells_[i].key);
        if (in_dense(x, y)) {
            dense_[std::size_t(std::uint32_t(y - dense_y_)) * dense_w_ + std::uint32_t(x - dense_x_)] =
                static_cast<std::int32_t>(i);
            continue;
        }
        std::size_t s = slot_of(cells_[i].key);
        while (table_[s] >= 0) s = (s + 1) & mask;
        table_[s] = static_cast<std::int32_t>(i);
    }
}

std::uint32_t SpatialGrid::make(std::int32_t x, std::int32_t y) {
    if (!in_dense(x, y)) {
        if (const std::int32_t i = far_index(x, y); i >= 0) return static_cast<std::uint32_t>(i);
        // The result can be ignored, since in_dense() is asked again below.
        cover(x, y);
    }
    const auto index = static_cast<std::int32_t>(cells_.size());
    if (in_dense(x, y)) {
        std::int32_t& i = dense_[std::size_t(std::uint32_t(y - dense_y_)) * dense_w_ + std::uint32_t(x - dense_x_)];
        if (i >= 0) return static_cast<std::uint32_t>(i);
        i = index;
        cells_.push_back(Cell{key(x, y), {}});
        return static_cast<std::uint32_t>(index);
    }
    cells_.push_back(Cell{key(x, y), {}});
    ++far_cells_;
    // The new cell is already in cells_, so rehash() files it with the others; only the other
    // branch has to place it by hand.
    if (far_cells_ * 2 > table_.size()) {
        rehash();
    } else {
        const std::size_t mask = table_.size() - 1;
        std::size_t s = slot_of(key(x, y));
        while (table_[s] >= 0) s = (s + 1) & mask;
        table_[s] = index;
    }
    return static_cast<std::uint32_t>(index);
}

}  // namespace platform
