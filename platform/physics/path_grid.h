// Paths around still obstacles for a walker that moves as a moving body does (straight, stopped
// by the first thing it meets). A coarse grid of square cells over a bounded region is built once
// from the obstacles' shapes grown by the walker's shape (the set of places where the walker's
// centre would overlap them); an A* search over the open cells (eight ways, never cutting a
// closed corner) finds a chain of cells, which is then pulled tight into a few waypoints whose
// straight legs meet no obstacle. Everything is in the coordinates of shape centres: the
// walker's centre and each obstacle's.
//
// A cell is open when its centre lies at least half a cell beyond every grown obstacle and its
// clearance (a distance the path keeps from it, say to stay out of someone's reach). For a
// round walker whose radius is at least half a cell, a step between the centres of two open
// cells (orthogonal, or diagonal past two open cells) then meets nothing, so the chain of cells
// is a safe path by itself; the pulled legs are checked exactly against the obstacles.
//
// The search allocates nothing once the grid is built (its lists keep their capacity), expands
// at most a given number of cells and knows nothing of what the obstacles are. The build also
// numbers the sets of open cells that reach each other, so that a goal in another set (a
// walker touching behind a wall with no gap) is answered without a search, with the same
// outcome and count a search that ran dry would give.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/shape.h"

namespace platform {

class PathGrid {
  public:
    static constexpr double kDefaultCellSize = 8;
    // A region of more cells than this is refused (the grid stays empty).
    static constexpr std::int64_t kMaxCells = std::int64_t{1} << 20;
    // How many cells a search expands at most before it gives up.
    static constexpr std::size_t kDefaultMaxExpanded = 20000;
    // How far (in cells) a target in a closed cell looks for an open one beside it.
    static constexpr std::int32_t kGoalReach = 2;

    // An obstacle: its shape (the offset is ignored) with its centre, in root coordinates, and
    // how far beyond touching it a path keeps (a straight line may pass closer).
    struct Obstacle {
        Vec2 center;
        Shape shape;
        double clearance = 0;
    };

    enum class Outcome : std::uint8_t {
        Found,    // waypoints written
        NoPath,   // no open way (or an end outside the grid, or the target inside an obstacle)
        Bounded,  // gave up after the largest number of cells it may expand
    };

    // Builds the grid over `bounds` for a walker of shape `walker`, from the obstacles. Bad
    // input (a region of no size, too many cells, a bad cell size or walker) leaves the grid
    // empty and gives false; an obstacle with a bad shape or centre is left out.
    bool build(const Aabb& bounds, std::span<const Obstacle> obstacles, const Shape& walker,
               double cell_size = kDefaultCellSize);
    void clear();

    bool built() const { return width_ > 0; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    double cell_size() const { return cell_; }
    // The obstacles the grid was built from (those it kept).
    std::size_t obstacle_count() const { return obstacles_.size(); }
    // Whether the walker's centre may not stand in the cell; every cell outside the grid is.
    bool closed(std::int32_t x, std::int32_t y) const;
    bool closed_at(Vec2 p) const;
    std::int32_t cell_x(double x) const;
    std::int32_t cell_y(double y) const;
    Vec2 cell_center(std::int32_t x, std::int32_t y) const;

    // Exactly, as a move would find them: whether p lies inside a grown obstacle, and whether
    // the walker's centre can go straight from a to b without meeting one.
    bool inside(Vec2 p) const;
    bool straight_clear(Vec2 a, Vec2 b) const { return clear(a, b, false); }

    // Waypoints from `from` to `to` into `out` (cleared first, its capacity kept), not
    // counting `from`; the last is `to`. A start in a closed cell (pressed against something)
    // may leave it; a target in a closed cell is reached through an open cell beside it.
    Outcome find(Vec2 from, Vec2 to, std::vector<Vec2>& out,
                 std::size_t max_expanded = kDefaultMaxExpanded);
    // How many cells the last search expanded.
    std::size_t expanded() const { return expanded_; }

  private:
    struct Grown {
        Vec2 center;
        geometry::RoundedBox box;   // where the walker touches it
        geometry::RoundedBox kept;  // with its clearance
        Aabb bounds;                // of `kept`
        double reach2 = 0;          // the square of the radius of a circle round `kept`
    };
    // An open cell in the heap: its estimate's bits above its number, so that one comparison
    // of integers orders by estimate, then by cell (an estimate is never below zero, and the
    // bits of such floats order as their values do).
    using Open = std::uint64_t;
    static Open open_entry(float f, std::int32_t cell);
    static std::int32_t open_cell(Open o) { return static_cast<std::int32_t>(o & 0xffffffffu); }
    std::int32_t index(std::int32_t x, std::int32_t y) const { return y * width_ + x; }
    bool inside_grid(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    // The segment meets no obstacle (`kept`: nor comes within its clearance).
    bool clear(Vec2 a, Vec2 b, bool kept) const;
    // An open cell within kGoalReach of the target's, nearest to it with a clear last leg.
    std::int32_t open_goal(Vec2 to) const;
    Outcome search(std::int32_t start, std::int32_t goal, std::size_t max_expanded);
    // Numbers each set of open cells that reach each other (kNoPart for a closed cell).
    void find_parts();
    // When the goal cannot be reached from the start, how many cells a search from there would
    // expand before it ran dry (the start and every cell it reaches); 0 when it can be.
    std::size_t dry_search(std::int32_t start, std::int32_t goal) const;
    void pull_tight(Vec2 from, Vec2 to, std::int32_t goal_cell, std::vector<Vec2>& out);

    Vec2 origin_;
    double cell_ = kDefaultCellSize;
    std::int32_t width_ = 0, height_ = 0;
    std::vector<std::uint8_t> closed_;  // by cell
    // The open cells that reach each other share a part (four ways: a diagonal step needs both
    // its sides open, so it joins no cells that those two steps do not), and its size.
    static constexpr std::int32_t kNoPart = -1;
    std::vector<std::int32_t> part_;  // by cell
    std::vector<std::size_t> part_size_;
    std::vector<Grown> obstacles_;

    // The search's lists, by cell, valid where stamp_ holds the current search's number.
    std::vector<std::uint32_t> stamp_;
    std::vector<float> cost_;
    std::vector<std::int32_t> parent_;
    std::vector<std::uint8_t> done_;
    std::vector<Open> open_;           // a binary heap
    std::vector<std::int32_t> chain_;  // the cells found, goal first
    std::vector<Vec2> corners_;        // the chain's points before pulling tight
    std::uint32_t search_ = 0;
    std::size_t expanded_ = 0;
    // The last search's question and answer: a walker touched toward the same place again from
    // the same cell finds the same cells, so the search is not run again.
    struct Asked {
        std::int32_t start = -1, goal = -1;
        std::size_t max_expanded = 0;
        Outcome outcome = Outcome::NoPath;
        std::size_t expanded = 0;
    };
    Asked last_;
};

}  // namespace platform
