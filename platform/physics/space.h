// The physics space of one tree: every body and area in the running tree, the broadphase grid,
// the moves of moving bodies, overlap events and ray queries. The context owns it and the tree
// advances it once per fixed step, after the nodes' physics updates:
//   1. the grid is built again from every body's position, unless no body has gone far from
//      its entry since the last build;
//   2. each area that can run finds what it overlaps now;
//   3. the enter and leave events are delivered (area.h).
// The broadphase is an index of grids (space_index.cpp): one grid for each layer a body can be
// on, so that a query reads only the grids of the layers its mask names (a hostile's sight
// reads only the hero's), and the still bodies (scenery) in grids of their own, built again only
// when one of them changes rather than at every build. The work is split by job over files:
// membership and the step (space.cpp), the index's upkeep (space_index.cpp), the walks over it
// that every query shares (space_query.h), the areas and their events (space_areas.cpp), moves
// (space_moves.cpp) and rays (space_rays.cpp).
// The space keeps each body's place in its record. A move updates the record and the mover's
// grid entry at once, and so does placing a body by hand (set_position tells the space), so
// later moves and rays see it where it is. When a node carrying bodies is placed or moved (a
// plain node with bodies under it, or a body with bodies under it), the records go stale and
// the next move, ray, step or end of frame reads every body's node again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/tree.h"
#include "platform/physics/grid.h"
#include "platform/physics/shape.h"

namespace platform {

class Area;
class Body;
class CollisionObject;
class Log;
class Node;
struct Collision;

struct RayHit {
    Body* body = nullptr;  // valid during the frame; keep a Handle beyond
    Vec2 point;            // where the segment meets it
    Vec2 normal;           // its surface normal there (zero when the segment starts inside)
    double fraction = 0;   // of the way from the start to the end
};

class PhysicsSpace : public PhysicsStepper {
  public:
    static constexpr double kDefaultCellSize = 32;
    // How far short of an obstacle a move stops, so that the next move starts outside it.
    static constexpr double kSafeMargin = 0.01;

    explicit PhysicsSpace(Log* log = nullptr, double cell_size = kDefaultCellSize);
    ~PhysicsSpace() override;
    PhysicsSpace(const PhysicsSpace&) = delete;
    PhysicsSpace& operator=(const PhysicsSpace&) = delete;

    void physics_step(double dt) override;
    void node_moved(Node& node) override;
    // Takes every body where its node is now, when the records may be out of date (see above).
    // Run at the end of every frame; every query does it when needed.
    void sync();

    // The first body, not area, that the segment from `from` to `to` meets: only bodies on a
    // layer in `mask`, never those in `ignore` (the caster itself). None when it meets nothing.
    // A body the segment starts in is met at the start.
    std::optional<RayHit> cast_ray(Vec2 from, Vec2 to, LayerMask mask,
                                   std::span<const Node* const> ignore = {});
    std::optional<RayHit> cast_ray(Vec2 from, Vec2 to, LayerMask mask, const Node* ignore) {
        return cast_ray(from, to, mask, std::span<const Node* const>(&ignore, ignore ? 1 : 0));
    }

    std::size_t body_count() const { return bodies_.size() - free_.size(); }
    std::size_t area_count() const { return areas_.size() - dead_areas_; }
    // The index's grids (each a layer of moving or of still bodies) and their sizes.
    std::size_t grid_count() const { return grids_.size(); }
    std::size_t grid_entries() const;
    std::size_t far_entries() const;
    std::size_t region_cells() const;
    // How many entries of the broadphase (grid cells, short lists) the moves, areas and rays
    // have read since the space was made: its work, counted without timing anything.
    std::uint64_t entries_examined() const { return examined_; }
    // How many entries the builds of the grids have written since the space was made.
    std::uint64_t entries_placed() const { return placed_; }

  private:
    friend class Body;
    friend class MovingBody;
    friend class Area;
    friend class CollisionObject;

    // Where a body's entry is: in the grid's cell of its centre (small; far small when that cell
    // lies outside the grid's region) or in every cell its box touches (large, in the region's
    // cells and the far ones), in the short list of bodies changed since the grid was built
    // (loose), or in the list of bodies too big for the grid (oversize).
    enum class Placed : std::uint8_t { None, Small, FarSmall, Large, Loose, Oversize };
    // Two cache lines: the passes over every body read nothing else.
    struct alignas(64) BodyRec {
        Body* node = nullptr;  // null: a free slot
        std::uint64_t serial = 0;
        Vec2 center;  // of the shape, root coordinates
        Vec2 half;    // of its bounding box; a circle's radius is half.x
        Vec2 offset;  // of the shape from the node
        Shape::Kind kind = Shape::Kind::Circle;
        LayerMask layer = 0;
        LayerMask mask = 0;
        bool enabled = false;
        bool bad_position_logged = false;
        bool still = false;  // scenery: its grid is built only when one of its bodies changed
        std::uint8_t grid = kNoGrid;  // its grid in the index
        std::uint32_t member_at = 0;  // its place in the grid's list of members
        std::uint32_t carried = 0;    // bodies under it, which move with it
        Placed placed = Placed::None;
        std::uint32_t stamp = 0;
        std::uint32_t index = 0;  // of its entry: in the grid, its far cells or the loose list
        Vec2 home;                // a small body's centre when the grid was built
        CellRange cells;          // a large body's cells
        Aabb box() const { return Aabb::around(center, half); }
        GridEntry entry(std::uint32_t slot) const {
            return GridEntry::make(center, half, slot, layer, kind, placed == Placed::Large);
        }
    };

    // What an area holds, as body slots: a slot always names the body it was written for,
    // since a body leaving the world is struck from every list that holds it before its slot
    // can be given again. A few inline, so that the record is one piece of memory.
    class HeldList {
      public:
        std::size_t size() const { return size_; }
        std::uint32_t operator[](std::size_t i) const { return data()[i]; }
        const std::uint32_t* data() const { return size_ <= kInline ? inline_ : spill_.data(); }
        void assign(const std::uint32_t* v, std::size_t n);
        void erase_slot(std::uint32_t slot);
        void clear() { size_ = 0; }

      private:
        static constexpr std::uint32_t kInline = 8;
        std::uint32_t inline_[kInline];
        std::uint32_t size_ = 0;
        std::vector<std::uint32_t> spill_;
    };
    struct AreaRec {
        Area* node = nullptr;  // null when gone
        // When the area is a body's child, that body's slot: its position comes from there
        // (the area leaves the world before its parent, so the slot stays the body's).
        std::int32_t parent_slot = -1;
        std::uint64_t serial = 0;
        HeldList held;
        // Kept from the node's shape, mask and switch, as they change.
        Shape::Kind kind = Shape::Kind::Circle;
        LayerMask mask = 0;  // 0 when the shape is off
        Vec2 half;           // a circle's radius is half.x
        Vec2 offset;         // of the shape from the node
        Vec2 local;          // the node's position, kept as it is placed
        // Worked out at each step, just before the area is looked at.
        Vec2 center;
    };
    // The areas holding a body, by its slot, with what an event needs of the body: one cache
    // line, the only one of the body's that an enter or a leave reads. A body held by more
    // areas than fit keeps the rest in a list of its own (spill_).
    struct alignas(64) HolderRec {
        static constexpr std::uint32_t kInline = 5;
        Body* node = nullptr;  // null: a free slot
        std::uint64_t serial = 0;
        std::uint32_t size = 0;  // in all
        Area* inline_[kInline];
    };
    // An event found by the step, delivered once all areas have been looked at.
    struct Event {
        std::uint32_t area;  // index in areas_
        bool enters;
        std::uint64_t serial;  // of the body, filled in before delivery
        std::uint32_t slot;
    };

    // One grid of the index: the bodies on one layer, moving or still. Once more kinds of
    // layers than kMaxGrids are met, the last grid of each kind takes every new one.
    struct LayerGrid {
        explicit LayerGrid(double cell, LayerMask l, bool s) : grid(cell), layer(l), still(s) {}
        SpatialGrid grid;
        LayerMask layer;  // the layers of its bodies
        bool still;
        bool dirty = false;  // still: a body of it changed, and it waits for the next build
        // How much further than a query's box its cells are read: half the size of its largest
        // small body, and how far a small body has gone from its cell since it was built.
        double small_reach = 0;
        double drift = 0;
        double reach() const { return small_reach + drift; }
        std::vector<std::uint32_t> members;  // the slots of its bodies
    };
    static constexpr std::size_t kMaxGrids = 32;  // of each kind
    static constexpr std::uint8_t kNoGrid = 0xff;
    // Puts the body in the grid of its layer and kind, out of any other.
    void join_grid(std::uint32_t slot);
    void leave_grid(std::uint32_t slot);
    // The grid for bodies on `layer`, made when first needed.
    std::uint8_t grid_for(LayerMask layer, bool still);
    // Exact halves for an entry's body: from the entry, or from its record when a float could not
    // hold them.
    Vec2 half_of(const GridEntry& e) const {
        return e.exact() ? Vec2{e.hx, e.hy} : bodies_[e.slot()].half;
    }
    Aabb box_of(const GridEntry& e) const { return Aabb::around(e.center, half_of(e)); }
    Shape shape_of(const GridEntry& e) const {
        const Vec2 h = half_of(e);
        return e.kind() == Shape::Kind::Circle ? Shape::circle(h.x) : Shape::rect(h.x * 2, h.y * 2);
    }
    // Whether the body of the entry and the shape at c overlap (touching is not overlapping).
    bool overlapping(const GridEntry& e, const Shape& s, Vec2 c) const;
    GridEntry& entry_of(const BodyRec& r) {
        SpatialGrid& g = grids_[r.grid].grid;
        return r.placed == Placed::Small ? g.entry(r.index) : g.far_entry(r.index);
    }
    // Builds one grid again from its bodies' positions.
    void build_grid(LayerGrid& g);
    bool wants_rebuild() const;

    void add_body(Body* b);
    void remove_body(Body* b);
    void add_area(Area* a);
    void remove_area(Area* a);
    void object_changed(CollisionObject* o);
    void read_area_shape(AreaRec& a);
    Collision move(Body* b, Vec2 motion);

    // Re-reads a body's shape and layers; its entry waits in the loose list for the next build.
    void refresh(std::uint32_t slot);
    // A body found at a new centre: its entry follows, in place when it has not gone far.
    void reposition(std::uint32_t slot, Vec2 center);
    void take_out(std::uint32_t slot);
    void to_loose(std::uint32_t slot);
    void mark_large_dead(std::uint32_t slot);
    bool log_bad_position(BodyRec& r);
    bool log_bad_position_slow(BodyRec& r);
    // Builds the grid again from every body's position.
    void rebuild();
    // Finds what an area overlaps now; records the changes as events.
    void update_area(std::uint32_t index);
    // Writes the slots of the bodies the area overlaps now into now_, in the grid's order, and
    // gives their number.
    std::size_t find_overlaps(const AreaRec& a);

    // Runs update_area for every area that can run.
    void update_areas();
    void deliver_events();
    // Reads every body's place from its node, when the records are stale.
    void read_all();
    // Counts a body joining (+1) or leaving (-1) on every body above it.
    void count_carried(const Body* b, int by);
    std::uint32_t next_stamp();
    // Asks for the entries of every row of the range at once, before reading them one row after
    // the other: the rows lie apart in memory, and waiting for each in turn costs more.
    static void prefetch_rows(SpatialGrid& grid, const CellRange& range) {
        for (std::int32_t y = range.y0; y <= range.y1; ++y)
            __builtin_prefetch(grid.row(y, range.x0, range.x1).data());
    }
    // Whether a query of `box` would read too many cells of some grid its mask names: then it
    // looks at every body instead.
    bool too_wide(const Aabb& box, LayerMask mask) const;
    // Calls f(entry) once for every body whose box may meet `box`, on a layer in `mask` or in the
    // short lists (which f checks).
    template <class F>
    void for_each_candidate(const Aabb& box, LayerMask mask, F&& f);
    // Calls f(entry) once for every body that queries can meet.
    template <class F>
    void for_every_body(F&& f);
    // Calls f(entry) for the live entries of the cells of `wide` outside the grid's region, a
    // large body only if not yet met under this stamp.
    template <class F>
    void for_each_far(SpatialGrid& grid, const CellRange& wide, std::uint32_t stamp, F&& f);
    // Calls f(entry) for the short lists' entries (loose and oversize) whose box meets `box`.
    template <class F>
    void for_each_listed(const Aabb& box, F&& f);
    void compact_areas();
    // Adds the area to the areas holding the body in the slot, or strikes it from them.
    void add_holder(std::uint32_t slot, Area* a);
    void drop_holder(std::uint32_t slot, const Area* a);

    Log* log_;
    const Tree* tree_ = nullptr;  // of the objects in the space: while it runs, every area runs
    double cell_size_;
    std::vector<LayerGrid> grids_;
    bool still_dirty_ = false;  // some still grid waits for a build
    std::vector<BodyRec> bodies_;
    std::vector<HolderRec> holders_;         // by body slot: the areas that hold it
    std::vector<std::vector<Area*>> spill_;  // by body slot: those beyond the first few
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> oversize_;
    std::vector<GridEntry> loose_;
    bool stale_ = false;          // a node carrying bodies was placed or moved
    std::vector<AreaRec> areas_;  // in the order they joined
    std::size_t dead_areas_ = 0;
    std::uint64_t next_serial_ = 0;
    std::uint32_t stamp_ = 0;
    std::uint64_t examined_ = 0;
    std::uint64_t placed_ = 0;

    // Scratch kept between steps so that a steady world allocates nothing.
    std::vector<std::uint32_t> now_;               // only grows: its size is its capacity
    std::vector<std::uint32_t> marks_;             // by body slot, for comparing what an area holds
    std::vector<std::int32_t> cells_x_, cells_y_;  // where the bodies are, when the region moves
    std::uint32_t mark_stamp_ = 0;
    std::vector<Event> events_;
};

}  // namespace platform
