/*
 * Marks the cells near grown obstacles as closed, then finds paths between points over the cells
 * left open. build() fills the per-cell arrays and numbers the connected sets of open cells;
 * find() turns its points into cells, lets dry_search() rule out a goal that cannot be reached,
 * and otherwise runs search(). The parent links that search() leaves become a chain of cells,
 * which pull_tight() turns into waypoints. A repeated question reuses last_ together with those
 * parent links, so the two must change together. Until a build succeeds, find() answers NoPath.
 */
#include "platform/physics/path_grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace platform {
namespace {

// Both the cost of a diagonal step and the estimate use this value. They must agree: an estimate
// above the true cost could make the search settle for a longer path.
constexpr float kDiagonal = 1.41421356f;
// The four straight steps to a cell's sides.
constexpr std::int32_t kSides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// The heap's order: the lowest estimate first, ties by cell so that a search always unfolds
// the same way.
PathGrid::Open PathGrid::open_entry(float f, std::int32_t cell) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);  // the browser build's library has no std::bit_cast
    // Estimate 2.0 (bits 0x40000000) and cell 5 give 0x4000000000000005, above any entry of
    // estimate 1.0 (bits 0x3f800000) whatever its cell. The unsigned cast keeps a sign from
    // spreading into the estimate's half.
    return (Open{bits} << 32) | static_cast<std::uint32_t>(cell);
}

void PathGrid::clear() {
    // A width of zero is what built() tests, so a build that fails its checks after this leaves a
    // grid that find() refuses.
    width_ = height_ = 0;
    closed_.clear();
    part_.clear();
    part_size_.clear();
    obstacles_.clear();
    stamp_.clear();
    cost_.clear();
    parent_.clear();
    done_.clear();
    open_.clear();
    search_ = 0;
    expanded_ = 0;
    // Cell numbers mean other places in another grid, so the old answer must go. The default start
    // of -1 matches no cell, which forces the next find() to work afresh.
    last_ = {};
}

bool PathGrid::build(const Aabb& bounds, std::span<const Obstacle> obstacles, const Shape& walker,
                     double cell_size) {
    clear();
    const Vec2 size = bounds.max - bounds.min;
    // The negated comparison also refuses a cell size that is not a number. Checking size as well
    // as min catches an infinite max and a difference that overflows.
    if (!(cell_size > 0) || !std::isfinite(cell_size) || !walker.valid() || !finite(bounds.min) ||
        !finite(size) || size.x < 0 || size.y < 0)
        return false;
    // Rounding up covers a partial last cell: 100 units in cells of 8 give 13 columns, reaching
    // 104. A region with no width still gets one column.
    const double w = std::max(1.0, std::ceil(size.x / cell_size));
    const double h = std::max(1.0, std::ceil(size.y / cell_size));
    // Tested as doubles, before the casts below, since the counts may not fit 32 bits. Passing it
    // also keeps every cell number within an int32.
    if (!(w * h <= double(kMaxCells))) return false;
    origin_ = bounds.min;
    cell_ = cell_size;
    width_ = static_cast<std::int32_t>(w);
    height_ = static_cast<std::int32_t>(h);
    const std::size_t n = std::size_t(width_) * std::size_t(height_);
    closed_.assign(n, 0);
    // Stamp 0 marks a cell no search has reached, because search() raises search_ to at least 1
    // before it stamps anything.
    stamp_.assign(n, 0);
    cost_.assign(n, 0);
    parent_.assign(n, -1);
    done_.assign(n, 0);
    open_.reserve(std::min<std::size_t>(n, 1 << 14));

    Shape mover = walker;
    mover.offset = {};
    const double margin = cell_ / 2;
    obstacles_.reserve(obstacles.size());
    for (const Obstacle& o : obstacles) {
        if (!o.shape.valid() || !finite(o.center)) continue;
        Shape s = o.shape;
        s.offset = {};
        Grown g{o.center, geometry::minkowski(mover, s), {}, {}};
        g.kept = g.box;
        if (std::isfinite(o.clearance) && o.clearance > 0) g.kept.radius += o.clearance;
        const Vec2 reach = g.kept.half + Vec2{g.kept.radius, g.kept.radius};
        g.bounds = Aabb::around(o.center, reach);
        // The farthest point of a rounded box is half its diagonal plus its radius from the
        // centre: half sizes 3 and 4 with radius 2 give 7, so reach2 is 49.
        const double round = g.kept.half.length() + g.kept.radius;
        g.reach2 = round * round;
        obstacles_.push_back(g);
        // Widened by the margin so that every cell the distance test could close is visited. For
        // an obstacle wholly off the grid, the clamped ranges come out empty and the loops do
        // nothing.
        const Aabb near = Aabb::around(o.center, reach + Vec2{margin, margin});
        const std::int32_t x0 = std::max(0, cell_x(near.min.x));
        const std::int32_t x1 = std::min(width_ - 1, cell_x(near.max.x));
        const std::int32_t y0 = std::max(0, cell_y(near.min.y));
        const std::int32_t y1 = std::min(height_ - 1, cell_y(near.max.y));
        // The test is strict: with cells of 8, a centre exactly 4 from the kept shape stays open.
        // Obstacles only close cells, so their order does not matter.
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = x0; x <= x1; ++x)
                if (geometry::signed_distance(cell_center(x, y) - o.center, g.kept) < margin)
                    closed_[std::size_t(index(x, y))] = 1;
    }
    // Must come after the last obstacle, since it reads the finished closed_.
    find_parts();
    return true;
}

void PathGrid::find_parts() {
    part_.assign(closed_.size(), kNoPart);
    part_size_.clear();
    std::vector<std::int32_t>& todo = chain_;  // free until a search is made
    for (std::int32_t first = 0; first < width_ * height_; ++first) {
        if (closed_[std::size_t(first)] || part_[std::size_t(first)] != kNoPart) continue;
        const auto part = static_cast<std::int32_t>(part_size_.size());
        std::size_t size = 0;
        todo.clear();
        todo.push_back(first);
        // Numbered when pushed, not when popped, so a cell enters the list once and is counted
        // once.
        part_[std::size_t(first)] = part;
        while (!todo.empty()) {
            const std::int32_t c = todo.back();
            todo.pop_back();
            ++size;
            const std::int32_t x = c % width_, y = c / width_;
            for (const auto& side : kSides) {
                const std::int32_t nx = x + side[0], ny = y + side[1];
                // Also true outside the grid, which keeps the index below in range.
                if (closed(nx, ny)) continue;
                const auto n = std::size_t(index(nx, ny));
                if (part_[n] != kNoPart) continue;
                part_[n] = part;
                todo.push_back(static_cast<std::int32_t>(n));
            }
        }
        part_size_.push_back(size);
    }
    todo.clear();
}

// A search expands each cell it reaches once, and reaches from the start (which may be closed:
// a walker pressed against something) the parts of its open neighbours, or the start's own.
std::size_t PathGrid::dry_search(std::int32_t start, std::int32_t goal) const {
    const std::int32_t want = part_[std::size_t(goal)];
    if (start == goal || want == kNoPart) return 0;
    if (part_[std::size_t(start)] != kNoPart)
        return part_[std::size_t(start)] == want
                   ? 0
                   : part_size_[std::size_t(part_[std::size_t(start)])];
    // A closed start counts itself, then each distinct part beside it: parts of 30 and 50 cells
    // give 81. Sides are enough, since a diagonal step needs both of its sides open and so leads
    // into their part.
    std::size_t total = 1;
    std::int32_t seen[4];
    std::size_t n_seen = 0;
    const std::int32_t x = start % width_, y = start / width_;
    for (const auto& side : kSides) {
        const std::int32_t nx = x + side[0], ny = y + side[1];
        if (closed(nx, ny)) continue;
        const std::int32_t p = part_[std::size_t(index(nx, ny))];
        if (p == want) return 0;
        // Two sides may open onto the same part, which must be counted once.
        if (std::find(seen, seen + n_seen, p) != seen + n_seen) continue;
        seen[n_seen++] = p;
        total += part_size_[std::size_t(p)];
    }
    return total;
}

std::int32_t PathGrid::cell_x(double x) const {
    const double c = std::floor((x - origin_.x) / cell_);
    // Far outside (or not a number): one cell beyond the edge, which counts as closed.
    if (!(c >= 0)) return -1;
    // Compared as a double first, because casting a value out of range is undefined. With origin 0
    // and cells of 8, x = 20 gives cell 2 and x = -3 gives -1.
    return c < width_ ? static_cast<std::int32_t>(c) : width_;
}

std::int32_t PathGrid::cell_y(double y) const {
    const double c = std::floor((y - origin_.y) / cell_);
    if (!(c >= 0)) return -1;
    return c < height_ ? static_cast<std::int32_t>(c) : height_;
}

Vec2 PathGrid::cell_center(std::int32_t x, std::int32_t y) const {
    return origin_ + Vec2{(x + 0.5) * cell_, (y + 0.5) * cell_};
}

bool PathGrid::closed(std::int32_t x, std::int32_t y) const {
    return !inside_grid(x, y) || closed_[std::size_t(index(x, y))] != 0;
}

bool PathGrid::closed_at(Vec2 p) const {
    return closed(cell_x(p.x), cell_y(p.y));
}

bool PathGrid::inside(Vec2 p) const {
    for (const Grown& g : obstacles_) {
        if (p.x < g.bounds.min.x || p.x > g.bounds.max.x || p.y < g.bounds.min.y ||
            p.y > g.bounds.max.y)
            continue;
        // Strict, so a point that just touches is not inside. It tests the shape without
        // clearance, so a target within an obstacle's clearance is still accepted.
        if (geometry::signed_distance(p - g.center, g.box) < 0) return true;
    }
    return false;
}

// The same test as a move's: the first contact of the walker's centre with a grown obstacle.
// From a point already touching one, it may go any way that does not take it deeper.
bool PathGrid::clear(Vec2 a, Vec2 b, bool kept) const {
    if (!finite(a) || !finite(b)) return false;
    const Aabb seg{{std::min(a.x, b.x), std::min(a.y, b.y)},
                   {std::max(a.x, b.x), std::max(a.y, b.y)}};
    const Vec2 d = b - a;
    const double d2 = d.length_squared();
    for (const Grown& g : obstacles_) {
        if (!seg.overlaps(g.bounds)) continue;
        const Vec2 p = a - g.center;
        // Passing wide of a circle round it: not met (the common case, and cheap).
        const double t = d2 > 0 ? std::clamp(-p.dot(d) / d2, 0.0, 1.0) : 0.0;
        // t picks the point of the segment nearest the obstacle's centre; a segment of no length
        // uses a itself.
        if ((p + d * t).length_squared() > g.reach2) continue;
        const geometry::RoundedBox& box = kept ? g.kept : g.box;
        if (geometry::signed_distance(p, box) <= 0) {
            // With an outward normal of (1, 0), a move of (-1, 0) gives -1 and is blocked, while
            // (0, 5) gives 0 and slides along.
            if (geometry::outward_normal(p, box).dot(d) < 0) return false;
            continue;
        }
        if (geometry::sweep(p, d, box)) return false;
    }
    return true;
}

std::int32_t PathGrid::open_goal(Vec2 to) const {
    const std::int32_t tx = cell_x(to.x), ty = cell_y(to.y);
    std::int32_t best = -1;
    double best_d = std::numeric_limits<double>::infinity();
    for (std::int32_t y = ty - kGoalReach; y <= ty + kGoalReach; ++y)
        for (std::int32_t x = tx - kGoalReach; x <= tx + kGoalReach; ++x) {
            if (closed(x, y)) continue;
            const Vec2 c = cell_center(x, y);
            const double d = c.distance_to(to);
            // The cheap distance test comes first, so the exact check runs only for a cell that
            // would beat the best. On a tie the earlier cell in row order stays.
            if (d < best_d && straight_clear(c, to)) {
                best = index(x, y);
                best_d = d;
            }
        }
    return best;
}

PathGrid::Outcome PathGrid::find(Vec2 from, Vec2 to, std::vector<Vec2>& out,
                                 std::size_t max_expanded) {
    out.clear();
    expanded_ = 0;
    if (!built() || !finite(from) || !finite(to)) return Outcome::NoPath;
    const std::int32_t sx = cell_x(from.x), sy = cell_y(from.y);
    const std::int32_t tx = cell_x(to.x), ty = cell_y(to.y);
    if (!inside_grid(sx, sy) || !inside_grid(tx, ty) || inside(to)) return Outcome::NoPath;
    const std::int32_t target_cell = index(tx, ty);
    const std::int32_t goal = closed(tx, ty) ? open_goal(to) : target_cell;
    if (goal < 0) return Outcome::NoPath;
    const std::int32_t start = index(sx, sy);
    // The limit is part of the question, since a larger one may find what a smaller one gave up
    // on. With 81 reachable cells, a limit of 50 gives Bounded and 50, a limit of 81 gives NoPath
    // and 81. The braced list is evaluated left to right, so search() has finished counting before
    // expanded_ is read.
    if (start != last_.start || goal != last_.goal || max_expanded != last_.max_expanded) {
        // A goal the start cannot reach: the search would run dry after every cell it reaches,
        // or give up at its limit first, and its answer is known without it.
        if (const std::size_t dry = dry_search(start, goal); dry > 0)
            last_ = {start, goal, max_expanded,
                     dry > max_expanded ? Outcome::Bounded : Outcome::NoPath,
                     std::min(dry, max_expanded)};
        else
            last_ = {start, goal, max_expanded, search(start, goal, max_expanded), expanded_};
    }
    expanded_ = last_.expanded;
    const Outcome r = last_.outcome;
    if (r != Outcome::Found) return r;
    chain_.clear();
    for (std::int32_t c = goal; c >= 0; c = parent_[std::size_t(c)]) chain_.push_back(c);
    // The chain is pulled tight even for a reused answer, as the ends may have moved within their
    // cells. Passing -1 keeps the centre of a substitute goal cell as a point before the target.
    pull_tight(from, to, goal == target_cell ? goal : -1, out);
    return Outcome::Found;
}

PathGrid::Outcome PathGrid::search(std::int32_t start, std::int32_t goal,
                                   std::size_t max_expanded) {
    if (++search_ == 0) {  // the stamps wrapped around: forget them all
        std::fill(stamp_.begin(), stamp_.end(), 0);
        search_ = 1;
    }
    const std::int32_t gx = goal % width_, gy = goal / width_;
    auto estimate = [gx, gy](std::int32_t x, std::int32_t y) {
        const auto dx = float(std::abs(x - gx)), dy = float(std::abs(y - gy));
        // The cost on an empty grid: 5 across and 2 up is 3 straight steps and 2 diagonal ones, 5
        // + 2 - 0.586 * 2, about 5.83.
        return dx + dy + (kDiagonal - 2) * std::min(dx, dy);
    };
    auto reach = [this](std::int32_t cell, float cost, std::int32_t from) {
        const auto i = std::size_t(cell);
        stamp_[i] = search_;
        cost_[i] = cost;
        parent_[i] = from;
        // An earlier search may have left this set; without the reset the cell would be skipped
        // when popped.
        done_[i] = 0;
    };
    open_.clear();
    reach(start, 0, -1);
    open_.push_back(open_entry(estimate(start % width_, start / width_), start));
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), std::greater<Open>{});
        const std::int32_t cur = open_cell(open_.back());
        open_.pop_back();
        const auto ci = std::size_t(cur);
        // A cell reached again more cheaply is pushed again and its older entry stays in the heap.
        // Skipping that here, before the limit is tested, keeps it out of the count.
        if (done_[ci]) continue;
        if (expanded_ >= max_expanded) return Outcome::Bounded;
        ++expanded_;
        done_[ci] = 1;
        // The goal is accepted when popped rather than when first reached, because a cheaper way
        // to it may still turn up.
        if (cur == goal) return Outcome::Found;
        const std::int32_t cx = cur % width_, cy = cur / width_;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const std::int32_t nx = cx + dx, ny = cy + dy;
                if (closed(nx, ny)) continue;
                const bool diagonal = dx != 0 && dy != 0;
                if (diagonal && (closed(cx + dx, cy) || closed(cx, cy + dy))) continue;
                const std::int32_t next = index(nx, ny);
                const auto ni = std::size_t(next);
                const float cost = cost_[ci] + (diagonal ? kDiagonal : 1.0f);
                if (stamp_[ni] == search_ && (done_[ni] || cost_[ni] <= cost)) continue;
                reach(next, cost, cur);
                open_.push_back(open_entry(cost + estimate(nx, ny), next));
                std::push_heap(open_.begin(), open_.end(), std::greater<Open>{});
            }
    }
    return Outcome::NoPath;
}

// The chain of cells as points (the start's own cell left out, the target's replaced by the
// target), then each point dropped whose neighbours see each other.
void PathGrid::pull_tight(Vec2 from, Vec2 to, std::int32_t target_cell, std::vector<Vec2>& out) {
    corners_.clear();
    corners_.push_back(from);
    // chain_ runs from the goal back to the start.
    for (std::size_t k = chain_.size() - 1; k-- > 0;) {
        // Counting starts one below the chain's last element, which leaves out the start cell.
        const std::int32_t c = chain_[k];
        if (c == target_cell) continue;
        corners_.push_back(cell_center(c % width_, c / width_));
    }
    corners_.push_back(to);
    std::size_t anchor = 0;
    for (std::size_t i = 1; i + 1 < corners_.size(); ++i) {
        const Vec2 a = corners_[anchor], b = corners_[i + 1];
        // If the anchor sees the point after i, i is dropped. Otherwise i is kept and becomes the
        // anchor; the leg to it was either found clear one turn earlier or is a single step of the
        // chain.
        if (clear(a, b, true)) continue;
        out.push_back(corners_[i]);
        anchor = i;
    }
    out.push_back(to);
}

}  // namespace platform
