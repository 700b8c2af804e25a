// The index's upkeep: which grid each body is in, its entry as it moves or changes, the short
// lists, and the builds.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/body.h"
#include "platform/physics/space.h"
#include "platform/physics/space_query.h"

namespace platform {

using namespace space_detail;

// ---- the grids

std::uint8_t PhysicsSpace::grid_for(LayerMask layer, bool still) {
    std::size_t of_kind = 0, last = kNoGrid;
    for (std::size_t i = 0; i < grids_.size(); ++i) {
        if (grids_[i].still != still) continue;
        if (grids_[i].layer == layer) return static_cast<std::uint8_t>(i);
        ++of_kind;
        last = i;
    }
    if (of_kind >= kMaxGrids) {
        // Full: the last grid of the kind takes this layer too, and queries read it for either.
        grids_[last].layer |= layer;
        return static_cast<std::uint8_t>(last);
    }
    grids_.emplace_back(cell_size_, layer, still);
    return static_cast<std::uint8_t>(grids_.size() - 1);
}

void PhysicsSpace::join_grid(std::uint32_t slot) {
    BodyRec& r = bodies_[slot];
    const std::uint8_t g = grid_for(r.layer, r.still);
    if (g == r.grid) return;
    leave_grid(slot);
    r.grid = g;
    r.member_at = static_cast<std::uint32_t>(grids_[g].members.size());
    grids_[g].members.push_back(slot);
}

void PhysicsSpace::leave_grid(std::uint32_t slot) {
    BodyRec& r = bodies_[slot];
    if (r.grid == kNoGrid) return;
    std::vector<std::uint32_t>& m = grids_[r.grid].members;
    m[r.member_at] = m.back();
    bodies_[m[r.member_at]].member_at = r.member_at;
    m.pop_back();
    r.grid = kNoGrid;
}

std::size_t PhysicsSpace::grid_entries() const {
    std::size_t n = 0;
    for (const LayerGrid& g : grids_) n += g.grid.entry_count();
    return n;
}

std::size_t PhysicsSpace::far_entries() const {
    std::size_t n = 0;
    for (const LayerGrid& g : grids_) n += g.grid.far_entry_count();
    return n;
}

std::size_t PhysicsSpace::region_cells() const {
    std::size_t n = 0;
    for (const LayerGrid& g : grids_) n += g.grid.region_cells();
    return n;
}

// ---- entries

inline bool PhysicsSpace::log_bad_position(BodyRec& r) {
    if (finite(r.center)) [[likely]] {
        r.bad_position_logged = false;
        return false;
    }
    return log_bad_position_slow(r);
}

bool PhysicsSpace::log_bad_position_slow(BodyRec& r) {
    if (!r.bad_position_logged && log_)
        log_->error("'" + r.node->name() +
                    "' stands at a position that is not a number; it collides with nothing until "
                    "moved back");
    r.bad_position_logged = true;
    return true;
}

void PhysicsSpace::refresh(std::uint32_t slot) {
    BodyRec& r = bodies_[slot];
    const Body* b = r.node;
    const Shape& s = b->shape();
    r.kind = s.kind;
    r.half = s.half_extents();
    r.offset = s.offset;
    r.layer = b->layer();
    r.mask = b->mask();
    r.enabled = b->shape_enabled();
    r.center = b->shape_center();
    take_out(slot);
    join_grid(slot);
    if (log_bad_position(r) || !r.enabled) return;
    to_loose(slot);
}

void PhysicsSpace::to_loose(std::uint32_t slot) {
    BodyRec& r = bodies_[slot];
    r.placed = Placed::Loose;
    r.index = static_cast<std::uint32_t>(loose_.size());
    loose_.push_back(r.entry(slot));
    if (r.still) {
        grids_[r.grid].dirty = true;
        still_dirty_ = true;
    }
}

void PhysicsSpace::mark_large_dead(std::uint32_t slot) {
    const CellRange& c = bodies_[slot].cells;
    SpatialGrid& grid = grids_[bodies_[slot].grid].grid;
    const CellRange& region = grid.region();
    const CellRange in = c.clipped(region);
    for (std::int32_t y = in.y0; y <= in.y1; ++y)
        for (GridEntry& e : grid.row(y, in.x0, in.x1))
            if (e.slot() == slot && e.large()) e.kill();
    if (grid.has_far() && !region.contains(c))
        for (std::int32_t y = c.y0; y <= c.y1; ++y)
            for (GridEntry& e : grid.far_row(y, c.x0, c.x1))
                if (e.slot() == slot && e.large()) e.kill();
}

void PhysicsSpace::take_out(std::uint32_t slot) {
    BodyRec& r = bodies_[slot];
    switch (r.placed) {
        case Placed::None:
            break;
        case Placed::Small:
        case Placed::FarSmall:
            entry_of(r).kill();
            break;
        case Placed::Large:
            mark_large_dead(slot);
            break;
        case Placed::Loose:
            loose_[r.index] = loose_.back();
            loose_.pop_back();
            if (r.index < loose_.size()) bodies_[loose_[r.index].slot()].index = r.index;
            break;
        case Placed::Oversize:
            std::erase(oversize_, slot);
            break;
    }
    // A still grid is built again rather than left to keep a dead entry for good.
    if (r.still &&
        (r.placed == Placed::Small || r.placed == Placed::FarSmall || r.placed == Placed::Large)) {
        grids_[r.grid].dirty = true;
        still_dirty_ = true;
    }
    r.placed = Placed::None;
}

void PhysicsSpace::reposition(std::uint32_t slot, Vec2 center) {
    BodyRec& r = bodies_[slot];
    const bool was_bad = !finite(r.center);
    r.center = center;
    if (log_bad_position(r)) {
        take_out(slot);
        return;
    }
    if (was_bad) {
        refresh(slot);
        return;
    }
    switch (r.placed) {
        case Placed::Small:
        case Placed::FarSmall: {
            GridEntry& e = entry_of(r);
            const double d = std::max(std::abs(center.x - r.home.x), std::abs(center.y - r.home.y));
            if (d <= kMaxDrift && !r.still) {
                e.center = center;
                LayerGrid& g = grids_[r.grid];
                g.drift = std::max(g.drift, d);
                return;
            }
            take_out(slot);
            to_loose(slot);
            return;
        }
        case Placed::Large:
            take_out(slot);
            to_loose(slot);
            return;
        case Placed::Loose:
            loose_[r.index].center = center;
            return;
        case Placed::Oversize:
        case Placed::None:
            return;
    }
}

// ---- builds

bool PhysicsSpace::wants_rebuild() const {
    if (!loose_.empty() || still_dirty_) return true;
    // Small moves keep a body's entry in its cell, and queries look as much further; a grid is
    // built again once that reach has grown.
    for (const LayerGrid& g : grids_)
        if (g.drift > kRebuildDrift) return true;
    return false;
}

void PhysicsSpace::rebuild() {
    if (stale_) read_all();
    // The short lists are emptied: every body in them belongs to a grid built now (a still body
    // waiting there has made its grid dirty).
    loose_.clear();
    std::erase_if(oversize_, [this](std::uint32_t slot) {
        const LayerGrid& g = grids_[bodies_[slot].grid];
        return !g.still || g.dirty;
    });
    for (LayerGrid& g : grids_)
        if (!g.still || g.dirty) {
            build_grid(g);
            g.dirty = false;
        }
    still_dirty_ = false;
}

void PhysicsSpace::build_grid(LayerGrid& g) {
    // Where every body stands now, and the cells it needs. In a steady world they all lie in
    // the grid's region, and are counted in the same pass.
    SpatialGrid& grid = g.grid;
    CellRange bounds;
    const CellRange before = grid.region();
    std::size_t placed = 0, outside = 0;  // bodies in the grid, and those not wholly in its region
    grid.begin_count();
    for (const std::uint32_t slot : g.members) {
        BodyRec& r = bodies_[slot];
        if (log_bad_position(r) || !r.enabled) {
            r.placed = Placed::None;
            continue;
        }
        if (std::max(r.half.x, r.half.y) <= grid.cell_size() / 2) {
            r.placed = Placed::Small;
            r.cells = {grid.cell_of(r.center.x), grid.cell_of(r.center.y), 0, 0};
            r.cells.x1 = r.cells.x0;
            r.cells.y1 = r.cells.y0;
        } else {
            r.cells = grid.range_of(r.box());
            r.placed = r.cells.count() > kMaxCellsPerBody ? Placed::Oversize : Placed::Large;
        }
        if (r.placed == Placed::Oversize) {
            oversize_.push_back(slot);
            continue;
        }
        ++placed;
        bounds = bounds.merged(r.cells);
        if (before.contains(r.cells)) {
            grid.count(r.cells);
        } else {
            ++outside;
            const CellRange in = r.cells.clipped(before);
            if (!in.empty()) grid.count(in);
        }
    }
    // Bodies outside the region: it grows to take them in when it can. When it cannot and many
    // are outside (a world starting with one body far away, where it is all of them), it moves
    // to where most bodies are. The few far from them keep their cells apart (the grid's far
    // cells), so that they cost only the queries that reach them.
    // A grid whose bodies gathered in a small part of its region (the hero's own grid after a
    // walk across the world) is made about them. Every body lies inside the region before and
    // after, so that each query meets the same bodies in the same order.
    grid.tighten(bounds);
    if (outside && !grid.cover(bounds) && outside > std::min(placed / 2, kMaxLoose + placed / 16)) {
        cells_x_.clear();
        cells_y_.clear();
        for (const std::uint32_t slot : g.members) {
            const BodyRec& r = bodies_[slot];
            if (r.placed == Placed::Small || r.placed == Placed::Large) {
                cells_x_.push_back(r.cells.x0 + (r.cells.x1 - r.cells.x0) / 2);
                cells_y_.push_back(r.cells.y0 + (r.cells.y1 - r.cells.y0) / 2);
            }
        }
        const CellRange dense = SpatialGrid::dense_part(cells_x_, cells_y_);
        if (!before.contains(dense)) grid.focus(dense);
    }
    const CellRange& region = grid.region();
    if (region != before) {
        grid.begin_count();
        for (const std::uint32_t slot : g.members) {
            const BodyRec& r = bodies_[slot];
            if (r.placed != Placed::Small && r.placed != Placed::Large) continue;
            const CellRange in = r.cells.clipped(region);
            if (!in.empty()) grid.count(in);
        }
    }
    grid.end_count();

    g.small_reach = 0;
    g.drift = 0;
    grid.begin_far();
    for (const std::uint32_t slot : g.members) {
        BodyRec& r = bodies_[slot];
        switch (r.placed) {
            case Placed::Small:
                if (region.contains(r.cells)) {
                    r.index = grid.place(r.entry(slot), r.cells.x0, r.cells.y0);
                } else {
                    r.placed = Placed::FarSmall;
                    grid.add_far(r.entry(slot), r.cells.x0, r.cells.y0);
                }
                r.home = r.center;
                g.small_reach = std::max({g.small_reach, r.half.x, r.half.y});
                break;
            case Placed::Large: {
                const GridEntry e = r.entry(slot);
                const bool inside = region.contains(r.cells);
                for (std::int32_t y = r.cells.y0; y <= r.cells.y1; ++y)
                    for (std::int32_t x = r.cells.x0; x <= r.cells.x1; ++x)
                        if (inside ||
                            (x >= region.x0 && x <= region.x1 && y >= region.y0 && y <= region.y1))
                            grid.place(e, x, y);
                        else
                            grid.add_far(e, x, y);
                break;
            }
            case Placed::FarSmall:
            case Placed::Loose:
            case Placed::None:
            case Placed::Oversize:
                break;
        }
    }
    grid.end_far();
    placed_ += grid.entry_count() + grid.far_entry_count();
    // Sorting moved the far entries: each far small body learns where its entry went.
    const std::span<GridEntry> far = grid.far_entries();
    for (std::uint32_t i = 0; i < far.size(); ++i)
        if (!far[i].large()) bodies_[far[i].slot()].index = i;
}

std::uint32_t PhysicsSpace::next_stamp() {
    if (++stamp_ == 0) {
        for (BodyRec& r : bodies_) r.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace platform
