// The physics space of one tree: every body and area in the running tree, the broadphase grid,
// the moves of moving bodies, overlap events and ray queries. The context owns it and the tree
// advances it once per fixed step, after the nodes' physics updates:
//   1. bodies moved by set_position since the last look are brought up to date in the grid;
//   2. each area that can run updates what it overlaps and raises its events (area.h).
// The grid is also brought up to date at the end of every frame, so that moves made in the
// next step see where the frame left every body.
#pragma once

#include <cstdint>
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics_grid.h"
#include "platform/shape.h"
#include "platform/tree.h"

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
    static constexpr double kDefaultCellSize = 64;
    // How far short of an obstacle a move stops, so that the next move starts outside it.
    static constexpr double kSafeMargin = 0.01;

    explicit PhysicsSpace(Log* log = nullptr, double cell_size = kDefaultCellSize);
    ~PhysicsSpace() override;
    PhysicsSpace(const PhysicsSpace&) = delete;
    PhysicsSpace& operator=(const PhysicsSpace&) = delete;

    void physics_step(double dt) override;
    // Brings the grid up to date with the bodies' positions.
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
    const SpatialGrid& grid() const { return grid_; }

private:
    friend class Body;
    friend class MovingBody;
    friend class Area;
    friend class CollisionObject;

    enum class Placed : std::uint8_t { None, Small, Large, Oversize };
    struct BodyRec {
        Body* node = nullptr;  // null: a free slot
        std::uint64_t serial = 0;
        Vec2 center;  // of the shape, root coordinates
        Vec2 half;    // of its bounding box
        double radius = 0;
        Shape::Kind kind = Shape::Kind::Circle;
        LayerMask layer = 0;
        LayerMask mask = 0;
        bool enabled = false;
        bool bad_position_logged = false;
        Placed placed = Placed::None;
        std::uint32_t stamp = 0;
        std::uint32_t cell = 0, pos = 0;  // a small body's list and place in it
        std::int32_t cx = 0, cy = 0;      // and the cell's coordinates
        CellRange cells;                  // a large body's cells
        std::vector<Area*> holders;       // areas that hold this body
        Aabb box() const { return Aabb::around(center, half); }
        GridEntry entry(std::uint32_t slot) const {
            return GridEntry{center, half, radius, serial, slot, layer, kind, placed == Placed::Large};
        }
    };

    struct Held {
        std::uint64_t serial;  // of the body: the lists are kept in this order
        std::uint32_t slot;
    };
    // What an area holds: a few entries inline, so that the step reads the areas' records one
    // after another without visiting scattered lists.
    class HeldList {
    public:
        std::size_t size() const { return size_; }
        const Held& operator[](std::size_t i) const { return data()[i]; }
        const Held* data() const { return size_ <= kInline ? inline_ : spill_.data(); }
        void assign(const std::vector<Held>& v) {
            size_ = v.size();
            if (size_ <= kInline)
                std::copy(v.begin(), v.end(), inline_);
            else
                spill_.assign(v.begin(), v.end());
        }
        void erase_slot(std::uint32_t slot);
        void clear() { size_ = 0; }

    private:
        static constexpr std::size_t kInline = 6;
        Held inline_[kInline];
        std::size_t size_ = 0;
        std::vector<Held> spill_;
    };
    struct AreaRec {
        Area* node = nullptr;  // null when gone
        std::uint64_t serial = 0;
        HeldList held;
    };

    void add_body(Body* b);
    void remove_body(Body* b);
    void add_area(Area* a);
    void remove_area(Area* a);
    void object_changed(CollisionObject* o);
    Collision move(Body* b, Vec2 motion);

    // Re-reads a body's shape and position and brings its grid entries up to date.
    void refresh(std::uint32_t slot);
    void take_out(std::uint32_t slot);
    void put_in(std::uint32_t slot);
    void remove_entry(std::vector<GridEntry>& list, std::size_t pos);
    void update_area(Area* a, std::size_t index);
    std::uint32_t next_stamp();
    // Calls f(entry) once for every body whose box may meet `box`.
    template <class F>
    void for_each_candidate(const Aabb& box, F&& f);
    // Calls f(entry) once for every body that queries can meet.
    template <class F>
    void for_every_body(F&& f);
    void compact_areas();

    Log* log_;
    SpatialGrid grid_;
    std::vector<BodyRec> bodies_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> oversize_;
    // Half the size of the largest small body listed so far: how much further queries look.
    double small_reach_ = 0;
    std::vector<AreaRec> areas_;  // in the order they joined
    std::size_t dead_areas_ = 0;
    std::uint64_t next_serial_ = 0;
    std::uint32_t stamp_ = 0;
    bool stepping_ = false;

    // Scratch kept between steps so that a steady world allocates nothing.
    std::vector<Held> now_, entered_, exited_;
};

}  // namespace platform
