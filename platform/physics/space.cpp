#include "platform/physics/space.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/physics/area.h"
#include "platform/physics/body.h"

namespace platform {

namespace {

// A large body whose box covers more cells than this is kept in a short list that every query
// reads, and a query that would read more cells than this looks at every body instead.
constexpr std::int64_t kMaxCellsPerBody = 1024;
constexpr std::int64_t kMaxQueryCells = 4096;
// A small body that goes further than this from where the grid saw it moves to the loose list.
constexpr double kMaxDrift = 8;
// The step builds the grid again once some small body has gone further than this since the
// last build: less often costs each query more cells, more often costs more builds.
constexpr double kRebuildDrift = 4;
// Beyond this many (plus a share of all bodies) loose entries, the grid is built again at once.
constexpr std::size_t kMaxLoose = 64;

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Aabb grown(const Aabb& b, double by) {
    return {b.min - Vec2{by, by}, b.max + Vec2{by, by}};
}

// Whether the body of the entry and the shape at c overlap (touching is not overlapping).
inline bool overlapping(const GridEntry& e, const Shape& s, Vec2 c) {
    const Vec2 p = e.center - c;
    if (e.kind == Shape::Kind::Circle && s.kind == Shape::Kind::Circle) {
        const double r = e.half.x + s.radius;
        return p.length_squared() < r * r;
    }
    return geometry::signed_distance(p, geometry::minkowski(e.shape(), s)) < 0;
}

}  // namespace

PhysicsSpace::PhysicsSpace(Log* log, double cell_size) : log_(log), grid_(cell_size) {}

PhysicsSpace::~PhysicsSpace() {
    for (BodyRec& r : bodies_)
        if (r.node) {
            r.node->slot_ = -1;
            r.node->space_ = nullptr;
        }
    for (AreaRec& a : areas_)
        if (a.node) {
            a.node->slot_ = -1;
            a.node->space_ = nullptr;
        }
}

// ---- membership

void PhysicsSpace::add_body(Body* b) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
        holders_.emplace_back();
        spill_.emplace_back();
        marks_.push_back(0);
    }
    BodyRec& r = bodies_[slot];
    r.node = b;
    r.serial = ++next_serial_;
    r.placed = Placed::None;
    r.bad_position_logged = false;
    r.stamp = 0;
    r.carried = 0;
    holders_[slot].node = b;
    holders_[slot].serial = r.serial;
    holders_[slot].size = 0;
    count_carried(b, +1);
    b->slot_ = static_cast<std::int32_t>(slot);
    tree_ = b->tree();
    refresh(slot);  // in the loose list until the next build
}

void PhysicsSpace::remove_body(Body* b) {
    if (b->slot_ < 0) return;
    const auto slot = static_cast<std::uint32_t>(b->slot_);
    // Out of the grid first: nothing meets a body that is leaving.
    take_out(slot);
    // The areas holding it, in the order they joined: the first few from its record, the rest
    // from its own list (kept to give its capacity back to the slot).
    HolderRec& h = holders_[slot];
    Area* first[HolderRec::kInline];
    const std::uint32_t n_first = std::min(h.size, HolderRec::kInline);
    std::copy(h.inline_, h.inline_ + n_first, first);
    std::vector<Area*> more;
    more.swap(spill_[slot]);
    h.size = 0;
    auto by_join = [&](Area* x, Area* y) {
        return areas_[x->slot_].serial < areas_[y->slot_].serial;
    };
    std::sort(first, first + n_first, by_join);
    std::sort(more.begin(), more.end(), by_join);
    auto in_join_order = [&](auto&& f) {
        std::size_t i = 0, j = 0;
        while (i < n_first || j < more.size())
            f(j == more.size() || (i < n_first && by_join(first[i], more[j])) ? first[i++]
                                                                              : more[j++]);
    };
    in_join_order([&](Area* a) { areas_[a->slot_].held.erase_slot(slot); });
    // The leave events come while the body is still whole and every handle reads it.
    in_join_order([&](Area* a) {
        if (a->space_ == this && a->slot_ >= 0) a->body_exited.emit(b);
    });
    BodyRec& r = bodies_[slot];
    count_carried(b, -1);  // those above leave after it
    r.node = nullptr;
    r.serial = 0;
    holders_[slot].node = nullptr;
    holders_[slot].serial = 0;
    more.clear();
    spill_[slot].swap(more);  // keep the capacity for the slot's next body
    b->slot_ = -1;
    free_.push_back(slot);
}

void PhysicsSpace::count_carried(const Body* b, int by) {
    for (const Node* p = b->parent(); p; p = p->parent())
        if (auto* above = dynamic_cast<const Body*>(p);
            above && above->space_ == this && above->slot_ >= 0)
            bodies_[above->slot_].carried += by;
}

void PhysicsSpace::HeldList::assign(const std::uint32_t* v, std::size_t n) {
    size_ = static_cast<std::uint32_t>(n);
    std::uint32_t* d = inline_;
    if (size_ > kInline) {
        spill_.resize(size_);
        d = spill_.data();
    }
    std::copy(v, v + n, d);
}

void PhysicsSpace::HeldList::erase_slot(std::uint32_t slot) {
    std::uint32_t* d = size_ <= kInline ? inline_ : spill_.data();
    std::uint32_t w = 0;
    for (std::uint32_t i = 0; i < size_; ++i)
        if (d[i] != slot) d[w++] = d[i];
    if (size_ > kInline && w <= kInline) std::copy(d, d + w, inline_);
    if (w > kInline) spill_.resize(w);
    size_ = w;
}

void PhysicsSpace::add_area(Area* a) {
    a->slot_ = static_cast<std::int32_t>(areas_.size());
    areas_.emplace_back();
    AreaRec& rec = areas_.back();
    rec.node = a;
    const Body* p = dynamic_cast<const Body*>(a->parent());  // it leaves before its parent
    rec.parent_slot = p && p->space_ == this ? p->slot_ : -1;
    rec.serial = ++next_serial_;
    read_area_shape(rec);
    tree_ = a->tree();
}

void PhysicsSpace::read_area_shape(AreaRec& rec) {
    const Area* a = rec.node;
    const Shape& shape = a->shape();
    rec.kind = shape.kind;
    rec.half =
        shape.kind == Shape::Kind::Circle ? Vec2{shape.radius, shape.radius} : shape.half_size;
    rec.offset = shape.offset;
    rec.local = a->position();
    rec.mask = a->shape_enabled() ? a->mask() : 0;
}

void PhysicsSpace::remove_area(Area* a) {
    if (a->slot_ < 0) return;
    AreaRec& rec = areas_[a->slot_];
    for (std::size_t i = 0; i < rec.held.size(); ++i) drop_holder(rec.held[i], a);
    rec.held.clear();
    rec.node = nullptr;
    a->slot_ = -1;
    ++dead_areas_;
}

void PhysicsSpace::add_holder(std::uint32_t slot, Area* a) {
    HolderRec& h = holders_[slot];
    if (h.size < HolderRec::kInline)
        h.inline_[h.size] = a;
    else
        spill_[slot].push_back(a);
    ++h.size;
}

void PhysicsSpace::drop_holder(std::uint32_t slot, const Area* a) {
    HolderRec& h = holders_[slot];
    Area** found = nullptr;
    for (std::uint32_t i = 0; i < std::min(h.size, HolderRec::kInline); ++i)
        if (h.inline_[i] == a) found = &h.inline_[i];
    std::vector<Area*>& more = spill_[slot];
    if (!found && h.size > HolderRec::kInline)
        if (auto it = std::find(more.begin(), more.end(), a); it != more.end()) found = &*it;
    if (!found) return;
    // The last one takes its place.
    if (h.size > HolderRec::kInline) {
        *found = more.back();
        more.pop_back();
    } else {
        *found = h.inline_[h.size - 1];
    }
    --h.size;
}

void PhysicsSpace::compact_areas() {
    std::size_t w = 0;
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i].node) {
            areas_[i].node->slot_ = static_cast<std::int32_t>(w);
            if (w != i) std::swap(areas_[w], areas_[i]);
            ++w;
        }
    areas_.resize(w);
    dead_areas_ = 0;
}

void PhysicsSpace::object_changed(CollisionObject* o) {
    if (auto* b = dynamic_cast<Body*>(o); b && b->slot_ >= 0)
        refresh(static_cast<std::uint32_t>(b->slot_));
    else if (auto* a = dynamic_cast<Area*>(o); a && a->slot_ >= 0)
        read_area_shape(areas_[a->slot_]);
}

// ---- grid upkeep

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
    if (log_bad_position(r) || !r.enabled) return;
    to_loose(slot);
}

void PhysicsSpace::to_loose(std::uint32_t slot) {
    BodyRec& r = bodies_[slot];
    r.placed = Placed::Loose;
    r.index = static_cast<std::uint32_t>(loose_.size());
    loose_.push_back(r.entry(slot));
}

void PhysicsSpace::mark_large_dead(std::uint32_t slot) {
    const CellRange& c = bodies_[slot].cells;
    const CellRange& region = grid_.region();
    const CellRange in = c.clipped(region);
    for (std::int32_t y = in.y0; y <= in.y1; ++y)
        for (GridEntry& e : grid_.row(y, in.x0, in.x1))
            if (e.slot == slot && e.large) e.dead = true;
    if (grid_.has_far() && !region.contains(c))
        for (std::int32_t y = c.y0; y <= c.y1; ++y)
            for (GridEntry& e : grid_.far_row(y, c.x0, c.x1))
                if (e.slot == slot && e.large) e.dead = true;
}

void PhysicsSpace::take_out(std::uint32_t slot) {
    BodyRec& r = bodies_[slot];
    switch (r.placed) {
        case Placed::None:
            break;
        case Placed::Small:
            grid_.entry(r.index).dead = true;
            break;
        case Placed::FarSmall:
            grid_.far_entry(r.index).dead = true;
            break;
        case Placed::Large:
            mark_large_dead(slot);
            break;
        case Placed::Loose:
            loose_[r.index] = loose_.back();
            loose_.pop_back();
            if (r.index < loose_.size()) bodies_[loose_[r.index].slot].index = r.index;
            break;
        case Placed::Oversize:
            std::erase(oversize_, slot);
            break;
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
            GridEntry& e =
                r.placed == Placed::Small ? grid_.entry(r.index) : grid_.far_entry(r.index);
            const double d = std::max(std::abs(center.x - r.home.x), std::abs(center.y - r.home.y));
            if (d <= kMaxDrift) {
                e.center = center;
                drift_ = std::max(drift_, d);
                return;
            }
            e.dead = true;
            to_loose(slot);
            return;
        }
        case Placed::Large:
            mark_large_dead(slot);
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

void PhysicsSpace::node_moved(Node& n) {
    if (auto* b = dynamic_cast<Body*>(&n); b && b->space_ == this && b->slot_ >= 0) {
        const auto slot = static_cast<std::uint32_t>(b->slot_);
        reposition(slot, b->global_position() + bodies_[slot].offset);
        if (bodies_[slot].carried) stale_ = true;
        return;
    }
    if (auto* a = dynamic_cast<Area*>(&n); a && a->space_ == this && a->slot_ >= 0)
        areas_[a->slot_].local = a->position();
    // Any other node with children may carry bodies with it.
    if (!n.children().empty() && body_count() > 0) stale_ = true;
}

void PhysicsSpace::read_all() {
    for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        BodyRec& r = bodies_[slot];
        if (!r.node) continue;
        const Vec2 c = r.node->global_position() + r.offset;
        if (c != r.center) reposition(slot, c);
    }
    stale_ = false;
}

void PhysicsSpace::sync() {
    if (stale_) read_all();
    // Many bodies joined or jumped (a world starting): build now rather than have the next
    // moves read them one by one.
    if (loose_.size() > kMaxLoose + body_count() / 16) rebuild();
}

void PhysicsSpace::rebuild() {
    // Where every body stands now, and the cells it needs. In a steady world they all lie in
    // the grid's region, and are counted in the same pass.
    if (stale_) read_all();
    CellRange bounds;
    const CellRange before = grid_.region();
    std::size_t placed = 0, outside = 0;  // bodies in the grid, and those not wholly in its region
    loose_.clear();
    oversize_.clear();
    grid_.begin_count();
    for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        BodyRec& r = bodies_[slot];
        if (!r.node) continue;
        if (log_bad_position(r) || !r.enabled) {
            r.placed = Placed::None;
            continue;
        }
        if (std::max(r.half.x, r.half.y) <= grid_.cell_size() / 2) {
            r.placed = Placed::Small;
            r.cells = {grid_.cell_of(r.center.x), grid_.cell_of(r.center.y), 0, 0};
            r.cells.x1 = r.cells.x0;
            r.cells.y1 = r.cells.y0;
        } else {
            r.cells = grid_.range_of(r.box());
            r.placed = r.cells.count() > kMaxCellsPerBody ? Placed::Oversize : Placed::Large;
        }
        if (r.placed == Placed::Oversize) {
            oversize_.push_back(slot);
            continue;
        }
        ++placed;
        bounds = bounds.merged(r.cells);
        if (before.contains(r.cells)) {
            grid_.count(r.cells);
        } else {
            ++outside;
            const CellRange in = r.cells.clipped(before);
            if (!in.empty()) grid_.count(in);
        }
    }
    // Bodies outside the region: it grows to take them in when it can. When it cannot and many
    // are outside (a world starting with one body far away, where it is all of them), it moves
    // to where most bodies are. The few far from them keep their cells apart (the grid's far
    // cells), so that they cost only the queries that reach them.
    if (outside && !grid_.cover(bounds) &&
        outside > std::min(placed / 2, kMaxLoose + placed / 16)) {
        cells_x_.clear();
        cells_y_.clear();
        for (const BodyRec& r : bodies_)
            if (r.node && (r.placed == Placed::Small || r.placed == Placed::Large)) {
                cells_x_.push_back(r.cells.x0 + (r.cells.x1 - r.cells.x0) / 2);
                cells_y_.push_back(r.cells.y0 + (r.cells.y1 - r.cells.y0) / 2);
            }
        const CellRange dense = SpatialGrid::dense_part(cells_x_, cells_y_);
        if (!before.contains(dense)) grid_.focus(dense);
    }
    const CellRange& region = grid_.region();
    if (region != before) {
        grid_.begin_count();
        for (const BodyRec& r : bodies_) {
            if (!r.node || (r.placed != Placed::Small && r.placed != Placed::Large)) continue;
            const CellRange in = r.cells.clipped(region);
            if (!in.empty()) grid_.count(in);
        }
    }
    grid_.end_count();

    small_reach_ = 0;
    drift_ = 0;
    grid_.begin_far();
    for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        BodyRec& r = bodies_[slot];
        if (!r.node) continue;
        switch (r.placed) {
            case Placed::Small:
                if (region.contains(r.cells)) {
                    r.index = grid_.place(r.entry(slot), r.cells.x0, r.cells.y0);
                } else {
                    r.placed = Placed::FarSmall;
                    grid_.add_far(r.entry(slot), r.cells.x0, r.cells.y0);
                }
                r.home = r.center;
                small_reach_ = std::max({small_reach_, r.half.x, r.half.y});
                break;
            case Placed::Large: {
                const GridEntry e = r.entry(slot);
                const bool inside = region.contains(r.cells);
                for (std::int32_t y = r.cells.y0; y <= r.cells.y1; ++y)
                    for (std::int32_t x = r.cells.x0; x <= r.cells.x1; ++x)
                        if (inside ||
                            (x >= region.x0 && x <= region.x1 && y >= region.y0 && y <= region.y1))
                            grid_.place(e, x, y);
                        else
                            grid_.add_far(e, x, y);
                break;
            }
            case Placed::FarSmall:
            case Placed::Loose:
            case Placed::None:
            case Placed::Oversize:
                break;
        }
    }
    grid_.end_far();
    // Sorting moved the far entries: each far small body learns where its entry went.
    const std::span<GridEntry> far = grid_.far_entries();
    for (std::uint32_t i = 0; i < far.size(); ++i)
        if (!far[i].large) bodies_[far[i].slot].index = i;
}

std::uint32_t PhysicsSpace::next_stamp() {
    if (++stamp_ == 0) {
        for (BodyRec& r : bodies_) r.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

template <class F>
void PhysicsSpace::for_every_body(F&& f) {
    examined_ += body_count();
    for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot)
        if (bodies_[slot].node && bodies_[slot].placed != Placed::None)
            f(bodies_[slot].entry(slot));
}

template <class F>
void PhysicsSpace::for_each_far(const CellRange& wide, std::uint32_t stamp, F&& f) {
    const CellRange r = wide.clipped(grid_.far_bounds());
    for (std::int32_t y = r.y0; y <= r.y1; ++y) {
        const std::span<GridEntry> row = grid_.far_row(y, r.x0, r.x1);
        examined_ += row.size();
        for (const GridEntry& e : row) {
            if (e.dead) continue;
            if (e.large) {
                BodyRec& b = bodies_[e.slot];
                if (b.stamp == stamp) continue;
                b.stamp = stamp;
            }
            f(e);
        }
    }
}

template <class F>
void PhysicsSpace::for_each_candidate(const Aabb& box, F&& f) {
    const CellRange wide = grid_.range_of(grown(box, small_reach_ + drift_));
    if (wide.count() > kMaxQueryCells) {
        for_every_body([&](const GridEntry& e) {
            if (e.box().overlaps(box)) f(e);
        });
        return;
    }
    const CellRange range = wide.clipped(grid_.region());
    const bool far = grid_.has_far() && !grid_.region().contains(wide);
    const std::uint32_t stamp = range.empty() && !far ? 0 : next_stamp();
    if (!range.empty()) {
        prefetch_rows(range);
        for (std::int32_t y = range.y0; y <= range.y1; ++y) {
            const std::span<GridEntry> row = grid_.row(y, range.x0, range.x1);
            examined_ += row.size();
            for (const GridEntry& e : row) {
                // One branch per entry rather than five: most entries are misses.
                const bool near = (e.center.x - e.half.x <= box.max.x) &
                                  (box.min.x <= e.center.x + e.half.x) &
                                  (e.center.y - e.half.y <= box.max.y) &
                                  (box.min.y <= e.center.y + e.half.y) & !e.dead;
                if (!near) continue;
                if (e.large) {
                    BodyRec& r = bodies_[e.slot];
                    if (r.stamp == stamp) continue;
                    r.stamp = stamp;
                }
                f(e);
            }
        }
    }
    if (far)
        for_each_far(wide, stamp, [&](const GridEntry& e) {
            if (e.box().overlaps(box)) f(e);
        });
    examined_ += loose_.size() + oversize_.size();
    for (std::size_t i = 0; i < loose_.size(); ++i)
        if (loose_[i].box().overlaps(box)) f(loose_[i]);
    for (std::size_t i = 0; i < oversize_.size(); ++i) {
        const GridEntry e = bodies_[oversize_[i]].entry(oversize_[i]);
        if (e.box().overlaps(box)) f(e);
    }
}

// ---- the step

void PhysicsSpace::physics_step(double /*dt*/) {
    if (dead_areas_) compact_areas();
    if (stale_) read_all();  // before deciding on a build: it may put bodies in the short list
    // Small moves keep a body's entry in its cell, and queries look as much further; the grid
    // is built again once that reach has grown, or when bodies wait outside it.
    if (drift_ > kRebuildDrift || !loose_.empty()) rebuild();
    events_.clear();
    update_areas();
    deliver_events();
}

void PhysicsSpace::update_areas() {
    // In the order they joined: their records are read one after another, and the grid they
    // look into is small enough to stay close at hand.
    // While the tree runs every area runs; paused, each area asks its node.
    const bool paused = tree_ && tree_->paused();
    for (std::uint32_t i = 0; i < areas_.size(); ++i) {
        AreaRec& a = areas_[i];
        if (!a.node || (paused && !a.node->can_process()))
            continue;  // a paused area keeps its list
        // The grid has just read the parent body's place: no need to walk up the tree again.
        const Vec2 base = a.parent_slot >= 0
                              ? bodies_[a.parent_slot].center - bodies_[a.parent_slot].offset
                              : a.node->parent()->global_position();
        a.center = base + a.local + a.offset;
        update_area(i);
    }
}

// Flattened: the grid walk and the test of each entry compile into one loop.
[[gnu::flatten]] void PhysicsSpace::update_area(std::uint32_t index) {
    AreaRec& a = areas_[index];
    std::size_t n = 0;  // bodies found, in now_
    const Vec2 c = a.center;
    if (finite(c) && a.mask != 0) n = find_overlaps(a);

    // The held list is kept in the order the grid gave it: while the bodies around stay in
    // their cells the order repeats, and an equal list means no change.
    HeldList& held = a.held;
    const std::uint32_t* now = now_.data();
    if (held.size() == n) {
        const std::uint32_t* h = held.data();
        bool same = true;
        for (std::size_t i = 0; i < n; ++i) same &= h[i] == now[i];
        if (same) return;
    }
    // Maybe only the order changed (a body went into the next cell): compare the sets, with a
    // mark per body slot rather than by sorting (sorting a few slots mispredicts a lot).
    if (mark_stamp_ >= std::numeric_limits<std::uint32_t>::max() - 2) {
        std::fill(marks_.begin(), marks_.end(), 0);
        mark_stamp_ = 0;
    }
    mark_stamp_ += 2;
    const std::uint32_t found = mark_stamp_, kept = mark_stamp_ + 1;
    for (std::size_t j = 0; j < n; ++j) marks_[now[j]] = found;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const std::uint32_t slot = held[i];
        if (marks_[slot] == found) {
            marks_[slot] = kept;
            continue;
        }
        events_.push_back(Event{index, false, 0, slot});
    }
    for (std::size_t j = 0; j < n; ++j) {
        const std::uint32_t slot = now[j];
        if (marks_[slot] != found) continue;
        events_.push_back(Event{index, true, 0, slot});
    }
    held.assign(now, n);
}

inline std::size_t PhysicsSpace::find_overlaps(const AreaRec& a) {
    const Vec2 c = a.center;
    const LayerMask mask = a.mask;
    const bool circle = a.kind == Shape::Kind::Circle;
    const Shape s = circle ? Shape::circle(a.half.x) : Shape::rect(a.half.x * 2, a.half.y * 2);
    const Aabb box = Aabb::around(c, a.half);
    std::size_t n = 0;
    auto keep = [&](std::uint32_t slot) {
        if (n == now_.size()) now_.resize(2 * n + 16);
        now_[n++] = slot;
    };
    auto test = [&](const GridEntry& e) {
        if (!(e.layer & mask)) return;
        if (overlapping(e, s, c)) keep(e.slot);
    };
    const CellRange wide = grid_.range_of(grown(box, small_reach_ + drift_));
    if (wide.count() > kMaxQueryCells) {
        for_each_candidate(box, test);
        return n;
    }
    const CellRange range = wide.clipped(grid_.region());
    const bool far = grid_.has_far() && !grid_.region().contains(wide);
    const std::uint32_t stamp = range.empty() && !far ? 0 : next_stamp();
    prefetch_rows(range);
    for (std::int32_t y = range.y0; y <= range.y1; ++y) {
        const std::span<GridEntry> row = grid_.row(y, range.x0, range.x1);
        examined_ += row.size();
        if (now_.size() < n + row.size()) now_.resize(2 * (n + row.size()));
        std::uint32_t* out = now_.data();
        for (const GridEntry& e : row) {
            if (!circle || e.large || e.kind != Shape::Kind::Circle) [[unlikely]] {
                // Rectangles and large bodies: the general test, each body once.
                if (e.dead || !e.box().overlaps(box)) continue;
                if (e.large) {
                    BodyRec& r = bodies_[e.slot];
                    if (r.stamp == stamp) continue;
                    r.stamp = stamp;
                }
                test(e);
                out = now_.data();
                continue;
            }
            // Two circles, without a branch: most entries scanned are misses, and a miss
            // that cannot be foretold costs more than the arithmetic.
            const double dx = e.center.x - c.x, dy = e.center.y - c.y;
            const double r = e.half.x + a.half.x;
            const bool in = (dx * dx + dy * dy < r * r) & !e.dead & ((e.layer & mask) != 0);
            out[n] = e.slot;
            n += in;
        }
    }
    if (far)
        for_each_far(wide, stamp, [&](const GridEntry& e) {
            if (e.box().overlaps(box)) test(e);
        });
    examined_ += loose_.size() + oversize_.size();
    for (std::size_t i = 0; i < loose_.size(); ++i)
        if (loose_[i].box().overlaps(box)) test(loose_[i]);
    for (std::size_t i = 0; i < oversize_.size(); ++i) {
        const GridEntry e = bodies_[oversize_[i]].entry(oversize_[i]);
        if (e.box().overlaps(box)) test(e);
    }
    return n;
}

void PhysicsSpace::deliver_events() {
    if (events_.empty()) return;
    // First what holds each body, and the bodies' serials: their records (a line each, far
    // apart in a big world) are asked for a few events ahead.
    constexpr std::size_t kAhead = 8;
    const std::size_t n = events_.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (k + kAhead < n) __builtin_prefetch(&holders_[events_[k + kAhead].slot]);
        Event& ev = events_[k];
        ev.serial = holders_[ev.slot].serial;
        if (ev.enters)
            add_holder(ev.slot, areas_[ev.area].node);
        else
            drop_holder(ev.slot, areas_[ev.area].node);
    }
    // The events came area by area in the order the areas joined, for each the leaves, then
    // the enters: each of these runs (a few events) is put in the order the bodies joined.
    for (std::size_t begin = 0, end; begin < n; begin = end) {
        end = begin + 1;
        while (end < n && events_[end].area == events_[begin].area &&
               events_[end].enters == events_[begin].enters)
            ++end;
        for (std::size_t i = begin + 1; i < end; ++i)
            for (std::size_t j = i; j > begin && events_[j].serial < events_[j - 1].serial; --j)
                std::swap(events_[j], events_[j - 1]);
    }
    // Areas in the order they joined; for each, the bodies that left, then those that came,
    // each in the order the bodies joined. Handlers may change shapes, move bodies or cast rays,
    // and every add or free they ask for waits for the end of the frame. Still, check before
    // each call. The records and signals of the events a few places on are asked for meanwhile.
    constexpr std::size_t kNext = 4;
    for (std::size_t k = 0; k < events_.size(); ++k) {
        if (k + kNext < events_.size()) {
            const Event& next = events_[k + kNext];
            __builtin_prefetch(&holders_[next.slot]);
            if (next.area < areas_.size())
                if (const Area* a = areas_[next.area].node)
                    __builtin_prefetch(next.enters ? &a->body_entered : &a->body_exited);
        }
        const Event& ev = events_[k];
        if (ev.area >= areas_.size()) continue;
        Area* a = areas_[ev.area].node;
        const HolderRec& h = holders_[ev.slot];
        Body* b = h.node;
        if (!a || !b || h.serial != ev.serial) continue;
        if (ev.enters)
            a->body_entered.emit(b);
        else
            a->body_exited.emit(b);
    }
}

// ---- moves

Collision PhysicsSpace::move(Body* b, Vec2 motion) {
    Collision out;
    out.remainder = motion;
    if (b->slot_ < 0) return out;
    const auto slot = static_cast<std::uint32_t>(b->slot_);
    if (!finite(motion)) {
        if (log_)
            log_->error("'" + b->name() +
                        "' was asked to move by a vector that is not a number; it stays");
        return out;
    }
    BodyRec& r = bodies_[slot];
    if (stale_) read_all();
    if (!finite(r.center) || (motion.x == 0 && motion.y == 0)) return out;

    double best_t = std::numeric_limits<double>::infinity();
    std::int64_t best = -1;
    std::uint64_t best_serial = 0;
    Vec2 best_normal;
    if (r.enabled && r.mask != 0) {
        const Shape mover = r.kind == Shape::Kind::Circle ? Shape::circle(r.half.x)
                                                          : Shape::rect(r.half.x * 2, r.half.y * 2);
        const Aabb swept = r.box().merged(Aabb::around(r.center + motion, r.half));
        const bool round = r.kind == Shape::Kind::Circle;
        // Whether the mover meets the body of the entry, at which fraction and with which normal.
        auto contact = [&](const GridEntry& o, double& t, Vec2& n) {
            const Vec2 p = r.center - o.center;
            const double radii = r.half.x + o.half.x;
            if (round && o.kind == Shape::Kind::Circle && radii > 0) {
                // Two circles clear of each other, most pairs met: the sweep alone tells.
                const double clear = radii + kSafeMargin;
                if (p.length_squared() > clear * clear) {
                    const auto hit = geometry::sweep_circle(p, motion, radii);
                    if (!hit) return false;
                    t = hit->t;
                    n = hit->normal;
                    return true;
                }
            }
            const geometry::RoundedBox rb = geometry::minkowski(mover, o.shape());
            const double gap = geometry::signed_distance(p, rb);
            if (gap < kSafeMargin / 2) {
                // Touching or overlapping: it may leave, but not go deeper.
                n = geometry::outward_normal(p, rb);
                if (motion.dot(n) >= 0) return false;
                t = 0;
                if (gap > 0)
                    if (auto hit = geometry::sweep(p, motion, rb)) {
                        t = hit->t;
                        n = hit->normal;
                    }
                return true;
            }
            auto hit = geometry::sweep(p, motion, rb);
            if (!hit) return false;
            t = hit->t;
            n = hit->normal;
            return true;
        };
        for_each_candidate(swept, [&](const GridEntry& o) {
            if (o.slot == slot || !(o.layer & r.mask)) return;
            double t;
            Vec2 n;
            if (!contact(o, t, n)) return;
            // Ties go to the body that joined first; the serial is read only for a hit.
            if (!(t <= best_t)) return;
            const std::uint64_t serial = bodies_[o.slot].serial;
            if (t < best_t || serial < best_serial) {
                best_t = t;
                best = o.slot;
                best_serial = serial;
                best_normal = n;
            }
        });
    }

    double travel_t = 1;
    if (best >= 0) {
        travel_t = std::max(0.0, best_t - kSafeMargin / motion.length());
        out.collider = bodies_[best].node;
        out.normal = best_normal;
    }
    out.travel = motion * travel_t;
    out.remainder = motion - out.travel;
    if (travel_t > 0) {
        b->set_position_unwatched(b->position() + out.travel);
        reposition(slot, b->global_position() + r.offset);
        if (r.carried) stale_ = true;  // what it carries went with it
    }
    return out;
}

// ---- rays

std::optional<RayHit> PhysicsSpace::cast_ray(Vec2 from, Vec2 to, LayerMask mask,
                                             std::span<const Node* const> ignore) {
    if (!finite(from) || !finite(to)) {
        if (log_) log_->error("A ray with an end that is not a number meets nothing");
        return std::nullopt;
    }
    if (stale_) read_all();
    const Vec2 d = to - from;
    double best_t = std::numeric_limits<double>::infinity();
    std::int64_t best = -1;
    std::uint64_t best_serial = 0;
    Vec2 best_normal;
    auto test = [&](const GridEntry& o) {
        if (!(o.layer & mask)) return;
        const BodyRec& r = bodies_[o.slot];
        for (const Node* n : ignore)
            if (n == r.node) return;
        const geometry::RoundedBox rb = geometry::of_point_against(o.shape());
        const Vec2 p = from - o.center;
        double t = 0;
        Vec2 n;
        if (geometry::signed_distance(p, rb) > 0) {
            auto hit = geometry::sweep(p, d, rb);
            if (!hit) return;
            t = hit->t;
            n = hit->normal;
        }
        if (t < best_t || (t == best_t && r.serial < best_serial)) {
            best_t = t;
            best = o.slot;
            best_serial = r.serial;
            best_normal = n;
        }
    };
    auto result = [&]() -> std::optional<RayHit> {
        if (best < 0) return std::nullopt;
        return RayHit{bodies_[best].node, from + d * best_t, best_normal, best_t};
    };

    // Walk the grid in strips across the segment's main direction, nearest strip first. In each
    // strip read the cells where a body meeting the segment can be entered: a small body lies
    // within small_reach_ + drift_ of its cell, a large one is entered where it meets it.
    // Once a hit lies before the next strip, no later strip can hold an earlier one.
    const double cs = grid_.cell_size();
    const double reach = small_reach_ + drift_;
    const CellRange region = grid_.region();
    const bool x_major = std::abs(d.x) >= std::abs(d.y);
    auto major = [&](Vec2 v) { return x_major ? v.x : v.y; };
    auto minor = [&](Vec2 v) { return x_major ? v.y : v.x; };
    const double m0 = major(from), dm = major(d), n0 = minor(from), dn = minor(d);
    const double lo = std::min(m0, m0 + dm), hi = std::max(m0, m0 + dm);
    const std::int32_t s0 = grid_.cell_of(dm >= 0 ? lo - reach : hi + reach);
    const std::int32_t s1 = grid_.cell_of(dm >= 0 ? hi + reach : lo - reach);
    const int step = dm >= 0 ? 1 : -1;
    const std::int64_t strips = std::abs(std::int64_t{s1} - s0) + 1;
    const double across = std::abs(dn) + 2 * reach;
    if (strips * (std::int64_t(across / cs) + 2) > kMaxQueryCells) {
        for_every_body(test);
        return result();
    }
    const std::uint32_t stamp = next_stamp();
    for (std::int64_t k = 0; k < strips; ++k) {
        const std::int32_t s = static_cast<std::int32_t>(s0 + k * step);
        const double band_lo = s * cs - reach, band_hi = (s + 1) * cs + reach;
        if (best >= 0 && dm != 0) {
            const double enter = ((dm > 0 ? band_lo : band_hi) - m0) / dm;
            if (best_t < enter) break;
        }
        // The segment's minor coordinates over the band, widened by the reach.
        double a = n0, b = n0 + dn;
        if (dm != 0) {
            const double ta = std::clamp((band_lo - m0) / dm, 0.0, 1.0);
            const double tb = std::clamp((band_hi - m0) / dm, 0.0, 1.0);
            a = n0 + dn * ta;
            b = n0 + dn * tb;
        }
        const std::int32_t c0 = grid_.cell_of(std::min(a, b) - reach);
        const std::int32_t c1 = grid_.cell_of(std::max(a, b) + reach);
        auto read = [&](std::span<GridEntry> run) {
            examined_ += run.size();
            for (const GridEntry& e : run) {
                if (e.dead) continue;
                if (e.large) {
                    BodyRec& r = bodies_[e.slot];
                    if (r.stamp == stamp) continue;
                    r.stamp = stamp;
                }
                test(e);
            }
        };
        if (x_major) {
            if (s < region.x0 || s > region.x1) continue;
            for (std::int32_t c = std::max(c0, region.y0); c <= std::min(c1, region.y1); ++c)
                read(grid_.row(c, s, s));
        } else {
            if (s < region.y0 || s > region.y1) continue;
            const std::int32_t from_x = std::max(c0, region.x0), to_x = std::min(c1, region.x1);
            if (from_x <= to_x) read(grid_.row(s, from_x, to_x));
        }
    }
    if (grid_.has_far()) {
        // The cells outside the region that the segment's box reaches, strips aside.
        const Aabb seg{{std::min(from.x, to.x), std::min(from.y, to.y)},
                       {std::max(from.x, to.x), std::max(from.y, to.y)}};
        const CellRange wide = grid_.range_of(grown(seg, reach));
        if (!region.contains(wide)) for_each_far(wide, stamp, test);
    }
    examined_ += loose_.size() + oversize_.size();
    for (std::size_t i = 0; i < loose_.size(); ++i) test(loose_[i]);
    for (std::size_t i = 0; i < oversize_.size(); ++i)
        test(bodies_[oversize_[i]].entry(oversize_[i]));
    return result();
}

}  // namespace platform
