// The areas: what each overlaps at a step, told apart from what it held, and the enter and
// leave events delivered in their order.
#include <algorithm>
#include <limits>

#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "platform/physics/space.h"
#include "platform/physics/space_query.h"

namespace platform {

using space_detail::finite;
using space_detail::grown;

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
        if (overlapping(e, s, c)) keep(e.slot());
    };
    if (too_wide(box, mask)) {
        for_each_candidate(box, mask, test);
        return n;
    }
    const std::uint32_t stamp = next_stamp();
    // Only the grids of the layers the area sees.
    for (LayerGrid& g : grids_) {
        if (!(g.layer & mask)) continue;
        SpatialGrid& grid = g.grid;
        const CellRange wide = grid.range_of(grown(box, g.reach()));
        // Empty when the area lies beside the grid's region (a grid of few bodies is small).
        CellRange range = wide.clipped(grid.region());
        if (range.empty()) range = {};
        prefetch_rows(grid, range);
        for (std::int32_t y = range.y0; y <= range.y1; ++y) {
            const std::span<GridEntry> row = grid.row(y, range.x0, range.x1);
            examined_ += row.size();
            if (now_.size() < n + row.size()) now_.resize(2 * (n + row.size()));
            std::uint32_t* out = now_.data();
            for (const GridEntry& e : row) {
                if (!circle || (e.bits & GridEntry::kUnusual)) [[unlikely]] {
                    // Rectangles, large bodies and the rest: the general test, each body once.
                    if (e.dead() || !box_of(e).overlaps(box)) continue;
                    if (e.large()) {
                        BodyRec& r = bodies_[e.slot()];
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
                const double r = double{e.hx} + a.half.x;
                const bool in = (dx * dx + dy * dy < r * r) & ((e.layer & mask) != 0);
                out[n] = e.bits;  // a live small circle: its bits are its slot
                n += in;
            }
        }
        if (grid.has_far() && !grid.region().contains(wide))
            for_each_far(grid, wide, stamp, [&](const GridEntry& e) {
                if (box_of(e).overlaps(box)) test(e);
            });
    }
    for_each_listed(box, test);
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

}  // namespace platform
