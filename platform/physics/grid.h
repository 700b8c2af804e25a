// The broadphase: a uniform grid of square cells over a region that grows to take in the
// bodies. It is rebuilt in one pass at every physics step (a counting sort by cell), so each
// cell's entries, and each row's cells, lie side by side in one array: a query reads a few
// short runs of memory. An entry is a copy of what queries need of a body (box, shape, layer).
// A small body (half its size at most half a cell) is entered only in the cell of its centre,
// and queries look that much further; a large body is entered in every cell its box touches.
// The arrays keep their capacity, so a world in its steady state allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/shape.h"

namespace platform {

struct CellRange {
    std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
    std::int64_t count() const {
        return empty() ? 0 : (std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1);
    }
    bool contains(const CellRange& o) const {
        return !empty() && o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1;
    }
    CellRange merged(const CellRange& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {x0 < o.x0 ? x0 : o.x0, y0 < o.y0 ? y0 : o.y0, x1 > o.x1 ? x1 : o.x1,
                y1 > o.y1 ? y1 : o.y1};
    }
    CellRange clipped(const CellRange& o) const {
        return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1,
                y1 < o.y1 ? y1 : o.y1};
    }
    bool operator==(const CellRange&) const = default;
};

struct GridEntry {
    Vec2 center;  // of the shape
    Vec2 half;    // of its box; a circle's radius is half.x
    std::uint32_t slot;
    LayerMask layer;
    Shape::Kind kind;
    bool large;  // entered in several cells
    bool dead;   // the body left or moved too far since the grid was built
    Aabb box() const { return Aabb::around(center, half); }
    Shape shape() const {
        return kind == Shape::Kind::Circle ? Shape::circle(half.x)
                                           : Shape::rect(half.x * 2, half.y * 2);
    }
};

class SpatialGrid {
  public:
    // Cell coordinates stay well inside 32 bits, so that ranges and their sizes cannot overflow.
    static constexpr double kMaxCell = 1 << 28;
    // The region covers at most this many cells; bodies beyond it are kept aside.
    static constexpr std::int64_t kMaxRegionCells = std::int64_t{1} << 18;

    explicit SpatialGrid(double cell_size);

    double cell_size() const { return cell_; }
    // Cell coordinate of a world coordinate (clamped to the grid's range).
    std::int32_t cell_of(double v) const {
        double c = v * inv_;
        if (!(c > -kMaxCell)) c = -kMaxCell;  // also not a number
        if (c > kMaxCell) c = kMaxCell;
        const auto i = static_cast<std::int32_t>(c);  // toward zero, then down
        return c < i ? i - 1 : i;
    }
    CellRange range_of(const Aabb& box) const {
        return {cell_of(box.min.x), cell_of(box.min.y), cell_of(box.max.x), cell_of(box.max.y)};
    }

    const CellRange& region() const { return region_; }
    // Grows the region to take in r, with a margin; false (and no change) if it would grow too big.
    bool cover(const CellRange& r);

    // Building: count every body's cells, then place its entry in each of them.
    void begin_count();
    void count(const CellRange& r) {  // r inside the region
        for (std::int32_t y = r.y0; y <= r.y1; ++y)
            for (std::int32_t x = r.x0; x <= r.x1; ++x) ++start_[index_of(x, y) + 1];
    }
    void end_count();
    std::uint32_t place(const GridEntry& e, std::int32_t x, std::int32_t y) {
        const std::uint32_t i = cursor_[index_of(x, y)]++;
        entries_[i] = e;
        return i;
    }

    // The entries of cells x0..x1 of row y, all inside the region.
    std::span<GridEntry> row(std::int32_t y, std::int32_t x0, std::int32_t x1) {
        const std::size_t base = std::size_t(y - region_.y0) * width_;
        return {entries_.data() + start_[base + std::size_t(x0 - region_.x0)],
                entries_.data() + start_[base + std::size_t(x1 - region_.x0) + 1]};
    }
    GridEntry& entry(std::uint32_t i) { return entries_[i]; }

    std::size_t entry_count() const { return entries_.size(); }
    std::size_t region_cells() const { return start_.empty() ? 0 : start_.size() - 1; }

  private:
    std::size_t index_of(std::int32_t x, std::int32_t y) const {
        return std::size_t(y - region_.y0) * width_ + std::size_t(x - region_.x0);
    }

    double cell_;
    double inv_;
    CellRange region_;
    std::size_t width_ = 0;
    std::vector<std::uint32_t> start_;   // per cell, then one past the end
    std::vector<std::uint32_t> cursor_;  // while placing
    std::vector<GridEntry> entries_;
};

}  // namespace platform
