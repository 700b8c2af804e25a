// Moves: a body's shape swept along its motion, stopped short of the first body it meets.
#include <algorithm>
#include <limits>

#include "platform/core/log.h"
#include "platform/physics/body.h"
#include "platform/physics/space.h"
#include "platform/physics/space_query.h"

namespace platform {

using space_detail::finite;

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
            const double radii = r.half.x + half_of(o).x;
            if (round && o.kind() == Shape::Kind::Circle && radii > 0) {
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
            const geometry::RoundedBox rb = geometry::minkowski(mover, shape_of(o));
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
        for_each_candidate(swept, r.mask, [&](const GridEntry& o) {
            if (o.slot() == slot || !(o.layer & r.mask)) return;
            double t;
            Vec2 n;
            if (!contact(o, t, n)) return;
            // Ties go to the body that joined first; the serial is read only for a hit.
            if (!(t <= best_t)) return;
            const std::uint64_t serial = bodies_[o.slot()].serial;
            if (t < best_t || serial < best_serial) {
                best_t = t;
                best = o.slot();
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

}  // namespace platform
