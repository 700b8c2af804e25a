// The broadphase: a uniform grid of square cells over a region that grows to take in the
// bodies. It is rebuilt in one pass at every physics step (a counting sort by cell), so each
// cell's entries, and each row's cells, lie side by side in one array: a query reads a few
// short runs of memory. An entry is a copy of what queries need of a body (box, shape, layer).
// A small body (half its size at most half a cell) is entered only in the cell of its centre,
// and queries look that much further; a large body is entered in every cell its box touches.
// The region holds at most 2^18 cells: when the bodies spread further, it covers where most of
// them are, and the cells of the others (far away) are kept apart, sorted by row and column, so
// that each far body costs only the queries that reach its cells.
// The arrays keep their capacity, so a world in its steady state allocates nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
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

// 32 bytes, two to a cache line. The box's halves are kept as floats: a body whose halves a
// float does not hold exactly is marked `inexact`, and the space reads its record instead.
struct GridEntry {
    Vec2 center;         // of the shape
    float hx, hy;        // half its box; a circle's radius is hx
    std::uint32_t bits;  // the body's slot, and the flags below
    LayerMask layer;

    static constexpr std::uint32_t kSlotBits = 28;
    static constexpr std::uint32_t kMaxSlot = (std::uint32_t{1} << kSlotBits) - 1;
    static constexpr std::uint32_t kRect = std::uint32_t{1} << 28;
    static constexpr std::uint32_t kLarge = std::uint32_t{1} << 29;  // entered in several cells
    static constexpr std::uint32_t kDead = std::uint32_t{1} << 30;   // left, or went too far
    static constexpr std::uint32_t kInexact = std::uint32_t{1} << 31;
    // Anything but a live small circle with exact halves: the queries' slow path.
    static constexpr std::uint32_t kUnusual = kRect | kLarge | kDead | kInexact;

    static GridEntry make(Vec2 center, Vec2 half, std::uint32_t slot, LayerMask layer,
                          Shape::Kind kind, bool large) {
        GridEntry e{center, static_cast<float>(half.x), static_cast<float>(half.y), slot, layer};
        if (kind == Shape::Kind::Rect) e.bits |= kRect;
        if (large) e.bits |= kLarge;
        if (double{e.hx} != half.x || double{e.hy} != half.y) e.bits |= kInexact;
        return e;
    }
    std::uint32_t slot() const { return bits & kMaxSlot; }
    bool large() const { return bits & kLarge; }
    bool dead() const { return bits & kDead; }
    bool exact() const { return !(bits & kInexact); }
    Shape::Kind kind() const { return bits & kRect ? Shape::Kind::Rect : Shape::Kind::Circle; }
    void kill() { bits |= kDead; }
};
static_assert(sizeof(GridEntry) == 32);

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
    // Makes the region r (at most kMaxRegionCells), with a margin where it fits.
    void focus(const CellRange& r);
    // Where most of the points are (cell coordinates, reordered): at most kMaxRegionCells. The
    // bounds of all of them when they fit, else of the central ones, trimming more of the outer
    // ones until it fits; for points spread too far for that, a square about their median.
    static CellRange dense_part(std::span<std::int32_t> xs, std::span<std::int32_t> ys);
    // Makes the region about r (the cells of every body) again when it has grown much larger
    // than r needs, and the region and r together would still fit (so that nothing goes far):
    // a build costs every cell of the region. True when the region changed.
    bool tighten(const CellRange& r);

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

    // The cells outside the region, built with the rest: cleared, given their entries, sorted.
    void begin_far() { far_in_.clear(); }
    void add_far(const GridEntry& e, std::int32_t x, std::int32_t y) {
        far_in_.push_back({key_of(x, y), e});
    }
    void end_far();
    bool has_far() const { return !far_entries_.empty(); }
    // The cells outside the region that hold an entry lie in this range.
    const CellRange& far_bounds() const { return far_bounds_; }
    // The entries of the cells x0..x1 of row y outside the region.
    std::span<GridEntry> far_row(std::int32_t y, std::int32_t x0, std::int32_t x1) {
        const auto begin = std::lower_bound(far_keys_.begin(), far_keys_.end(), key_of(x0, y));
        const auto end = std::upper_bound(begin, far_keys_.end(), key_of(x1, y));
        return {far_entries_.data() + (begin - far_keys_.begin()),
                far_entries_.data() + (end - far_keys_.begin())};
    }
    std::span<GridEntry> far_entries() { return far_entries_; }
    GridEntry& far_entry(std::uint32_t i) { return far_entries_[i]; }

    std::size_t entry_count() const { return entries_.size(); }
    std::size_t far_entry_count() const { return far_entries_.size(); }
    std::size_t region_cells() const { return start_.empty() ? 0 : start_.size() - 1; }

  private:
    std::size_t index_of(std::int32_t x, std::int32_t y) const {
        return std::size_t(y - region_.y0) * width_ + std::size_t(x - region_.x0);
    }
    // Orders cells by row, then column.
    static std::int64_t key_of(std::int32_t x, std::int32_t y) {
        return std::int64_t{y} * (std::int64_t{1} << 32) +
               (std::int64_t{x} + (std::int64_t{1} << 31));
    }
    void set_region(const CellRange& r);

    double cell_;
    double inv_;
    CellRange region_;
    std::size_t width_ = 0;
    std::vector<std::uint32_t> start_;   // per cell, then one past the end
    std::vector<std::uint32_t> cursor_;  // while placing
    std::vector<GridEntry> entries_;
    std::vector<std::pair<std::int64_t, GridEntry>> far_in_;  // while building
    std::vector<std::int64_t> far_keys_;                      // sorted
    std::vector<GridEntry> far_entries_;                      // in the order of their keys
    CellRange far_bounds_;
};

}  // namespace platform
