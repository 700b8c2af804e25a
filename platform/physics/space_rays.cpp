// Rays: the first body a segment meets, walked strip by strip through the grids.
#include <algorithm>
#include <limits>

#include "platform/core/log.h"
#include "platform/physics/body.h"
#include "platform/physics/space.h"
#include "platform/physics/space_query.h"

namespace platform {

using space_detail::finite;
using space_detail::grown;
using space_detail::kMaxQueryCells;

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
        const BodyRec& r = bodies_[o.slot()];
        for (const Node* n : ignore)
            if (n == r.node) return;
        const geometry::RoundedBox rb = geometry::of_point_against(shape_of(o));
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
            best = o.slot();
            best_serial = r.serial;
            best_normal = n;
        }
    };
    auto result = [&]() -> std::optional<RayHit> {
        if (best < 0) return std::nullopt;
        return RayHit{bodies_[best].node, from + d * best_t, best_normal, best_t};
    };

    // Walk each grid the mask names in strips across the segment's main direction, nearest
    // strip first. In each strip read the cells where a body meeting the segment can be entered:
    // a small body lies within the grid's reach of its cell, a large one is entered where it
    // meets it. Once a hit lies before the next strip, no later strip can hold an earlier one
    // (nor one of a grid walked later: the hit found so far counts for them too).
    const double cs = cell_size_;
    const bool x_major = std::abs(d.x) >= std::abs(d.y);
    auto major = [&](Vec2 v) { return x_major ? v.x : v.y; };
    auto minor = [&](Vec2 v) { return x_major ? v.y : v.x; };
    const double m0 = major(from), dm = major(d), n0 = minor(from), dn = minor(d);
    const double lo = std::min(m0, m0 + dm), hi = std::max(m0, m0 + dm);
    const int step = dm >= 0 ? 1 : -1;
    struct Strips {
        std::int32_t s0;
        std::int64_t count;
    };
    auto strips_of = [&](const LayerGrid& g) {
        const double reach = g.reach();
        const std::int32_t s0 = g.grid.cell_of(dm >= 0 ? lo - reach : hi + reach);
        const std::int32_t s1 = g.grid.cell_of(dm >= 0 ? hi + reach : lo - reach);
        return Strips{s0, std::abs(std::int64_t{s1} - s0) + 1};
    };
    for (const LayerGrid& g : grids_) {
        if (!(g.layer & mask)) continue;
        const double across = std::abs(dn) + 2 * g.reach();
        if (strips_of(g).count * (std::int64_t(across / cs) + 2) > kMaxQueryCells) {
            for_every_body(test);
            return result();
        }
    }
    const std::uint32_t stamp = next_stamp();
    for (LayerGrid& g : grids_) {
        if (!(g.layer & mask)) continue;
        SpatialGrid& grid = g.grid;
        const double reach = g.reach();
        const CellRange region = grid.region();
        const auto [s0, strips] = strips_of(g);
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
            const std::int32_t c0 = grid.cell_of(std::min(a, b) - reach);
            const std::int32_t c1 = grid.cell_of(std::max(a, b) + reach);
            auto read = [&](std::span<GridEntry> run) {
                examined_ += run.size();
                for (const GridEntry& e : run) {
                    if (e.dead()) continue;
                    if (e.large()) {
                        BodyRec& r = bodies_[e.slot()];
                        if (r.stamp == stamp) continue;
                        r.stamp = stamp;
                    }
                    test(e);
                }
            };
            if (x_major) {
                if (s < region.x0 || s > region.x1) continue;
                for (std::int32_t c = std::max(c0, region.y0); c <= std::min(c1, region.y1); ++c)
                    read(grid.row(c, s, s));
            } else {
                if (s < region.y0 || s > region.y1) continue;
                const std::int32_t from_x = std::max(c0, region.x0), to_x = std::min(c1, region.x1);
                if (from_x <= to_x) read(grid.row(s, from_x, to_x));
            }
        }
        if (grid.has_far()) {
            // The cells outside the region that the segment's box reaches, strips aside.
            const Aabb seg{{std::min(from.x, to.x), std::min(from.y, to.y)},
                           {std::max(from.x, to.x), std::max(from.y, to.y)}};
            const CellRange wide = grid.range_of(grown(seg, reach));
            if (!region.contains(wide)) for_each_far(grid, wide, stamp, test);
        }
    }
    examined_ += loose_.size() + oversize_.size();
    for (std::size_t i = 0; i < loose_.size(); ++i) test(loose_[i]);
    for (std::size_t i = 0; i < oversize_.size(); ++i)
        test(bodies_[oversize_[i]].entry(oversize_[i]));
    return result();
}

}  // namespace platform
