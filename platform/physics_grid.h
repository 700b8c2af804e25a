// The broadphase: a uniform grid of square cells, stored sparsely in a hash table. Each cell
// lists the ids of the bodies whose bounding box touches it. Cells are kept once made, with
// their lists' capacity, so a world in its steady state allocates nothing.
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

class SpatialGrid {
public:
    explicit SpatialGrid(double cell_size);

    double cell_size() const { return cell_; }
    // Cell coordinate of a world coordinate (finite input, clamped to the grid's range).
    std::int32_t cell_of(double v) const;
    // The cells a finite box touches.
    CellRange range_of(const Aabb& box) const {
        return {cell_of(box.min.x), cell_of(box.min.y), cell_of(box.max.x), cell_of(box.max.y)};
    }

    void insert(std::uint32_t id, const CellRange& r);
    void erase(std::uint32_t id, const CellRange& r);

    // The ids listed in one cell, or null when the cell was never used.
    const std::vector<std::uint32_t>* cell(std::int32_t x, std::int32_t y) const;

    // Calls f(id) for every id listed in the cells of r; an id in several cells comes as often.
    template <class F>
    void for_each(const CellRange& r, F&& f) const {
        for (std::int32_t y = r.y0; y <= r.y1; ++y)
            for (std::int32_t x = r.x0; x <= r.x1; ++x)
                if (const auto* c = cell(x, y))
                    for (std::uint32_t id : *c) f(id);
    }

    std::size_t cells_made() const { return cells_.size(); }

private:
    static std::uint64_t key(std::int32_t x, std::int32_t y) {
        return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
    }
    std::size_t slot_of(std::uint64_t k) const {
        return std::size_t((k * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::vector<std::uint32_t>& make(std::int32_t x, std::int32_t y);
    void grow();

    struct Cell {
        std::uint64_t key;
        std::vector<std::uint32_t> ids;
    };
    double cell_;
    double inv_;
    std::vector<std::int32_t> table_;  // open addressing: index into cells_, -1 when free
    int shift_;
    std::vector<Cell> cells_;
};

}  // namespace platform
