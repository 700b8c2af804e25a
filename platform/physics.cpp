/*
 * Keeps a record of each body in a uniform grid and answers three questions from it: which bodies
 * an area overlaps, how far a body can move before it is stopped, and what a ray meets first.
 * Changes to a body go through refresh, which copies its state into its record and its grid
 * entries, so queries read those copies and not the nodes. A step first brings the records up to
 * date, then compares each area's overlaps with the last step's and emits the differences. Serial
 * numbers, handed out as bodies and areas join, settle ties and event order, so results do not
 * depend on grid layout.
 */
#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/area.h"
#include "platform/body.h"
#include "platform/log.h"

namespace platform {

namespace {

// A large body whose box covers more cells than this is kept in a short list that every query
// reads, and a query that would read more cells than this looks at every body instead.
constexpr std::int64_t kMaxCellsPerBody = 1024;
constexpr std::int64_t kMaxQueryCells = 4096;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Aabb grown(const Aabb& b, double by) { return {b.min - Vec2{by, by}, b.max + Vec2{by, by}}; }

// Whether the body of the entry and the shape at c overlap (touching is not overlapping).
bool overlapping(const GridEntry& e, const Shape& s, Vec2 c) {
    const Vec2 p = e.center - c;
    if (e.kind == Shape::Kind::Circle && s.kind == Shape::Kind::Circle) {
        // Squared lengths avoid a root. Radii 3 and 4 at distance 7 give 49 < 49, which is false:
        // they only touch.
        const double r = e.radius + s.radius;
        return p.length_squared() < r * r;
    }
    // Growing one shape by the other turns the test into point against shape: a negative distance
    // means the centre offset lies inside the grown shape.
    return geometry::signed_distance(p, geometry::minkowski(e.shape(), s)) < 0;
}

}  // namespace

PhysicsSpace::PhysicsSpace(Log* log, double cell_size) : log_(log), grid_(cell_size) {}

PhysicsSpace::~PhysicsSpace() {
    // Nodes may outlive the space. A slot of -1 marks them as outside it, which remove_body,
    // remove_area and move all check before touching a record.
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
    // Freed slots are used again, so a slot number alone does not identify a body over time; the
    // new serial below tells the slot's successive bodies apart.
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    BodyRec& r = bodies_[slot];
    r.node = b;
    r.serial = ++next_serial_;
    r.placed = Placed::None;
    r.bad_position_logged = false;
    r.stamp = 0;
    b->slot_ = static_cast<std::int32_t>(slot);
    refresh(slot);
}

void PhysicsSpace::remove_body(Body* b) {
    // A body that is not in a space, or was already removed, has slot -1 and is left alone.
    if (b->slot_ < 0) return;
    const auto slot = static_cast<std::uint32_t>(b->slot_);
    // Out of the grid first: nothing meets a body that is leaving.
    take_out(slot);
    std::vector<Area*> holders;
    // The list is swapped out so that handlers run below cannot alter it while it is being walked.
    holders.swap(bodies_[slot].holders);
    // Holder lists lose their order through swap-and-pop removal; sorting by serial makes the
    // leave events follow the order in which the areas joined.
    std::sort(holders.begin(), holders.end(),
              [&](Area* x, Area* y) { return areas_[x->slot_].serial < areas_[y->slot_].serial; });
    // The body leaves every held list before the first event, so no area still lists it when a
    // handler runs.
    for (Area* a : holders) areas_[a->slot_].held.erase_slot(slot);
    // The leave events come while the body is still whole and every handle reads it.
    for (Area* a : holders)
        if (a->space_ == this && a->slot_ >= 0) a->body_exited.emit(b);
    // The record is looked up again here because a handler may have added a body, and growing
    // bodies_ would move the records.
    BodyRec& r = bodies_[slot];
    r.node = nullptr;
    r.serial = 0;
    holders.clear();
    r.holders.swap(holders);  // keep the capacity for the slot's next body
    b->slot_ = -1;
    free_.push_back(slot);
}

void PhysicsSpace::HeldList::erase_slot(std::uint32_t slot) {
    // Up to kInline entries live in inline_, more live in spill_; the size before the removal
    // decides which one is read. Kept entries retain their order, which update_area needs for its
    // merge. When the list shrinks to kInline or fewer, they are copied back inline.
    Held* d = size_ <= kInline ? inline_ : spill_.data();
    std::size_t w = 0;
    for (std::size_t i = 0; i < size_; ++i)
        if (d[i].slot != slot) d[w++] = d[i];
    if (size_ > kInline && w <= kInline) std::copy(d, d + w, inline_);
    if (w > kInline) spill_.resize(w);
    size_ = w;
}

void PhysicsSpace::add_area(Area* a) {
    a->slot_ = static_cast<std::int32_t>(areas_.size());
    areas_.emplace_back();
    areas_.back().node = a;
    areas_.back().serial = ++next_serial_;
}

void PhysicsSpace::remove_area(Area* a) {
    if (a->slot_ < 0) return;
    AreaRec& rec = areas_[a->slot_];
    // Each body held by this area also names the area in its holders; both sides must be cleared
    // together, or a body would keep a pointer to an area that has left. No leave events are
    // emitted here.
    for (std::size_t i = 0; i < rec.held.size(); ++i) {
        auto& hs = bodies_[rec.held[i].slot].holders;
        auto it = std::find(hs.begin(), hs.end(), a);
        if (it != hs.end()) {
            *it = hs.back();
            hs.pop_back();
        }
    }
    rec.held.clear();
    // The record stays as an empty place, so the indices of other areas hold even if this happens
    // during a step; compact_areas closes the gap later.
    rec.node = nullptr;
    a->slot_ = -1;
    ++dead_areas_;
}

void PhysicsSpace::compact_areas() {
    std::size_t w = 0;
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i].node) {
            // Live areas move down in their old order and each learns its new index. With records
            // A, empty, C, the third goes to index 1 and the array shrinks to 2.
            areas_[i].node->slot_ = static_cast<std::int32_t>(w);
            if (w != i) std::swap(areas_[w], areas_[i]);
            ++w;
        }
    areas_.resize(w);
    dead_areas_ = 0;
}

void PhysicsSpace::object_changed(CollisionObject* o) {
    // Areas need nothing here: they are not in the grid, and their shape, mask and position are
    // read afresh at each step.
    if (auto* b = dynamic_cast<Body*>(o); b && b->slot_ >= 0) refresh(static_cast<std::uint32_t>(b->slot_));
}

// ---- grid upkeep

void PhysicsSpace::refresh(std::uint32_t slot) {
    BodyRec& r = bodies_[slot];
    const Body* b = r.node;
    const Shape& s = b->shape();
    r.kind = s.kind;
    r.radius = s.radius;
    r.half = s.half_extents();
    r.layer = b->layer();
    r.mask = b->mask();
    r.enabled = b->shape_enabled();
    r.center = b->shape_center();
    // This must come before any cell is computed, since a position that is not finite has no cell.
    // The flag limits the error to one message until the body stands at a finite position again,
    // however often it is refreshed.
    if (!finite(r.center)) {
        if (!r.bad_position_logged && log_)
            log_->error("'" + b->name() + "' stands at a position that is not a number; it collides with nothing until moved back");
        r.bad_position_logged = true;
        take_out(slot);
        return;
    }
    r.bad_position_logged = false;
    if (!r.enabled) {
        take_out(slot);
        return;
    }
    // A small body reaches at most half a cell from its centre, so it is listed once, in the
    // centre's cell. With cells of 64, half extents of 32 by 10 are small and 33 by 10 are large.
    const bool small = std::max(r.half.x, r.half.y) <= grid_.cell_size() / 2;
    if (small && r.placed == Placed::Small) {
        const std::int32_t cx = grid_.cell_of(r.center.x), cy = grid_.cell_of(r.center.y);
        if (cx == r.cx && cy == r.cy) {
            grid_.entries(r.cell)[r.pos] = r.entry(slot);  // same cell: only the copy changes
            // The reach must cover the largest small body, or queries would miss bodies listed in
            // a neighbouring cell. It is raised here and in put_in, and not lowered when a body
            // shrinks or leaves, which can only make queries read more cells.
            small_reach_ = std::max({small_reach_, r.half.x, r.half.y});
            return;
        }
    }
    // A large body that still covers the same cells has its copies overwritten in place. Those
    // cells exist because put_in made them, so the result of find can be used directly.
    if (!small && r.placed == Placed::Large && grid_.range_of(r.box()) == r.cells) {
        const GridEntry e = r.entry(slot);
        for (std::int32_t y = r.cells.y0; y <= r.cells.y1; ++y)
            for (std::int32_t x = r.cells.x0; x <= r.cells.x1; ++x)
                for (GridEntry& g : *grid_.find(x, y))
                    if (g.slot == slot) g = e;
        return;
    }
    // The old placement must go first: take_out finds the entries through the cell data in the
    // record, which put_in overwrites.
    take_out(slot);
    put_in(slot);
}

void PhysicsSpace::put_in(std::uint32_t slot) {
    BodyRec& r = bodies_[slot];
    // This has to be the same size test as in refresh, which relies on it to recognise an
    // unchanged placement.
    if (std::max(r.half.x, r.half.y) <= grid_.cell_size() / 2) {
        r.placed = Placed::Small;
        r.cx = grid_.cell_of(r.center.x);
        r.cy = grid_.cell_of(r.center.y);
        r.cell = grid_.make(r.cx, r.cy);
        auto& list = grid_.entries(r.cell);
        // The index in the cell's list is remembered so that the entry can be overwritten or
        // removed without a search.
        r.pos = static_cast<std::uint32_t>(list.size());
        list.push_back(r.entry(slot));
        small_reach_ = std::max({small_reach_, r.half.x, r.half.y});
        return;
    }
    const CellRange cells = grid_.range_of(r.box());
    // Oversize bodies stay out of the cells, so one huge body cannot fill the grid with copies;
    // queries read their list separately.
    if (cells.count() > kMaxCellsPerBody) {
        r.placed = Placed::Oversize;
        oversize_.push_back(slot);
        return;
    }
    r.placed = Placed::Large;
    r.cells = cells;
    const GridEntry e = r.entry(slot);
    for (std::int32_t y = cells.y0; y <= cells.y1; ++y)
        for (std::int32_t x = cells.x0; x <= cells.x1; ++x) grid_.entries(grid_.make(x, y)).push_back(e);
}

void PhysicsSpace::remove_entry(std::vector<GridEntry>& list, std::size_t pos) {
    list[pos] = list.back();
    list.pop_back();
    // The last entry now sits at pos, so a small body's record must follow it. Large bodies have
    // entries in many cells and store no index. If the removed entry was itself the last, pos
    // equals the new size and nothing needs correcting.
    if (pos < list.size() && !list[pos].large) bodies_[list[pos].slot].pos = static_cast<std::uint32_t>(pos);
}

void PhysicsSpace::take_out(std::uint32_t slot) {
    BodyRec& r = bodies_[slot];
    switch (r.placed) {
        case Placed::None:
            break;
        case Placed::Small:
            remove_entry(grid_.entries(r.cell), r.pos);
            break;
        case Placed::Large:
            for (std::int32_t y = r.cells.y0; y <= r.cells.y1; ++y)
                for (std::int32_t x = r.cells.x0; x <= r.cells.x1; ++x) {
                    auto& list = *grid_.find(x, y);
                    for (std::size_t i = 0; i < list.size(); ++i)
                        if (list[i].slot == slot) {
                            // A large body has one entry in each of its cells, so the search of
                            // this cell ends here.
                            remove_entry(list, i);
                            break;
                        }
                }
            break;
        case Placed::Oversize:
            std::erase(oversize_, slot);
            break;
    }
    // With the placement cleared, a second call does nothing; refresh counts on that for bodies
    // that are disabled or not at a finite position.
    r.placed = Placed::None;
}

void PhysicsSpace::sync() {
    for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        BodyRec& r = bodies_[slot];
        // Catches bodies whose centre changed without object_changed being called. Only the centre
        // is compared, so a new shape, layer or mask has to be reported through object_changed.
        if (r.node && r.node->shape_center() != r.center) refresh(slot);
    }
}

std::uint32_t PhysicsSpace::next_stamp() {
    // When the counter wraps to 0, old stamps could equal new ones and hide bodies from a query.
    // All are reset to 0, and counting resumes at 1, so 0 is not used for a query.
    if (++stamp_ == 0) {
        for (BodyRec& r : bodies_) r.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

template <class F>
void PhysicsSpace::for_every_body(F&& f) {
    // Disabled bodies and those at positions that are not finite have placement None and are
    // passed over.
    for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot)
        if (bodies_[slot].node && bodies_[slot].placed != Placed::None) f(bodies_[slot].entry(slot));
}

template <class F>
void PhysicsSpace::for_each_candidate(const Aabb& box, F&& f) {
    // Small bodies are listed by centre alone, so the box is widened to find those reaching in
    // from next door. With cells of 64, a body at x 60 with half width 10 reaches 70 but is listed
    // in cell 0; a box starting at 66 begins in cell 1, and widened by 10 it starts at 56, in cell
    // 0.
    const CellRange range = grid_.range_of(grown(box, small_reach_));
    if (range.count() > kMaxQueryCells) {
        for_every_body([&](const GridEntry& e) {
            if (e.box().overlaps(box)) f(e);
        });
        return;
    }
    const std::uint32_t stamp = next_stamp();
    for (std::int32_t y = range.y0; y <= range.y1; ++y)
        for (std::int32_t x = range.x0; x <= range.x1; ++x) {
            const auto* list = grid_.find(x, y);
            if (!list) continue;
            for (const GridEntry& e : *list) {
                if (!e.box().overlaps(box)) continue;
                // A large body turns up in several cells, and the stamp lets it through once per
                // query. Small bodies have one entry and need no stamp.
                if (e.large) {
                    BodyRec& r = bodies_[e.slot];
                    if (r.stamp == stamp) continue;
                    r.stamp = stamp;
                }
                f(e);
            }
        }
    for (std::size_t i = 0; i < oversize_.size(); ++i) {
        const GridEntry e = bodies_[oversize_[i]].entry(oversize_[i]);
        if (e.box().overlaps(box)) f(e);
    }
}

// ---- the step

void PhysicsSpace::physics_step(double /*dt*/) {
    stepping_ = true;
    // Compacting happens before the loop, because update_area keeps an area's index while handlers
    // run.
    if (dead_areas_) compact_areas();
    sync();
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        Area* a = areas_[i].node;
        if (a && a->can_process()) update_area(a, i);
    }
    stepping_ = false;
}

void PhysicsSpace::update_area(Area* a, std::size_t index) {
    now_.clear();
    const Shape& s = a->shape();
    const Vec2 c = a->shape_center();
    // An area that is disabled, has no mask or is not at a finite position finds nothing, so all
    // it held is reported as leaving below.
    if (a->shape_enabled() && a->mask() != 0 && finite(c)) {
        const LayerMask mask = a->mask();
        for_each_candidate(Aabb::around(c, s.half_extents()), [&](const GridEntry& e) {
            if ((e.layer & mask) && overlapping(e, s, c)) now_.push_back(Held{e.serial, e.slot});
        });
        // Usually a handful: insertion sort.
        for (std::size_t i = 1; i < now_.size(); ++i)
            for (std::size_t j = i; j > 0 && now_[j].serial < now_[j - 1].serial; --j) std::swap(now_[j], now_[j - 1]);
    }

    // What changed since the last step: both lists are in serial order.
    HeldList& held = areas_[index].held;
    // In the usual case nothing changed. Equal serials mean the same bodies, as a serial is not
    // shared by two of them, so the lists can stay as they are.
    if (held.size() == now_.size()) {
        bool same = true;
        for (std::size_t i = 0; i < now_.size() && same; ++i) same = held[i].serial == now_[i].serial;
        if (same) return;
    }
    entered_.clear();
    exited_.clear();
    std::size_t i = 0, j = 0;
    while (i < held.size() || j < now_.size()) {
        // A serial only in the old list has left, one only in the new list has entered, and one in
        // both has stayed. Old 3, 5, 8 against new 5, 9 gives 3 and 8 as exited and 9 as entered.
        if (j == now_.size() || (i < held.size() && held[i].serial < now_[j].serial)) {
            exited_.push_back(held[i]);
            ++i;
        } else if (i == held.size() || now_[j].serial < held[i].serial) {
            entered_.push_back(now_[j]);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }

    // Both sides of the link, the held list and the bodies' holders, are updated before any event,
    // so handlers that remove a body or an area meet a consistent state.
    held.assign(now_);
    for (const Held& ch : exited_) {
        auto& hs = bodies_[ch.slot].holders;
        auto it = std::find(hs.begin(), hs.end(), a);
        if (it != hs.end()) {
            *it = hs.back();
            hs.pop_back();
        }
    }
    for (const Held& ch : entered_) bodies_[ch.slot].holders.push_back(a);

    // Handlers run now; they may change shapes, move bodies or cast rays, and every add or free
    // they ask for waits for the end of the frame. Still, check before each call.
    auto alive = [&](const Held& ch) {
        // The serial guards against a slot that has been given to another body since the lists
        // were built; the node test guards against an area removed by an earlier handler.
        return index < areas_.size() && areas_[index].node == a && bodies_[ch.slot].node &&
               bodies_[ch.slot].serial == ch.serial;
    };
    for (std::size_t k = 0; k < exited_.size(); ++k)
        if (alive(exited_[k])) a->body_exited.emit(bodies_[exited_[k].slot].node);
    for (std::size_t k = 0; k < entered_.size(); ++k)
        if (alive(entered_[k])) a->body_entered.emit(bodies_[entered_[k].slot].node);
}

// ---- moves

Collision PhysicsSpace::move(Body* b, Vec2 motion) {
    Collision out;
    // Every early return below hands back the whole motion as unused.
    out.remainder = motion;
    if (b->slot_ < 0) return out;
    const auto slot = static_cast<std::uint32_t>(b->slot_);
    if (!finite(motion)) {
        if (log_) log_->error("'" + b->name() + "' was asked to move by a vector that is not a number; it stays");
        return out;
    }
    BodyRec& r = bodies_[slot];
    // Without this the sweep would start from the place where the body was last recorded.
    if (b->shape_center() != r.center) refresh(slot);  // placed by hand since the last look
    if (!finite(r.center) || (motion.x == 0 && motion.y == 0)) return out;

    double best_t = std::numeric_limits<double>::infinity();
    std::int64_t best = -1;
    std::uint64_t best_serial = 0;
    Vec2 best_normal;
    // A disabled body, or one with an empty mask, meets nothing and travels the full motion.
    if (r.enabled && r.mask != 0) {
        const Shape mover = r.kind == Shape::Kind::Circle ? Shape::circle(r.radius) : Shape::rect(r.half.x * 2, r.half.y * 2);
        // The box around the start and end positions contains the whole straight path, so no body
        // on the way is left out.
        const Aabb swept = r.box().merged(Aabb::around(r.center + motion, r.half));
        for_each_candidate(swept, [&](const GridEntry& o) {
            if (o.slot == slot || !(o.layer & r.mask)) return;
            const geometry::RoundedBox rb = geometry::minkowski(mover, o.shape());
            const Vec2 p = r.center - o.center;
            double t;
            Vec2 n;
            const double gap = geometry::signed_distance(p, rb);
            if (gap < kSafeMargin / 2) {
                // Touching or overlapping: it may leave, but not go deeper.
                n = geometry::outward_normal(p, rb);
                // Moving away or sliding along the surface is free. With a normal of (0, -1), a
                // motion of (5, 0) gives 0 and passes, while (5, 1) gives -1 and is blocked.
                if (motion.dot(n) >= 0) return;
                t = 0;
                // With a small gap left, the sweep gives the exact contact; if it finds none, the
                // body is held at t = 0.
                if (gap > 0)
                    if (auto hit = geometry::sweep(p, motion, rb)) {
                        t = hit->t;
                        n = hit->normal;
                    }
            } else {
                auto hit = geometry::sweep(p, motion, rb);
                if (!hit) return;
                t = hit->t;
                n = hit->normal;
            }
            const std::uint64_t serial = o.serial;
            // At equal times the lower serial wins, so the collider does not depend on the order
            // in which cells list the bodies.
            if (t < best_t || (t == best_t && serial < best_serial)) {
                best_t = t;
                best = o.slot;
                best_serial = serial;
                best_normal = n;
            }
        });
    }

    double travel_t = 1;
    if (best >= 0) {
        // Stops short of contact by kSafeMargin measured along the path. If the margin were 0.01,
        // a motion of length 10 with contact at 0.5 would travel 0.499 of it, or 4.99. The clamp
        // keeps a body already within the margin from being pushed backwards. The length is not
        // zero, since zero motion returned earlier.
        travel_t = std::max(0.0, best_t - kSafeMargin / motion.length());
        out.collider = bodies_[best].node;
        out.normal = best_normal;
    }
    out.travel = motion * travel_t;
    out.remainder = motion - out.travel;
    if (travel_t > 0) {
        b->set_position(b->position() + out.travel);
        // The grid follows at once, so the next move or ray in the same step sees the new place.
        refresh(slot);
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
        // A ray starting inside or on the edge of a body hits it at t = 0, with the normal left at
        // its default value.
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
    // strip read the cells where a body meeting the segment can be listed: a small body's
    // centre lies within small_reach_ of the segment, a large one is listed where it meets it.
    // Once a hit lies before the next strip, no later strip can hold an earlier one.
    const double cs = grid_.cell_size();
    const double reach = small_reach_;
    const bool x_major = std::abs(d.x) >= std::abs(d.y);
    auto major = [&](Vec2 v) { return x_major ? v.x : v.y; };
    auto minor = [&](Vec2 v) { return x_major ? v.y : v.x; };
    const double m0 = major(from), dm = major(d), n0 = minor(from), dn = minor(d);
    const double lo = std::min(m0, m0 + dm), hi = std::max(m0, m0 + dm);
    // Strips are numbered along the ray's direction, from behind the start to beyond the end by
    // the reach, so that small bodies centred just outside the segment are included.
    const std::int32_t s0 = grid_.cell_of(dm >= 0 ? lo - reach : hi + reach);
    const std::int32_t s1 = grid_.cell_of(dm >= 0 ? hi + reach : lo - reach);
    const int step = dm >= 0 ? 1 : -1;
    const std::int64_t strips = std::abs(std::int64_t{s1} - s0) + 1;
    const double across = std::abs(dn) + 2 * reach;
    // Estimates the cells to read. With cells of 64, a reach of 16 and a ray from the origin by
    // (640, 64), the strips run from -1 to 10, 12 in all, with 96 / 64 + 2 = 3 cells each: 36.
    if (strips * (std::int64_t(across / cs) + 2) > kMaxQueryCells) {
        for_every_body(test);
        return result();
    }
    const std::uint32_t stamp = next_stamp();
    for (std::int64_t k = 0; k < strips; ++k) {
        const std::int32_t s = static_cast<std::int32_t>(s0 + k * step);
        const double band_lo = s * cs - reach, band_hi = (s + 1) * cs + reach;
        if (best >= 0 && dm != 0) {
            // The fraction of the ray at which it enters this widened strip. With cells of 64,
            // reach 16 and a ray of 640 from 0, strip 3 begins at 192 - 16 = 176, so a hit before
            // 0.275 ends the walk. An equal hit goes on, as a lower serial may still win.
            const double enter = ((dm > 0 ? band_lo : band_hi) - m0) / dm;
            if (best_t < enter) break;
        }
        // The segment's minor coordinates over the band, widened by the reach.
        double a = n0, b = n0 + dn;
        // The main direction is the longer one, so dm is 0 only for a ray of no length; the test
        // avoids dividing by it, and the one point is looked up.
        if (dm != 0) {
            const double ta = std::clamp((band_lo - m0) / dm, 0.0, 1.0);
            const double tb = std::clamp((band_hi - m0) / dm, 0.0, 1.0);
            a = n0 + dn * ta;
            b = n0 + dn * tb;
        }
        const std::int32_t c0 = grid_.cell_of(std::min(a, b) - reach);
        const std::int32_t c1 = grid_.cell_of(std::max(a, b) + reach);
        for (std::int32_t c = c0; c <= c1; ++c) {
            const auto* list = x_major ? grid_.find(s, c) : grid_.find(c, s);
            if (!list) continue;
            for (const GridEntry& e : *list) {
                if (e.large) {
                    BodyRec& r = bodies_[e.slot];
                    if (r.stamp == stamp) continue;
                    r.stamp = stamp;
                }
                test(e);
            }
        }
    }
    // Oversize bodies are in no cell, so they are tested even when the walk ended early; one of
    // them may be nearer than the hit found so far.
    for (std::size_t i = 0; i < oversize_.size(); ++i) test(bodies_[oversize_[i]].entry(oversize_[i]));
    return result();
}

}  // namespace platform
