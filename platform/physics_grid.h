// The broadphase: a uniform grid of square cells. Cells are found through a dense table over
// the rectangle of cells in use (grown as bodies go further), or through a hash table for cells
// far out, where a dense table would be too big. A cell lists
// copies of what queries need of each body (its box, shape and layer), so that a query reads
// one cell's list front to back instead of jumping between bodies. A small body (half its size
// at most half a cell) is listed only in the cell of its centre, and queries look that much
// further; a large body is listed in every cell its box touches. Cells and their lists'
// capacity are kept once made, so a world in its steady state allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/shape.h"

namespace platform {

struct CellRange {
    std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
    std::int64_t count() const {
        return empty() ? 0 : (std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1);
    }
    bool operator==(const CellRange&) const = default;
};

struct GridEntry {
    Vec2 center;    // of the shape
    Vec2 half;      // of its box
    double radius;  // circle
    std::uint64_t serial;  // of the body
    std::uint32_t slot;
    LayerMask layer;
    Shape::Kind kind;
    bool large;  // listed in several cells
    Aabb box() const { return Aabb::around(center, half); }
    Shape shape() const {
        return kind == Shape::Kind::Circle ? Shape::circle(radius) : Shape::rect(half.x * 2, half.y * 2);
    }
};

class SpatialGrid {
public:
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

    // The list of a cell, made when missing; its index stays valid for the grid's life.
    std::uint32_t make(std::int32_t x, std::int32_t y);
    std::vector<GridEntry>& entries(std::uint32_t cell) { return cells_[cell].entries; }
    // The list of a cell, or null when the cell was never used.
    const std::vector<GridEntry>* find(std::int32_t x, std::int32_t y) const {
        const std::uint32_t dx = std::uint32_t(x - dense_x_), dy = std::uint32_t(y - dense_y_);
        if (dx < dense_w_ && dy < dense_h_) {
            const std::int32_t i = dense_[std::size_t(dy) * dense_w_ + dx];
            return i < 0 ? nullptr : &cells_[i].entries;
        }
        return find_far(x, y);
    }
    std::vector<GridEntry>* find(std::int32_t x, std::int32_t y) {
        return const_cast<std::vector<GridEntry>*>(static_cast<const SpatialGrid*>(this)->find(x, y));
    }

    std::size_t cells_made() const { return cells_.size(); }
    // Entries over all cells (a large body counts once per cell).
    std::size_t entry_count() const {
        std::size_t n = 0;
        for (const Cell& c : cells_) n += c.entries.size();
        return n;
    }

    static constexpr double kMaxCell = 1 << 28;
    // The dense table covers at most this many cells.
    static constexpr std::int64_t kMaxDenseCells = std::int64_t{1} << 21;

private:
    const std::vector<GridEntry>* find_far(std::int32_t x, std::int32_t y) const;
    std::int32_t far_index(std::int32_t x, std::int32_t y) const;
    bool in_dense(std::int32_t x, std::int32_t y) const;
    // Grows the dense table to take in the cell, unless it would grow too big.
    bool cover(std::int32_t x, std::int32_t y);
    void rehash();
    static std::int32_t cell_x(std::uint64_t k) { return static_cast<std::int32_t>(std::uint32_t(k >> 32)); }
    static std::int32_t cell_y(std::uint64_t k) { return static_cast<std::int32_t>(std::uint32_t(k)); }
    static std::uint64_t key(std::int32_t x, std::int32_t y) {
        return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
    }
    std::size_t slot_of(std::uint64_t k) const {
        k ^= k >> 31;
        k *= 0x7fb5d329728ea185ull;
        k ^= k >> 27;
        k *= 0x81dadef4bc2dd44dull;
        return std::size_t(k >> shift_);
    }

    struct Cell {
        std::uint64_t key;
        std::vector<GridEntry> entries;
    };
    double cell_;
    double inv_;
    std::vector<std::int32_t> dense_;  // index into cells_, -1 when not made
    std::int32_t dense_x_ = 0, dense_y_ = 0;
    std::uint32_t dense_w_ = 0, dense_h_ = 0;
    std::vector<std::int32_t> table_;  // far cells, open addressing: index into cells_, -1 when free
    int shift_;
    std::size_t far_cells_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace platform
