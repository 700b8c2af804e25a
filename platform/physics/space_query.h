// The walks over the index that moves, areas and rays share: the candidates of a box in the
// grids its mask names, the far cells, the short lists, and every body when a query would read
// too many cells. Only the space's own files include it.
#pragma once

#include <cmath>

#include "platform/physics/space.h"

namespace platform {

namespace space_detail {

// A large body whose box covers more cells than this is kept in a short list that every query
// reads, and a query that would read more cells than this looks at every body instead.
constexpr std::int64_t kMaxCellsPerBody = 1024;
constexpr std::int64_t kMaxQueryCells = 4096;
// A small body that goes further than this from where the grid saw it moves to the loose list.
constexpr double kMaxDrift = 8;
// The step builds the grids again once some small body has gone further than this since the
// last build: less often costs each query more cells, more often costs more builds.
constexpr double kRebuildDrift = 4;
// Beyond this many (plus a share of all bodies) loose entries, the grids are built again at once.
constexpr std::size_t kMaxLoose = 64;

inline bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

inline Aabb grown(const Aabb& b, double by) {
    return {b.min - Vec2{by, by}, b.max + Vec2{by, by}};
}

}  // namespace space_detail

inline bool PhysicsSpace::overlapping(const GridEntry& e, const Shape& s, Vec2 c) const {
    const Vec2 p = e.center - c;
    const Vec2 h = half_of(e);
    if (e.kind() == Shape::Kind::Circle && s.kind == Shape::Kind::Circle) {
        const double r = h.x + s.radius;
        return p.length_squared() < r * r;
    }
    return geometry::signed_distance(p, geometry::minkowski(shape_of(e), s)) < 0;
}

inline bool PhysicsSpace::too_wide(const Aabb& box, LayerMask mask) const {
    for (const LayerGrid& g : grids_)
        if ((g.layer & mask) && g.grid.range_of(space_detail::grown(box, g.reach())).count() >
                                    space_detail::kMaxQueryCells)
            return true;
    return false;
}

template <class F>
void PhysicsSpace::for_every_body(F&& f) {
    examined_ += body_count();
    for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot)
        if (bodies_[slot].node && bodies_[slot].placed != Placed::None)
            f(bodies_[slot].entry(slot));
}

template <class F>
void PhysicsSpace::for_each_far(SpatialGrid& grid, const CellRange& wide, std::uint32_t stamp,
                                F&& f) {
    const CellRange r = wide.clipped(grid.far_bounds());
    for (std::int32_t y = r.y0; y <= r.y1; ++y) {
        const std::span<GridEntry> row = grid.far_row(y, r.x0, r.x1);
        examined_ += row.size();
        for (const GridEntry& e : row) {
            if (e.dead()) continue;
            if (e.large()) {
                BodyRec& b = bodies_[e.slot()];
                if (b.stamp == stamp) continue;
                b.stamp = stamp;
            }
            f(e);
        }
    }
}

template <class F>
void PhysicsSpace::for_each_listed(const Aabb& box, F&& f) {
    examined_ += loose_.size() + oversize_.size();
    for (std::size_t i = 0; i < loose_.size(); ++i)
        if (box_of(loose_[i]).overlaps(box)) f(loose_[i]);
    for (std::size_t i = 0; i < oversize_.size(); ++i) {
        const GridEntry e = bodies_[oversize_[i]].entry(oversize_[i]);
        if (box_of(e).overlaps(box)) f(e);
    }
}

template <class F>
void PhysicsSpace::for_each_candidate(const Aabb& box, LayerMask mask, F&& f) {
    if (too_wide(box, mask)) {
        for_every_body([&](const GridEntry& e) {
            if (box_of(e).overlaps(box)) f(e);
        });
        return;
    }
    const std::uint32_t stamp = next_stamp();
    for (LayerGrid& g : grids_) {
        if (!(g.layer & mask)) continue;
        SpatialGrid& grid = g.grid;
        const CellRange wide = grid.range_of(space_detail::grown(box, g.reach()));
        const CellRange range = wide.clipped(grid.region());
        if (!range.empty()) {
            prefetch_rows(grid, range);
            for (std::int32_t y = range.y0; y <= range.y1; ++y) {
                const std::span<GridEntry> row = grid.row(y, range.x0, range.x1);
                examined_ += row.size();
                for (const GridEntry& e : row) {
                    // One branch per entry rather than five: most entries are misses.
                    const Vec2 h = half_of(e);
                    const double hx = h.x, hy = h.y;
                    const bool near =
                        (e.center.x - hx <= box.max.x) & (box.min.x <= e.center.x + hx) &
                        (e.center.y - hy <= box.max.y) & (box.min.y <= e.center.y + hy) & !e.dead();
                    if (!near) continue;
                    if (e.large()) {
                        BodyRec& r = bodies_[e.slot()];
                        if (r.stamp == stamp) continue;
                        r.stamp = stamp;
                    }
                    f(e);
                }
            }
        }
        if (grid.has_far() && !grid.region().contains(wide))
            for_each_far(grid, wide, stamp, [&](const GridEntry& e) {
                if (box_of(e).overlaps(box)) f(e);
            });
    }
    for_each_listed(box, f);
}

}  // namespace platform
