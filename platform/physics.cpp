#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/area.h"
#include "platform/body.h"
#include "platform/log.h"

namespace platform {

namespace {

// A body whose box covers more cells than this is kept in a short list that every query reads,
// and a query that would walk more cells than this looks at every body instead.
constexpr std::int64_t kMaxCellsPerBody = 1024;
constexpr std::int64_t kMaxQueryCells = 4096;
// Beyond this, cell coordinates would be clamped and a ray's walk could not follow them.
constexpr double kMaxWalkCoordinate = 1e9;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

template <class T>
void sort_by_serial(std::vector<T>& v) {
    std::sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.serial < b.serial; });
}

}  // namespace

Shape PhysicsSpace::BodyRec::shape() const {
    return kind == Shape::Kind::Circle ? Shape::circle(radius) : Shape::rect(half.x * 2, half.y * 2);
}

PhysicsSpace::PhysicsSpace(Log* log, double cell_size) : log_(log), grid_(cell_size) {}

PhysicsSpace::~PhysicsSpace() {
    for (BodyRec& r : bodies_)
        if (r.node) {
            r.node->slot_ = -1;
            r.node->space_ = nullptr;
        }
    for (Area* a : areas_)
        if (a) {
            a->slot_ = -1;
            a->held_.clear();
            a->space_ = nullptr;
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
    }
    BodyRec& r = bodies_[slot];
    r.node = b;
    r.serial = ++next_serial_;
    r.center = {std::numeric_limits<double>::quiet_NaN(), 0};  // forces the first placing
    r.bad_position_logged = false;
    r.stamp = 0;
    b->slot_ = static_cast<std::int32_t>(slot);
    refresh(slot);
}

void PhysicsSpace::remove_body(Body* b) {
    if (b->slot_ < 0) return;
    const auto slot = static_cast<std::uint32_t>(b->slot_);
    BodyRec& r = bodies_[slot];
    // Out of the grid first: nothing meets a body that is leaving.
    place_in_grid(slot, {}, false);
    r.enabled = false;
    std::vector<Area*> holders;
    holders.swap(r.holders);
    std::sort(holders.begin(), holders.end(), [](Area* x, Area* y) { return x->serial_ < y->serial_; });
    for (Area* a : holders)
        std::erase_if(a->held_, [&](const Area::Held& h) { return h.slot == slot; });
    // The leave events come while the body is still whole and every handle reads it.
    for (Area* a : holders)
        if (a->space_ == this) a->body_exited.emit(b);
    BodyRec& again = bodies_[slot];  // the handlers cannot add bodies, but stay safe
    again.node = nullptr;
    again.serial = 0;
    holders.clear();
    again.holders.swap(holders);  // keep the capacity for the slot's next body
    b->slot_ = -1;
    free_.push_back(slot);
}

void PhysicsSpace::add_area(Area* a) {
    a->slot_ = static_cast<std::int32_t>(areas_.size());
    a->serial_ = ++next_serial_;
    a->held_.clear();
    areas_.push_back(a);
}

void PhysicsSpace::remove_area(Area* a) {
    if (a->slot_ < 0) return;
    for (const Area::Held& h : a->held_) {
        auto& hs = bodies_[h.slot].holders;
        auto it = std::find(hs.begin(), hs.end(), a);
        if (it != hs.end()) {
            *it = hs.back();
            hs.pop_back();
        }
    }
    a->held_.clear();
    areas_[a->slot_] = nullptr;
    a->slot_ = -1;
    ++dead_areas_;
}

void PhysicsSpace::compact_areas() {
    std::size_t w = 0;
    for (Area* a : areas_)
        if (a) {
            a->slot_ = static_cast<std::int32_t>(w);
            areas_[w++] = a;
        }
    areas_.resize(w);
    dead_areas_ = 0;
}

void PhysicsSpace::object_changed(CollisionObject* o) {
    if (auto* b = dynamic_cast<Body*>(o); b && b->slot_ >= 0) refresh(static_cast<std::uint32_t>(b->slot_));
}

// ---- grid upkeep

void PhysicsSpace::refresh(std::uint32_t slot) {
    BodyRec& r = bodies_[slot];
    const Body* b = r.node;
    const Shape& s = b->shape();
    const bool resized = r.kind != s.kind || r.radius != s.radius || r.half != s.half_extents();
    r.kind = s.kind;
    r.radius = s.radius;
    r.half = s.half_extents();
    r.layer = b->layer();
    r.mask = b->mask();
    r.enabled = b->shape_enabled();
    const Vec2 c = b->shape_center();
    if (!finite(c)) {
        if (!r.bad_position_logged && log_)
            log_->error("'" + b->name() + "' stands at a position that is not a number; it collides with nothing until moved back");
        r.bad_position_logged = true;
        r.center = c;
        place_in_grid(slot, {}, false);
        return;
    }
    r.bad_position_logged = false;
    if (!resized && c == r.center && (!r.cells.empty() || r.oversize)) return;
    r.center = c;
    CellRange cells = grid_.range_of(r.box());
    const bool oversize = cells.count() > kMaxCellsPerBody;
    if (oversize) cells = {};
    if (cells != r.cells || oversize != r.oversize) place_in_grid(slot, cells, oversize);
}

void PhysicsSpace::place_in_grid(std::uint32_t slot, const CellRange& cells, bool oversize) {
    BodyRec& r = bodies_[slot];
    if (!r.cells.empty()) grid_.erase(slot, r.cells);
    if (r.oversize) std::erase(oversize_, slot);
    r.cells = cells;
    r.oversize = oversize;
    if (!cells.empty()) grid_.insert(slot, cells);
    if (oversize) oversize_.push_back(slot);
}

void PhysicsSpace::sync() {
    for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        BodyRec& r = bodies_[slot];
        if (!r.node) continue;
        const Vec2 c = r.node->shape_center();
        if (c != r.center) refresh(slot);
    }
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
    for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot)
        if (bodies_[slot].node && (!bodies_[slot].cells.empty() || bodies_[slot].oversize)) f(slot);
}

template <class F>
void PhysicsSpace::for_each_candidate(const CellRange& range, F&& f) {
    if (range.count() > kMaxQueryCells) {
        for_every_body(f);
        return;
    }
    const std::uint32_t stamp = next_stamp();
    grid_.for_each(range, [&](std::uint32_t slot) {
        BodyRec& r = bodies_[slot];
        if (r.stamp == stamp) return;
        r.stamp = stamp;
        f(slot);
    });
    for (std::size_t i = 0; i < oversize_.size(); ++i) f(oversize_[i]);
}

// ---- the step

void PhysicsSpace::physics_step(double /*dt*/) {
    stepping_ = true;
    if (dead_areas_) compact_areas();
    sync();
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        Area* a = areas_[i];
        if (a && a->can_process()) update_area(a, i);
    }
    stepping_ = false;
}

void PhysicsSpace::update_area(Area* a, std::size_t index) {
    now_.clear();
    const Shape& s = a->shape();
    const Vec2 c = a->shape_center();
    if (a->shape_enabled() && a->mask() != 0 && finite(c)) {
        const Aabb box = Aabb::around(c, s.half_extents());
        const LayerMask mask = a->mask();
        for_each_candidate(grid_.range_of(box), [&](std::uint32_t slot) {
            const BodyRec& r = bodies_[slot];
            if (!r.enabled || !(r.layer & mask) || !r.box().overlaps(box)) return;
            if (geometry::signed_distance(r.center - c, geometry::minkowski(r.shape(), s)) < 0)
                now_.push_back(Change{r.serial, slot});
        });
        sort_by_serial(now_);
    }

    // What changed since the last step: both lists are in serial order.
    entered_.clear();
    exited_.clear();
    const auto& held = a->held_;
    std::size_t i = 0, j = 0;
    while (i < held.size() || j < now_.size()) {
        if (j == now_.size() || (i < held.size() && held[i].serial < now_[j].serial)) {
            exited_.push_back(Change{held[i].serial, held[i].slot});
            ++i;
        } else if (i == held.size() || now_[j].serial < held[i].serial) {
            entered_.push_back(now_[j]);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    if (entered_.empty() && exited_.empty()) return;

    a->held_.clear();
    for (const Change& ch : now_) a->held_.push_back(Area::Held{ch.serial, ch.slot});
    for (const Change& ch : exited_) {
        auto& hs = bodies_[ch.slot].holders;
        auto it = std::find(hs.begin(), hs.end(), a);
        if (it != hs.end()) {
            *it = hs.back();
            hs.pop_back();
        }
    }
    for (const Change& ch : entered_) bodies_[ch.slot].holders.push_back(a);

    // Handlers run now; they may change shapes, move bodies or cast rays, and every add or free
    // they ask for waits for the end of the frame. Still, check before each call.
    auto alive = [&](const Change& ch) {
        return index < areas_.size() && areas_[index] == a && bodies_[ch.slot].node &&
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
    out.remainder = motion;
    if (b->slot_ < 0) return out;
    const auto slot = static_cast<std::uint32_t>(b->slot_);
    if (!finite(motion)) {
        if (log_) log_->error("'" + b->name() + "' was asked to move by a vector that is not a number; it stays");
        return out;
    }
    refresh(slot);  // it may have been placed by hand since the last look
    BodyRec& r = bodies_[slot];
    if (!finite(r.center) || (motion.x == 0 && motion.y == 0)) return out;

    double best_t = std::numeric_limits<double>::infinity();
    std::int64_t best = -1;
    Vec2 best_normal;
    if (r.enabled && r.mask != 0) {
        const Shape mover = r.shape();
        const Aabb swept = r.box().merged(Aabb::around(r.center + motion, r.half));
        for_each_candidate(grid_.range_of(swept), [&](std::uint32_t other) {
            if (other == slot) return;
            const BodyRec& o = bodies_[other];
            if (!o.enabled || !(o.layer & r.mask) || !o.box().overlaps(swept)) return;
            const geometry::RoundedBox rb = geometry::minkowski(mover, o.shape());
            const Vec2 p = r.center - o.center;
            double t;
            Vec2 n;
            const double gap = geometry::signed_distance(p, rb);
            if (gap < kSafeMargin / 2) {
                // Touching or overlapping: it may leave, but not go deeper.
                n = geometry::outward_normal(p, rb);
                if (motion.dot(n) >= 0) return;
                t = 0;
                if (gap > 0) {
                    auto hit = geometry::sweep(p, motion, rb);
                    if (hit) {
                        t = hit->t;
                        n = hit->normal;
                    }
                }
            } else {
                auto hit = geometry::sweep(p, motion, rb);
                if (!hit) return;
                t = hit->t;
                n = hit->normal;
            }
            if (t < best_t || (t == best_t && best >= 0 && o.serial < bodies_[best].serial)) {
                best_t = t;
                best = other;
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
        b->set_position(b->position() + out.travel);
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
    Vec2 best_normal;
    auto test = [&](std::uint32_t slot) {
        const BodyRec& o = bodies_[slot];
        if (!o.enabled || !(o.layer & mask)) return;
        for (const Node* n : ignore)
            if (n == o.node) return;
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
        if (t < best_t || (t == best_t && best >= 0 && o.serial < bodies_[best].serial)) {
            best_t = t;
            best = slot;
            best_normal = n;
        }
    };
    auto result = [&]() -> std::optional<RayHit> {
        if (best < 0) return std::nullopt;
        return RayHit{bodies_[best].node, from + d * best_t, best_normal, best_t};
    };

    const double cs = grid_.cell_size();
    std::int32_t cx = grid_.cell_of(from.x), cy = grid_.cell_of(from.y);
    const std::int32_t ex = grid_.cell_of(to.x), ey = grid_.cell_of(to.y);
    const std::int64_t walk = std::int64_t(std::abs(std::int64_t(ex) - cx)) + std::abs(std::int64_t(ey) - cy) + 1;
    const bool far = std::max({std::abs(from.x), std::abs(from.y), std::abs(to.x), std::abs(to.y)}) > kMaxWalkCoordinate;
    if (walk > kMaxQueryCells || far) {
        for_every_body(test);
        return result();
    }

    const std::uint32_t stamp = next_stamp();
    auto visit = [&](std::uint32_t slot) {
        BodyRec& r = bodies_[slot];
        if (r.stamp == stamp) return;
        r.stamp = stamp;
        test(slot);
    };
    for (std::size_t i = 0; i < oversize_.size(); ++i) visit(oversize_[i]);

    // Walk the cells along the segment in order; once a hit lies inside the cells walked,
    // no later cell can hold an earlier one.
    const int step_x = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
    const int step_y = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
    const double inf = std::numeric_limits<double>::infinity();
    double t_max_x = step_x ? ((cx + (step_x > 0)) * cs - from.x) / d.x : inf;
    double t_max_y = step_y ? ((cy + (step_y > 0)) * cs - from.y) / d.y : inf;
    const double t_dx = step_x ? cs / std::abs(d.x) : inf;
    const double t_dy = step_y ? cs / std::abs(d.y) : inf;
    for (std::int64_t k = 0; k <= walk + 1; ++k) {
        if (const auto* cell = grid_.cell(cx, cy))
            for (std::size_t i = 0; i < cell->size(); ++i) visit((*cell)[i]);
        const double t_exit = std::min(t_max_x, t_max_y);
        if (best >= 0 && best_t < t_exit) break;
        if ((cx == ex && cy == ey) || t_exit > 1) break;
        if (t_max_x < t_max_y) {
            cx += step_x;
            t_max_x += t_dx;
        } else {
            cy += step_y;
            t_max_y += t_dy;
        }
    }
    return result();
}

}  // namespace platform
