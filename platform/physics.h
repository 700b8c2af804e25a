// The physics space of one tree: every body and area in the running tree, the broadphase grid,
// the moves of moving bodies, overlap events and ray queries. The context owns it and the tree
// advances it once per fixed step, after the nodes' physics updates:
//   1. bodies moved by set_position since the last look are brought up to date in the grid;
//   2. each area that can run updates what it overlaps and raises its events (area.h).
// The grid is also brought up to date at the end of every frame, so that moves made in the
// next step see where the frame left every body.
#pragma once

#include <cstdint>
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
        bool oversize = false;  // too big for the grid: looked at by every query
        std::uint32_t stamp = 0;
        CellRange cells;
        std::vector<Area*> holders;  // areas that hold this body
        Aabb box() const { return Aabb::around(center, half); }
        Shape shape() const;
    };

    void add_body(Body* b);
    void remove_body(Body* b);
    void add_area(Area* a);
    void remove_area(Area* a);
    void object_changed(CollisionObject* o);
    Collision move(Body* b, Vec2 motion);

    // Re-reads a body's shape and position; refreshes its cells when they changed.
    void refresh(std::uint32_t slot);
    void place_in_grid(std::uint32_t slot, const CellRange& cells, bool oversize);
    void update_area(Area* a, std::size_t index);
    std::uint32_t next_stamp();
    // Calls f(slot) once for every body whose cells meet r, and for every oversize body.
    template <class F>
    void for_each_candidate(const CellRange& r, F&& f);
    // Calls f(slot) for every body that queries can meet (too big or too far for the grid).
    template <class F>
    void for_every_body(F&& f);
    void compact_areas();

    Log* log_;
    SpatialGrid grid_;
    std::vector<BodyRec> bodies_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> oversize_;
    std::vector<Area*> areas_;  // in the order they joined; null when gone
    std::size_t dead_areas_ = 0;
    std::uint64_t next_serial_ = 0;
    std::uint32_t stamp_ = 0;
    bool stepping_ = false;

    // Scratch kept between steps so that a steady world allocates nothing.
    struct Change {
        std::uint64_t serial;
        std::uint32_t slot;
    };
    std::vector<Change> now_, entered_, exited_;
};

}  // namespace platform
